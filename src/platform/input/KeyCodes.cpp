/*
 * Answers key-code lookups from an array indexed by SDL scancode. MakeTable fills it at compile
 * time, by runs where both numberings rise together and one by one elsewhere, and
 * KeyCodeOfScancode is the bounds-checked way in. The table is constant, so lookups need no set-up
 * call and share no mutable state.
 */
#include "platform/input/KeyCodes.h"

#include <SDL2/SDL_scancode.h>

#include <array>

namespace platform {

namespace {

using CodeTable = std::array<uint16_t, SDL_NUM_SCANCODES>;

// Both numberings must rise by one per key across the run, and the last scancode is included. The
// run must lie inside the table: in a compile-time evaluation an index past the end stops the
// build.
constexpr void SetRun(CodeTable& table, int firstScancode, int lastScancode, uint16_t firstCode)
{
    for (int scancode = firstScancode; scancode <= lastScancode; ++scancode)
        table[scancode] = uint16_t(firstCode + (scancode - firstScancode));
}

constexpr CodeTable MakeTable()
{
    // The braces zero the whole table, which is what makes a scancode without an assignment below
    // read as 0.
    CodeTable t {};
    // Letters by their rows on the PC keyboard.
    constexpr struct { int scancode; uint16_t code; } kLetters[] = {
        { SDL_SCANCODE_Q, 0x10 }, { SDL_SCANCODE_W, 0x11 }, { SDL_SCANCODE_E, 0x12 }, { SDL_SCANCODE_R, 0x13 },
        { SDL_SCANCODE_T, 0x14 }, { SDL_SCANCODE_Y, 0x15 }, { SDL_SCANCODE_U, 0x16 }, { SDL_SCANCODE_I, 0x17 },
        { SDL_SCANCODE_O, 0x18 }, { SDL_SCANCODE_P, 0x19 }, { SDL_SCANCODE_A, 0x1E }, { SDL_SCANCODE_S, 0x1F },
        { SDL_SCANCODE_D, 0x20 }, { SDL_SCANCODE_F, 0x21 }, { SDL_SCANCODE_G, 0x22 }, { SDL_SCANCODE_H, 0x23 },
        { SDL_SCANCODE_J, 0x24 }, { SDL_SCANCODE_K, 0x25 }, { SDL_SCANCODE_L, 0x26 }, { SDL_SCANCODE_Z, 0x2C },
        { SDL_SCANCODE_X, 0x2D }, { SDL_SCANCODE_C, 0x2E }, { SDL_SCANCODE_V, 0x2F }, { SDL_SCANCODE_B, 0x30 },
        { SDL_SCANCODE_N, 0x31 }, { SDL_SCANCODE_M, 0x32 },
    };
    for (const auto& letter : kLetters)
        t[letter.scancode] = letter.code;

    // SDL numbers this row 1 to 9 and then 0, the same order as the scan codes, so 1 gets 0x02 and
    // 0, nine places on, gets 0x0B.
    SetRun(t, SDL_SCANCODE_1, SDL_SCANCODE_0, 0x02);
    t[SDL_SCANCODE_ESCAPE] = 0x01;
    t[SDL_SCANCODE_MINUS] = 0x0C;
    t[SDL_SCANCODE_EQUALS] = 0x0D;
    t[SDL_SCANCODE_BACKSPACE] = 0x0E;
    t[SDL_SCANCODE_TAB] = 0x0F;
    t[SDL_SCANCODE_LEFTBRACKET] = 0x1A;
    t[SDL_SCANCODE_RIGHTBRACKET] = 0x1B;
    t[SDL_SCANCODE_RETURN] = 0x1C;
    t[SDL_SCANCODE_LCTRL] = 0x1D;
    t[SDL_SCANCODE_SEMICOLON] = 0x27;
    t[SDL_SCANCODE_APOSTROPHE] = 0x28;
    t[SDL_SCANCODE_GRAVE] = 0x29;
    t[SDL_SCANCODE_LSHIFT] = 0x2A;
    t[SDL_SCANCODE_BACKSLASH] = 0x2B;
    // The ISO key beside Enter sits where the US backslash is.
    t[SDL_SCANCODE_NONUSHASH] = 0x2B;
    t[SDL_SCANCODE_COMMA] = 0x33;
    t[SDL_SCANCODE_PERIOD] = 0x34;
    t[SDL_SCANCODE_SLASH] = 0x35;
    t[SDL_SCANCODE_RSHIFT] = 0x36;
    t[SDL_SCANCODE_KP_MULTIPLY] = 0x37;
    t[SDL_SCANCODE_LALT] = 0x38;
    t[SDL_SCANCODE_SPACE] = 0x39;
    t[SDL_SCANCODE_CAPSLOCK] = 0x3A;
    // F1 to F10 take 0x3B to 0x44. F11 and F12 stand apart at 0x57 and 0x58, so this run cannot be
    // stretched over them.
    SetRun(t, SDL_SCANCODE_F1, SDL_SCANCODE_F10, 0x3B);
    // Pause arrives as the NumLock scan code without the extended flag.
    t[SDL_SCANCODE_PAUSE] = 0x45;
    t[SDL_SCANCODE_SCROLLLOCK] = 0x46;
    t[SDL_SCANCODE_KP_7] = 0x47;
    t[SDL_SCANCODE_KP_8] = 0x48;
    t[SDL_SCANCODE_KP_9] = 0x49;
    t[SDL_SCANCODE_KP_MINUS] = 0x4A;
    t[SDL_SCANCODE_KP_4] = 0x4B;
    t[SDL_SCANCODE_KP_5] = 0x4C;
    t[SDL_SCANCODE_KP_6] = 0x4D;
    t[SDL_SCANCODE_KP_PLUS] = 0x4E;
    t[SDL_SCANCODE_KP_1] = 0x4F;
    t[SDL_SCANCODE_KP_2] = 0x50;
    t[SDL_SCANCODE_KP_3] = 0x51;
    t[SDL_SCANCODE_KP_0] = 0x52;
    t[SDL_SCANCODE_KP_PERIOD] = 0x53;
    t[SDL_SCANCODE_NONUSBACKSLASH] = 0x56;
    t[SDL_SCANCODE_F11] = 0x57;
    t[SDL_SCANCODE_F12] = 0x58;

    // With the flag the code is 0x11C, more than a byte holds, hence the table's 16-bit entries.
    t[SDL_SCANCODE_KP_ENTER] = kExtendedKey | 0x1C;
    t[SDL_SCANCODE_RCTRL] = kExtendedKey | 0x1D;
    t[SDL_SCANCODE_KP_DIVIDE] = kExtendedKey | 0x35;
    t[SDL_SCANCODE_PRINTSCREEN] = kExtendedKey | 0x37;
    t[SDL_SCANCODE_RALT] = kExtendedKey | 0x38;
    t[SDL_SCANCODE_NUMLOCKCLEAR] = kExtendedKey | 0x45;
    // The navigation keys share their low byte with the keypad: Home is 0x147 and keypad 7 is
    // 0x47, so code that drops bit 8 merges them.
    t[SDL_SCANCODE_HOME] = kExtendedKey | 0x47;
    t[SDL_SCANCODE_UP] = kExtendedKey | 0x48;
    t[SDL_SCANCODE_PAGEUP] = kExtendedKey | 0x49;
    t[SDL_SCANCODE_LEFT] = kExtendedKey | 0x4B;
    t[SDL_SCANCODE_RIGHT] = kExtendedKey | 0x4D;
    t[SDL_SCANCODE_END] = kExtendedKey | 0x4F;
    t[SDL_SCANCODE_DOWN] = kExtendedKey | 0x50;
    t[SDL_SCANCODE_PAGEDOWN] = kExtendedKey | 0x51;
    t[SDL_SCANCODE_INSERT] = kExtendedKey | 0x52;
    t[SDL_SCANCODE_DELETE] = kExtendedKey | 0x53;
    t[SDL_SCANCODE_LGUI] = kExtendedKey | 0x5B;
    t[SDL_SCANCODE_RGUI] = kExtendedKey | 0x5C;
    t[SDL_SCANCODE_APPLICATION] = kExtendedKey | 0x5D;
    return t;
}

constexpr CodeTable kKeyCodes = MakeTable();

} // namespace

uint32_t KeyCodeOfScancode(int scancode)
{
    // The test is made on the signed value, before the cast: -1 as a size_t would be a huge index.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return 0;
    return kKeyCodes[size_t(scancode)];
}

} // namespace platform
