/*
 * Maps SDL keys to virtual key numbers. VirtualKeyOf tries the layout's symbol first, then the US
 * character of a letter or digit position, and last a table indexed by scancode that is built at
 * compile time. KeypadNavigationKeyOf is a separate lookup that the caller picks when NumLock is
 * off, since the table holds the keypad's number keys.
 */
#include "platform/input/VirtualKeys.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <array>

namespace platform {

namespace {

using KeyTable = std::array<uint8_t, SDL_NUM_SCANCODES>;

constexpr KeyTable MakeTable()
{
    // Entries not set below stay 0, which means the key has no virtual key.
    KeyTable t {};
    t[SDL_SCANCODE_BACKSPACE] = kVkBack;
    t[SDL_SCANCODE_TAB] = kVkTab;
    t[SDL_SCANCODE_RETURN] = kVkReturn;
    t[SDL_SCANCODE_KP_ENTER] = kVkReturn;
    // Left and right Shift, Ctrl and Alt share one number, so the result cannot tell the sides
    // apart.
    t[SDL_SCANCODE_LSHIFT] = kVkShift;
    t[SDL_SCANCODE_RSHIFT] = kVkShift;
    t[SDL_SCANCODE_LCTRL] = kVkControl;
    t[SDL_SCANCODE_RCTRL] = kVkControl;
    t[SDL_SCANCODE_LALT] = kVkMenu;
    t[SDL_SCANCODE_RALT] = kVkMenu;
    t[SDL_SCANCODE_PAUSE] = kVkPause;
    t[SDL_SCANCODE_CAPSLOCK] = kVkCapital;
    t[SDL_SCANCODE_ESCAPE] = kVkEscape;
    t[SDL_SCANCODE_SPACE] = kVkSpace;
    t[SDL_SCANCODE_PAGEUP] = kVkPrior;
    t[SDL_SCANCODE_PAGEDOWN] = kVkNext;
    t[SDL_SCANCODE_END] = kVkEnd;
    t[SDL_SCANCODE_HOME] = kVkHome;
    t[SDL_SCANCODE_LEFT] = kVkLeft;
    t[SDL_SCANCODE_UP] = kVkUp;
    t[SDL_SCANCODE_RIGHT] = kVkRight;
    t[SDL_SCANCODE_DOWN] = kVkDown;
    t[SDL_SCANCODE_PRINTSCREEN] = kVkSnapshot;
    t[SDL_SCANCODE_INSERT] = kVkInsert;
    t[SDL_SCANCODE_DELETE] = kVkDelete;
    t[SDL_SCANCODE_LGUI] = kVkLeftLogo;
    t[SDL_SCANCODE_RGUI] = kVkRightLogo;
    t[SDL_SCANCODE_APPLICATION] = kVkApps;
    t[SDL_SCANCODE_KP_0] = kVkNumpad0;
    // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, so 0 is set by itself above. Keypad 5
    // becomes 0x65.
    for (int digit = 1; digit <= 9; ++digit)
        t[SDL_SCANCODE_KP_1 + digit - 1] = uint8_t(kVkNumpad0 + digit);
    t[SDL_SCANCODE_KP_MULTIPLY] = kVkMultiply;
    t[SDL_SCANCODE_KP_PLUS] = kVkAdd;
    t[SDL_SCANCODE_KP_MINUS] = kVkSubtract;
    t[SDL_SCANCODE_KP_PERIOD] = kVkDecimal;
    t[SDL_SCANCODE_KP_DIVIDE] = kVkDivide;
    // F1 gives 0x70 and F12 gives 0x7B.
    for (int number = 1; number <= 12; ++number)
        t[SDL_SCANCODE_F1 + number - 1] = uint8_t(VirtualKeyOfFunctionKey(uint32_t(number)));
    t[SDL_SCANCODE_NUMLOCKCLEAR] = kVkNumLock;
    t[SDL_SCANCODE_SCROLLLOCK] = kVkScroll;
    // The punctuation keys by position, as the US layout numbers them.
    t[SDL_SCANCODE_SEMICOLON] = 0xBA;
    t[SDL_SCANCODE_EQUALS] = 0xBB;
    t[SDL_SCANCODE_COMMA] = 0xBC;
    t[SDL_SCANCODE_MINUS] = 0xBD;
    t[SDL_SCANCODE_PERIOD] = 0xBE;
    t[SDL_SCANCODE_SLASH] = 0xBF;
    t[SDL_SCANCODE_GRAVE] = 0xC0;
    t[SDL_SCANCODE_LEFTBRACKET] = 0xDB;
    t[SDL_SCANCODE_BACKSLASH] = 0xDC;
    t[SDL_SCANCODE_NONUSHASH] = 0xDC;
    t[SDL_SCANCODE_RIGHTBRACKET] = 0xDD;
    t[SDL_SCANCODE_APOSTROPHE] = 0xDE;
    t[SDL_SCANCODE_NONUSBACKSLASH] = 0xE2;
    return t;
}

constexpr KeyTable kVirtualKeys = MakeTable();

bool IsLetterOrDigit(int32_t keycode)
{
    return (keycode >= 'a' && keycode <= 'z') || (keycode >= '0' && keycode <= '9');
}

// SDL orders these scancodes A to Z, then 1 to 9, then 0, so the digit range ends at 0 and not at
// 9.
bool IsLetterOrDigitPosition(int scancode)
{
    return (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        || (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0);
}

} // namespace

uint32_t VirtualKeyOf(int scancode, int32_t keycode)
{
    // Symbols win over position: the key in the US Q place on AZERTY has keycode 'a' and gives
    // 'A'. Keypad digits have keycodes outside both ranges and go on to the table.
    if (IsLetterOrDigit(keycode))
        return keycode >= 'a' ? uint32_t(keycode - 'a' + 'A') : uint32_t(keycode);
    // Keeps the table index below in range.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    if (IsLetterOrDigitPosition(scancode)) {
        // A layout that puts no letter or digit there (AZERTY digits): the
        // key's US character still names it.
        if (scancode <= SDL_SCANCODE_Z)
            return uint32_t('A' + scancode - SDL_SCANCODE_A);
        // 0 follows 9 in scancode order, so the sum that turns the third digit key into '3' would
        // not give '0' for it.
        return scancode == SDL_SCANCODE_0 ? uint32_t('0') : uint32_t('1' + scancode - SDL_SCANCODE_1);
    }
    return kVirtualKeys[size_t(scancode)];
}

uint32_t KeypadNavigationKeyOf(int scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_KP_7: return kVkHome;
    case SDL_SCANCODE_KP_8: return kVkUp;
    case SDL_SCANCODE_KP_9: return kVkPrior;
    case SDL_SCANCODE_KP_4: return kVkLeft;
    case SDL_SCANCODE_KP_5: return kVkClear;
    case SDL_SCANCODE_KP_6: return kVkRight;
    case SDL_SCANCODE_KP_1: return kVkEnd;
    case SDL_SCANCODE_KP_2: return kVkDown;
    case SDL_SCANCODE_KP_3: return kVkNext;
    case SDL_SCANCODE_KP_0: return kVkInsert;
    case SDL_SCANCODE_KP_PERIOD: return kVkDelete;
    default: return 0;
    }
}

} // namespace platform
