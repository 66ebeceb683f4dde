/*
 * Keeps the two repeat settings as process-wide values that start at the defaults; later writes, a
 * reset included, pass through one clamping setter.
 */
#include "platform/input/KeyboardRepeat.h"

#include <algorithm>

namespace platform {

namespace {

uint32_t g_delaySetting = kDefaultKeyboardDelaySetting;
uint32_t g_speedSetting = kDefaultKeyboardSpeedSetting;

} // namespace

uint32_t GetKeyboardDelaySetting()
{
    return g_delaySetting;
}

uint32_t GetKeyboardSpeedSetting()
{
    return g_speedSetting;
}

void SetKeyboardRepeatSettings(uint32_t delaySetting, uint32_t speedSetting)
{
    // A delay of 7 is stored as 3; unsigned values need no lower bound.
    g_delaySetting = std::min(delaySetting, 3u);
    g_speedSetting = std::min(speedSetting, 31u);
}

void ResetKeyboardRepeatSettings()
{
    SetKeyboardRepeatSettings(kDefaultKeyboardDelaySetting, kDefaultKeyboardSpeedSetting);
}

} // namespace platform
