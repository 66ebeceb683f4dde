/*
 * Turns a virtual key into the command typed for it, by table for the function keys and by switch
 * for the others, with 0 meaning no command.
 */
#include "app/input/KeyCommandMap.h"

#include "platform/input/VirtualKeys.h"
#include "ui/input/KeyboardState.h"

namespace {

// F11 shares 26 with Ctrl+Z, so F11 undoes in an edit box; stored behaviour.
constexpr uint8_t kFunctionKeyCommands[11] = {
    kKeyCommandF1, kKeyCommandF2, 0, kKeyCommandF4, kKeyCommandF5, kKeyCommandF6,
    kKeyCommandF7, kKeyCommandF8, kKeyCommandF9, kKeyCommandF10, kKeyCommandF11,
};

} // namespace

uint32_t MapVirtualKeyToKeyCommand(uint32_t virtualKey)
{
    using namespace platform;
    // The range ends at F11, index 10 and the table's last, so F12 falls to the switch and gives
    // 0. F3 is in range but finds the 0 at index 2.
    if (virtualKey >= kVkF1 && virtualKey <= VirtualKeyOfFunctionKey(11))
        return kFunctionKeyCommands[virtualKey - kVkF1];
    switch (virtualKey) {
    case kVkTab: {
        // Ctrl counts as down only through its own earlier message, so it must be pressed before
        // Tab.
        const CKeyboardState* keyboard = GetKeyboardState();
        return keyboard->IsKeyDown(kKeyLeftCtrl) || keyboard->IsKeyDown(kKeyRightCtrl) ? uint32_t(kKeyCommandCtrlTab) : 0u;
    }
    case kVkPrior: return kKeyCommandPageUp;
    case kVkNext: return kKeyCommandPageDown;
    case kVkEnd: return kKeyCommandEnd;
    case kVkHome: return kKeyCommandHome;
    case kVkLeft: return kKeyCommandLeft;
    case kVkUp: return kKeyCommandUp;
    case kVkRight: return kKeyCommandRight;
    case kVkDown: return kKeyCommandDown;
    case kVkInsert: return kKeyCommandInsert;
    case kVkDelete: return kKeyCommandDelete;
    default: return 0;
    }
}
