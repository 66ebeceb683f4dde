// The desktop's input source: drains SDL's event queue through the
// translator. While a mouse button is held the pointer is captured, so a drag
// that leaves the window keeps its moves and its release.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/SdlInputTranslator.h"

namespace platform {

class SdlInputSource final : public InputSource {
public:
    bool Poll(InputMessage& out) override;

    // Sees every SDL event before it is translated (the main window's own
    // rows of its procedure); null for none.
    using EventObserver = void (*)(const SDL_Event& event);
    void SetEventObserver(EventObserver observer) { m_Observer = observer; }

private:
    void TrackCapture(const InputMessage& message);

    SdlInputTranslator m_Translator;
    std::vector<InputMessage> m_Pending;
    size_t m_Next = 0;
    uint32_t m_HeldButtons = 0;
    EventObserver m_Observer = nullptr;
};

} // namespace platform
