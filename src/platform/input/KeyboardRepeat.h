// The desktop's keyboard repeat settings, in the desktop's own units: delay
// setting 0..3 (0.25 s to 1 s) and speed setting 0..31 (about 2.5 to 30
// repeats a second). SDL cannot read the desktop's values, so the usual
// defaults stand (delay 1, speed 31: 0.5 s and 1/30 s); tests set their own.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kDefaultKeyboardDelaySetting = 1;
constexpr uint32_t kDefaultKeyboardSpeedSetting = 31;

uint32_t GetKeyboardDelaySetting();
uint32_t GetKeyboardSpeedSetting();

// Values beyond the ranges are clamped to them.
void SetKeyboardRepeatSettings(uint32_t delaySetting, uint32_t speedSetting);
void ResetKeyboardRepeatSettings();

} // namespace platform
