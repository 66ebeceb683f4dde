// The ship's shots, missiles, mines, companion drone and mace: small
// sprites, the heading sets among them turned from their vector paths.
#pragma once

#include <cstdint>

#include "art/SpritePaint.h"

class CFrame;

namespace sprite_art {

constexpr uint32_t kLaserHeadings = 16;
constexpr uint32_t kLaserCanvas = 32;
constexpr uint32_t kMissileHeadings = 32;
constexpr uint32_t kMissileCanvas = 32;
constexpr uint32_t kDroneHeadings = 32;
constexpr uint32_t kDroneCanvas = 32;
// A 1.5-second fuse at 30 frames a second.
constexpr uint32_t kMineFrames = 45;

// The white-hot head of a laser bolt, the lamp on the drone's nose: the
// colours a heading is read from.
inline const CColor kLaserHeadColor { 255, 255, 255, 255 };
inline const CColor kDroneNoseColor { 255, 214, 60, 255 };

enum class EMissileKind : uint8_t { Blue, Red, Drovaer };
// The warhead's colour, which only the missile's tip wears.
CColor MissileTipColor(EMissileKind kind);
void DrawMissile(CFrame& frame, const SPose& pose, EMissileKind kind);
void DrawCompanionDrone(CFrame& frame, const SPose& pose);
void DrawMineBody(CFrame& frame, float x, float y, float scale, bool lightOn);

} // namespace sprite_art
