// The desktop's keyboard repeat settings as the seconds the screen window
// uses for its mouse-button auto-repeat.
#include "ui/input/KeyboardState.h"

#include "platform/input/KeyboardRepeat.h"

#include <algorithm>

float KeyRepeatDelayOfSetting(uint32_t delaySetting)
{
    const double d = std::min<uint32_t>(delaySetting, 3);
    return static_cast<float>(d / 3.0 * 0.75 + 0.25);
}

float KeyRepeatIntervalOfSetting(uint32_t speedSetting)
{
    // The constants are the single-precision values the conversion has
    // always used, widened.
    const double s = std::min<uint32_t>(speedSetting, 31);
    return static_cast<float>((31.0 - s) / 31.0 * static_cast<double>(0.36666667f) + static_cast<double>(0.033333335f));
}

float GetKeyRepeatDelay()
{
    return KeyRepeatDelayOfSetting(platform::GetKeyboardDelaySetting());
}

float GetKeyRepeatInterval()
{
    return KeyRepeatIntervalOfSetting(platform::GetKeyboardSpeedSetting());
}
