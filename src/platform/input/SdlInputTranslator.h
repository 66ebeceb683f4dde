// Turns SDL events into the main window's input messages: a key-down is
// followed by the character the desktop would type for it, typed text
// becomes Latin-1 characters, and mouse positions become back-buffer pixels.
// Modifiers come from the events themselves, so pushed events act exactly
// like real ones.
#pragma once

#include <vector>

#include "platform/input/InputMessage.h"
#include "platform/input/TypedCharacters.h"

union SDL_Event;

namespace platform {

class SdlInputTranslator {
public:
    // Appends the messages of one event (none for events the engine ignores).
    void Translate(const SDL_Event& event, std::vector<InputMessage>& out);

private:
    void TranslateKeyDown(const SDL_Event& event, std::vector<InputMessage>& out);
    void TranslateText(const SDL_Event& event, std::vector<InputMessage>& out);
    void TranslateButton(const SDL_Event& event, std::vector<InputMessage>& out);
    static void TranslateWindowEvent(const SDL_Event& event, std::vector<InputMessage>& out);

    // Text events carry no modifiers: those of the last key event stand.
    KeyModifiers m_LastModifiers;
};

// The engine's bit of an SDL button number; 0 for buttons it does not know.
uint32_t MouseBitOfSdlButton(uint8_t button);

} // namespace platform
