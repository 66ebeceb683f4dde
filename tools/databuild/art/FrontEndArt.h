// The jump gates, the menu lights, the loading spinner, the level-select
// markers, the credits logos and the shape editor's cursors.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"

namespace sprite_art {

constexpr uint32_t kVortexFrames = 24;
constexpr float kVortexFramesPerSecond = 30.0f;
constexpr uint32_t kGateCanvas = 160;
constexpr uint32_t kGateLightFrames = 12;
constexpr uint32_t kMenuLightCount = 6;
constexpr uint32_t kMenuScreenWidth = 800;
constexpr uint32_t kMenuScreenHeight = 600;
constexpr uint32_t kSpinnerFrames = 12;
constexpr float kSpinnerFramesPerSecond = 12.0f;

// The centre of menu light i on the 800 x 600 screen: three each side of
// the main menu, close enough to the screen's centre that they glow when
// the pointer comes near it.
CFPoint MenuLightCentre(uint32_t index);

} // namespace sprite_art
