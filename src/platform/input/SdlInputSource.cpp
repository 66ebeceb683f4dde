/*
 * Hands out one message per call although an SDL event may yield none or several. Translated
 * messages wait in a buffer read by index, and SDL is asked for more only once it is used up.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_mouse.h>

namespace platform {

bool SdlInputSource::Poll(InputMessage& out)
{
    while (m_Next == m_Pending.size()) {
        m_Pending.clear();
        m_Next = 0;
        SDL_Event event;
        if (!SDL_PollEvent(&event))
            return false;
        // The observer also sees events that translate to no message.
        if (m_Observer)
            m_Observer(event);
        m_Translator.Translate(event, m_Pending);
    }
    out = m_Pending[m_Next++];
    TrackCapture(out);
    return true;
}

void SdlInputSource::TrackCapture(const InputMessage& message)
{
    const uint32_t before = m_HeldButtons;
    if (message.m_Kind == InputKind::ButtonDown || message.m_Kind == InputKind::DoubleClick)
        m_HeldButtons |= message.m_Buttons;
    else if (message.m_Kind == InputKind::ButtonUp)
        m_HeldButtons &= ~message.m_Buttons;
    else if (message.m_Kind == InputKind::Activate && !message.m_Active)
        m_HeldButtons = 0;
    else
        return;
    // SDL is called only when the mask passes between empty and not empty: pressing left and then
    // right (0, 1, 3) captures once.
    if ((before != 0) != (m_HeldButtons != 0))
        SDL_CaptureMouse(m_HeldButtons != 0 ? SDL_TRUE : SDL_FALSE);
}

} // namespace platform
