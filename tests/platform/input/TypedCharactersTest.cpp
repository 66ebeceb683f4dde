/*
 * Checks the two ways a character is typed: from a key press with its modifiers, and from SDL's
 * UTF-8 text turned into Latin-1. The two must not overlap, so the key table gives 0 where the
 * text delivers the character, and IgnoresTypedText tells when the text is to be dropped. Both
 * tests run through tables whose first column names the failing row.
 */
#include "platform/input/TypedCharacters.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using platform::KeyModifiers;

KeyModifiers Mods(uint16_t sdl)
{
    return platform::ModifiersOfSdl(sdl);
}

TEST(TypedCharacters, KeysTypeWhatTheDesktopWouldSend)
{
    struct Case {
        const char* m_Name;
        SDL_Scancode m_Scancode;
        SDL_Keycode m_Keycode;
        uint16_t m_Mod;
        // Zero means that the key press itself types nothing, as for a plain h, whose letter
        // arrives as text.
        uint32_t m_Character;
        bool m_System;
    };
    // Ctrl with a letter gives its place in the alphabet, so V is 22 and Z is 26, with or without
    // Shift. Left Alt keeps the letter and sets the system flag; Shift and Caps Lock each switch
    // the case, so both together cancel out. Right Alt counts as Alt Gr and leaves the character
    // to the text.
    const Case cases[] = {
        { "Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 8, false },
        { "Tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, 9, false },
        { "Shift+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RSHIFT, 9, false },
        { "Ctrl+Tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_RCTRL, 0, false },
        { "Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13, false },
        { "keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 13, false },
        { "Ctrl+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, 10, false },
        { "Alt+Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 13, true },
        { "Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27, false },
        { "Ctrl+V", SDL_SCANCODE_V, 'v', KMOD_LCTRL, 22, false },
        { "Ctrl+Shift+Z", SDL_SCANCODE_Z, 'z', KMOD_RCTRL | KMOD_LSHIFT, 26, false },
        { "Ctrl+Alt Gr+E", SDL_SCANCODE_E, 'e', KMOD_LCTRL | KMOD_RALT, 0, false },
        { "Ctrl+1", SDL_SCANCODE_1, '1', KMOD_LCTRL, 0, false },
        { "Alt+h", SDL_SCANCODE_H, 'h', KMOD_LALT, 'h', true },
        { "Alt+Shift+h", SDL_SCANCODE_H, 'h', KMOD_LALT | KMOD_LSHIFT, 'H', true },
        { "Alt+h, Caps Lock", SDL_SCANCODE_H, 'h', KMOD_LALT | KMOD_CAPS, 'H', true },
        { "Alt+Shift+h, Caps Lock", SDL_SCANCODE_H, 'h', KMOD_LALT | KMOD_CAPS | KMOD_SHIFT, 'h', true },
        { "Alt+e acute, Shift", SDL_SCANCODE_2, 0xE9, KMOD_LALT | KMOD_LSHIFT, 0xC9, true },
        { "Alt+F4", SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT, 0, false },
        { "Alt Gr+h", SDL_SCANCODE_H, 'h', KMOD_RALT, 0, false },
        { "plain h (SDL's text)", SDL_SCANCODE_H, 'h', 0, 0, false },
    };
    for (const Case& c : cases) {
        const platform::TypedCharacter typed = platform::CharacterOfKey(c.m_Scancode, c.m_Keycode, Mods(c.m_Mod));
        EXPECT_EQ(typed.m_Character, c.m_Character) << c.m_Name;
        // The flag has a meaning only with a character, so it is not compared in the rows that
        // expect 0.
        if (typed.m_Character) {
            EXPECT_EQ(typed.m_System, c.m_System) << c.m_Name;
        }
    }
    // Left Alt and Ctrl are handled by the key press, so text arriving with them would type a
    // character twice.
    EXPECT_TRUE(platform::IgnoresTypedText(Mods(KMOD_LALT)));
    EXPECT_TRUE(platform::IgnoresTypedText(Mods(KMOD_RCTRL)));
    EXPECT_FALSE(platform::IgnoresTypedText(Mods(KMOD_RALT | KMOD_SHIFT)));
    EXPECT_FALSE(platform::IgnoresTypedText(Mods(KMOD_MODE)));
}

TEST(TypedCharacters, Utf8BecomesLatin1AndEverythingElseIsDropped)
{
    struct Case {
        const char* m_Name;
        std::string m_Utf8;
        // The limit counts bytes, not characters: with 2, an s and half of a two-byte sequence
        // give just the s.
        size_t m_Max;
        std::string m_Latin1;
    };
    // C3 A9 decodes to 3 * 64 + 0x29 = 0xE9 and fits one byte, while C5 81 is 0x141 and is dropped
    // rather than cut to 0x41, an A. That literal is split because a b right after \x81 would be
    // read as another hex digit.
    const Case cases[] = {
        { "ASCII", "abc", 32, "abc" },
        { "e acute and y diaeresis", "\xC3\xA9\xC3\xBF", 32, "\xE9\xFF" },
        { "L stroke (U+0141) is not its low byte", "a\xC5\x81" "b", 32, "ab" },
        { "euro sign and emoji", "\xE2\x82\xAC\xF0\x9F\x98\x80z", 32, "z" },
        { "overlong NUL", "\xC0\x80x", 32, "x" },
        { "three-byte overlong NUL", "\xE0\x80\x80y", 32, "y" },
        { "stray continuation", "\x80\xBFq", 32, "q" },
        { "lead byte cut by the end", "r\xC3", 32, "r" },
        { "sequence cut by the limit", "s\xC3\xA9", 2, "s" },
        { "no terminator within the limit", "tuvw", 2, "tu" },
        { "lone surrogate code", "\xED\xA0\x80k", 32, "k" },
    };
    for (const Case& c : cases) {
        // The function appends, so each case needs its own empty string.
        std::string out;
        platform::AppendLatin1OfUtf8(c.m_Utf8.c_str(), c.m_Max, out);
        EXPECT_EQ(out, c.m_Latin1) << c.m_Name;
    }
}

} // namespace
