// Virtual keys: the desktop's layout-dependent key numbers that the key
// command table is written in. Letters and digits carry their upper-case
// character on the current layout; the other keys are numbered by position.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kVkBack = 0x08;
constexpr uint32_t kVkTab = 0x09;
constexpr uint32_t kVkClear = 0x0C;
constexpr uint32_t kVkReturn = 0x0D;
constexpr uint32_t kVkShift = 0x10;
constexpr uint32_t kVkControl = 0x11;
constexpr uint32_t kVkMenu = 0x12;
constexpr uint32_t kVkPause = 0x13;
constexpr uint32_t kVkCapital = 0x14;
constexpr uint32_t kVkEscape = 0x1B;
constexpr uint32_t kVkSpace = 0x20;
constexpr uint32_t kVkPrior = 0x21;
constexpr uint32_t kVkNext = 0x22;
constexpr uint32_t kVkEnd = 0x23;
constexpr uint32_t kVkHome = 0x24;
constexpr uint32_t kVkLeft = 0x25;
constexpr uint32_t kVkUp = 0x26;
constexpr uint32_t kVkRight = 0x27;
constexpr uint32_t kVkDown = 0x28;
constexpr uint32_t kVkSnapshot = 0x2C;
constexpr uint32_t kVkInsert = 0x2D;
constexpr uint32_t kVkDelete = 0x2E;
constexpr uint32_t kVkLeftLogo = 0x5B;
constexpr uint32_t kVkRightLogo = 0x5C;
constexpr uint32_t kVkApps = 0x5D;
constexpr uint32_t kVkNumpad0 = 0x60;
constexpr uint32_t kVkMultiply = 0x6A;
constexpr uint32_t kVkAdd = 0x6B;
constexpr uint32_t kVkSubtract = 0x6D;
constexpr uint32_t kVkDecimal = 0x6E;
constexpr uint32_t kVkDivide = 0x6F;
constexpr uint32_t kVkF1 = 0x70;
constexpr uint32_t kVkNumLock = 0x90;
constexpr uint32_t kVkScroll = 0x91;

constexpr uint32_t VirtualKeyOfFunctionKey(uint32_t number)
{
    return kVkF1 + number - 1;
}

// The virtual key of an SDL key event: letters and digits by the key's
// symbol on the current layout (SDL keycode), everything else by position
// (SDL scancode). 0 for keys without one.
uint32_t VirtualKeyOf(int scancode, int32_t keycode);

// With NumLock off, the keypad digits and point are the navigation keys
// (keypad 5 is Clear): their virtual key. 0 for every other key.
uint32_t KeypadNavigationKeyOf(int scancode);

} // namespace platform
