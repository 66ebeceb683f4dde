/*
 * Tests the mapping from SDL scancodes to key codes and to virtual keys. Key codes are checked
 * twice, by a list of pinned values and by a walk over the whole scancode range that looks for
 * clashes. Virtual keys also depend on the keycode SDL reports, so those checks pass both.
 */
#include "platform/input/KeyCodes.h"
#include "platform/input/VirtualKeys.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <map>

namespace {

// Stored key bindings hold these numbers: each is fixed for good.
TEST(KeyCodes, NamedKeysHaveTheirFixedCodes)
{
    // Some pairs differ by exactly 256: left Ctrl is 29 and right Ctrl 285, Pause is 69 and Num
    // Lock 325. A mapping that lost that bit would merge them.
    const std::pair<SDL_Scancode, uint32_t> fixed[] = {
        { SDL_SCANCODE_ESCAPE, 1 }, { SDL_SCANCODE_LCTRL, 29 }, { SDL_SCANCODE_RCTRL, 285 },
        { SDL_SCANCODE_LSHIFT, 42 }, { SDL_SCANCODE_RSHIFT, 54 }, { SDL_SCANCODE_LALT, 56 },
        { SDL_SCANCODE_RALT, 312 }, { SDL_SCANCODE_F1, 59 }, { SDL_SCANCODE_F3, 61 }, { SDL_SCANCODE_F10, 68 },
        { SDL_SCANCODE_F11, 87 }, { SDL_SCANCODE_F12, 88 }, { SDL_SCANCODE_PAUSE, 69 },
        { SDL_SCANCODE_NUMLOCKCLEAR, 325 }, { SDL_SCANCODE_KP_ENTER, 284 }, { SDL_SCANCODE_KP_DIVIDE, 309 },
        { SDL_SCANCODE_HOME, 327 }, { SDL_SCANCODE_UP, 328 }, { SDL_SCANCODE_PAGEUP, 329 },
        { SDL_SCANCODE_LEFT, 331 }, { SDL_SCANCODE_RIGHT, 333 }, { SDL_SCANCODE_END, 335 },
        { SDL_SCANCODE_DOWN, 336 }, { SDL_SCANCODE_PAGEDOWN, 337 }, { SDL_SCANCODE_INSERT, 338 },
        { SDL_SCANCODE_DELETE, 339 }, { SDL_SCANCODE_APPLICATION, 349 }, { SDL_SCANCODE_Q, 0x10 },
        { SDL_SCANCODE_P, 0x19 }, { SDL_SCANCODE_A, 0x1E }, { SDL_SCANCODE_L, 0x26 }, { SDL_SCANCODE_Z, 0x2C },
        { SDL_SCANCODE_M, 0x32 }, { SDL_SCANCODE_1, 0x02 }, { SDL_SCANCODE_0, 0x0B }, { SDL_SCANCODE_TAB, 0x0F },
        { SDL_SCANCODE_SPACE, 0x39 }, { SDL_SCANCODE_KP_7, 0x47 }, { SDL_SCANCODE_KP_PERIOD, 0x53 },
        { SDL_SCANCODE_PRINTSCREEN, 0x137 }, { SDL_SCANCODE_LGUI, 0x15B }, { SDL_SCANCODE_NONUSBACKSLASH, 0x56 },
    };
    for (const auto& [scancode, code] : fixed)
        EXPECT_EQ(platform::KeyCodeOfScancode(scancode), code) << SDL_GetScancodeName(scancode);
}

TEST(KeyCodes, NoTwoKeysShareACodeAndUnknownScancodesHaveNone)
{
    // Maps each code to the first scancode that produced it.
    std::map<uint32_t, int> owner;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const uint32_t code = platform::KeyCodeOfScancode(scancode);
        ASSERT_LT(code, 512u);
        // Zero means no code, so many scancodes may share it. SDL_SCANCODE_NONUSHASH is exempt
        // from the uniqueness check, but its code must still be below 512.
        if (code == 0 || scancode == SDL_SCANCODE_NONUSHASH)
            continue;
        // emplace reports false when the code already has an owner.
        EXPECT_TRUE(owner.emplace(code, scancode).second) << "code " << code << " twice";
    }
    // The values just outside the range at either end must give 0, as must F13, a real scancode
    // without a code.
    EXPECT_EQ(platform::KeyCodeOfScancode(-1), 0u);
    EXPECT_EQ(platform::KeyCodeOfScancode(SDL_NUM_SCANCODES), 0u);
    EXPECT_EQ(platform::KeyCodeOfScancode(SDL_SCANCODE_F13), 0u);
}

TEST(VirtualKeys, LettersFollowTheLayoutOtherKeysTheirPosition)
{
    using namespace platform;
    // The Q position types 'a' here, and the result is the capital letter.
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_Q, 'a'), uint32_t('A')) << "a French layout's A";
    // '&' is no letter, so the position decides and the key stays '1'.
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_1, '&'), uint32_t('1'));
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_RIGHT, SDLK_RIGHT), kVkRight);
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), kVkReturn);
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_F11, SDLK_F11), 122u);
    EXPECT_EQ(VirtualKeyOf(SDL_SCANCODE_KP_7, SDLK_KP_7), kVkNumpad0 + 7);
    EXPECT_EQ(VirtualKeyOf(-3, 0), 0u);
    // Keypad 7 has two meanings, the digit above and Home here; keypad Enter has no navigation key
    // and gives 0.
    EXPECT_EQ(KeypadNavigationKeyOf(SDL_SCANCODE_KP_7), kVkHome);
    EXPECT_EQ(KeypadNavigationKeyOf(SDL_SCANCODE_KP_0), kVkInsert);
    EXPECT_EQ(KeypadNavigationKeyOf(SDL_SCANCODE_KP_ENTER), 0u);
}

} // namespace
