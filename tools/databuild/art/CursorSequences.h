// The two pointer sequences the game draws: "MouseCursor", an arrow whose
// tip is its hot spot, and "DirCursor", the steering cross-hair centred on
// its hot spot. Both loop 8 frames at 10 frames per second.
#pragma once

#include <cstdint>
#include <memory>

class CFrame;

namespace skin_art {

inline constexpr const char* kMouseCursorName = "MouseCursor";
inline constexpr const char* kDirCursorName = "DirCursor";
constexpr uint32_t kCursorFrameCount = 8;
constexpr float kCursorFramesPerSecond = 10.0f;

// 24 x 26: the arrow's tip is pixel (0, 0), drawn with "Image/Center Hot
// Spot" 0 so that pixel is the hot spot; a cyan glow pulses round it.
constexpr uint32_t kMouseCursorWidth = 24;
constexpr uint32_t kMouseCursorHeight = 26;
std::unique_ptr<CFrame> DrawMouseCursorFrame(uint32_t index);

// 32 x 32 about the centre pixel (16, 16), which the centred hot spot
// picks: a ring and cross with four brackets that turn a quarter round
// over the loop.
constexpr uint32_t kDirCursorSize = 32;
std::unique_ptr<CFrame> DrawDirCursorFrame(uint32_t index);

} // namespace skin_art
