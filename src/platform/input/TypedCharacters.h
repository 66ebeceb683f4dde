// The 8-bit characters typed on the keyboard. The engine's characters are
// Latin-1: typed text above 255 is dropped, never cut to its low byte. SDL
// gives no text for the control keys and for keys held with Ctrl or Alt, so
// those characters are made here from the key, as the desktop the engine
// was written for sends them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The modifier keys of one key event (from the event itself, never from a
// global keyboard state, so that pushed events act like real ones).
struct KeyModifiers {
    bool m_LeftCtrl = false;
    bool m_RightCtrl = false;
    bool m_LeftAlt = false;
    // Alt Gr.
    bool m_RightAlt = false;
    bool m_Shift = false;
    bool m_CapsLock = false;
    bool m_NumLock = false;

    bool Ctrl() const { return m_LeftCtrl || m_RightCtrl; }
};

KeyModifiers ModifiersOfSdl(uint16_t sdlModifiers);

struct TypedCharacter {
    // 0: the key types nothing beyond SDL's own text.
    uint32_t m_Character = 0;
    // Typed with left Alt: a system character (Alt+Enter is told apart by it).
    bool m_System = false;
};

// The character a key-down types that SDL does not deliver as text:
// Backspace 8, Tab 9 (not with Ctrl), Enter 13 (10 with Ctrl), Escape 27,
// Ctrl+letter 1..26 by the layout's letter, and left Alt with a printable key.
TypedCharacter CharacterOfKey(int scancode, int32_t keycode, const KeyModifiers& modifiers);

// Typed text is not taken while left Alt or a Ctrl key is held: those
// characters come from CharacterOfKey.
bool IgnoresTypedText(const KeyModifiers& modifiers);

// Appends the Latin-1 characters of UTF-8 text, reading at most maxBytes or
// up to the first 0. Characters above 255 and malformed sequences are
// dropped.
void AppendLatin1OfUtf8(const char* utf8, size_t maxBytes, std::string& out);

} // namespace platform
