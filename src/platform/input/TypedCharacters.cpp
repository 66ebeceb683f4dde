/*
 * Turns SDL's modifier bits, keys and UTF-8 text into the Latin-1 characters the engine takes.
 * CharacterOfKey makes the characters for control keys, Ctrl+letter and left Alt, and
 * IgnoresTypedText turns away SDL's own text under those same modifiers, so one press is not typed
 * by both routes. Ordinary text goes through AppendLatin1OfUtf8. Nothing is remembered between
 * calls.
 */
#include "platform/input/TypedCharacters.h"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

namespace platform {

KeyModifiers ModifiersOfSdl(uint16_t sdlModifiers)
{
    KeyModifiers modifiers;
    modifiers.m_LeftCtrl = (sdlModifiers & KMOD_LCTRL) != 0;
    modifiers.m_RightCtrl = (sdlModifiers & KMOD_RCTRL) != 0;
    modifiers.m_LeftAlt = (sdlModifiers & KMOD_LALT) != 0;
    // X11 reports Alt Gr as the mode switch on many layouts.
    modifiers.m_RightAlt = (sdlModifiers & (KMOD_RALT | KMOD_MODE)) != 0;
    modifiers.m_Shift = (sdlModifiers & KMOD_SHIFT) != 0;
    modifiers.m_CapsLock = (sdlModifiers & KMOD_CAPS) != 0;
    modifiers.m_NumLock = (sdlModifiers & KMOD_NUM) != 0;
    return modifiers;
}

bool IgnoresTypedText(const KeyModifiers& modifiers)
{
    // Right Alt is left out, so characters typed with Alt Gr still arrive as text.
    return modifiers.m_LeftAlt || modifiers.Ctrl();
}

TypedCharacter CharacterOfKey(int scancode, int32_t keycode, const KeyModifiers& modifiers)
{
    const bool ctrl = modifiers.Ctrl();
    // Ctrl with left Alt does not count as a system key; that pair yields a character only from
    // the switch below.
    const bool system = modifiers.m_LeftAlt && !ctrl;
    switch (scancode) {
    case SDL_SCANCODE_BACKSPACE:
        return { 8, system };
    case SDL_SCANCODE_TAB:
        return { ctrl ? 0u : 9u, system };
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        // With left Alt this is a system 13, which the pump drops (Alt+Enter
        // switches the screen mode instead).
        return { ctrl ? 10u : 13u, system };
    case SDL_SCANCODE_ESCAPE:
        return { 27, system };
    default:
        break;
    }
    if (ctrl && !modifiers.m_LeftAlt && !modifiers.m_RightAlt) {
        // 'c' is 99, so Ctrl+C gives 99 - 97 + 1 = 3.
        if (keycode >= 'a' && keycode <= 'z')
            return { uint32_t(keycode - 'a' + 1), false };
        return {};
    }
    if (system && keycode >= ' ' && keycode <= 0xFF && keycode != 0x7F) {
        uint32_t character = uint32_t(keycode);
        // Shift and Caps Lock cancel each other. Upper case lies 0x20 lower, so 0xE9 becomes 0xC9;
        // 0xF7 is the division sign and 0xFF has no Latin-1 capital, so both stay.
        const bool upper = modifiers.m_Shift != modifiers.m_CapsLock;
        if (upper && character >= 'a' && character <= 'z')
            character -= 'a' - 'A';
        else if (upper && character >= 0xE0 && character <= 0xFE && character != 0xF7)
            character -= 0x20;
        return { character, true };
    }
    return {};
}

void AppendLatin1OfUtf8(const char* utf8, size_t maxBytes, std::string& out)
{
    size_t i = 0;
    while (i < maxBytes && utf8[i] != 0) {
        const uint8_t lead = uint8_t(utf8[i]);
        size_t length = 1;
        uint32_t code = lead;
        // 0xC0 and 0xC1 could only start overlong ASCII, so they end up with length 0, like stray
        // continuation bytes.
        if (lead >= 0xC2 && lead < 0xE0)
            length = 2, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead < 0xF0)
            length = 3, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead < 0xF5)
            length = 4, code = lead & 0x07;
        else if (lead >= 0x80)
            length = 0;
        if (length == 0) {
            ++i;
            continue;
        }
        bool valid = true;
        // A 0 byte fails the continuation test, so a sequence cut by the terminator is not read
        // past it. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        for (size_t k = 1; k < length && valid; ++k) {
            valid = i + k < maxBytes && (uint8_t(utf8[i + k]) & 0xC0) == 0x80;
            if (valid)
                code = (code << 6) | (uint8_t(utf8[i + k]) & 0x3F);
        }
        if (!valid) {
            // Drop the lead byte alone; what follows is looked at again.
            ++i;
            continue;
        }
        i += length;
        // Longer forms (and their overlong spellings) never carry 1..255.
        if (length <= 2 && code <= 0xFF)
            out.push_back(char(code));
    }
}

} // namespace platform
