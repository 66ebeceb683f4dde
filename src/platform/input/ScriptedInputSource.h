// An input source that replays messages queued by a test, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/input/InputSource.h"

namespace platform {

class ScriptedInputSource final : public InputSource {
public:
    bool Poll(InputMessage& out) override;

    void Queue(const InputMessage& message);
    // Key messages carry what the SDL translator would put in them.
    void QueueKeyDown(uint32_t virtualKey, uint32_t keyCode, bool system = false, bool repeat = false);
    void QueueKeyUp(uint32_t virtualKey, uint32_t keyCode, bool system = false);
    void QueueCharacter(uint32_t character, bool system = false);
    // A move keeps the buttons the script last pressed, as a desktop move does.
    void QueueMouseMove(int32_t x, int32_t y);
    void QueueButton(InputKind kind, uint32_t button, int32_t x, int32_t y);
    void QueueWheel(float detents);
    void QueueActivate(bool active);
    void QueueSetCursor(bool overClient);
    void QueueKind(InputKind kind);

    size_t GetPendingCount() const { return m_Messages.size(); }

private:
    std::deque<InputMessage> m_Messages;
    uint32_t m_Buttons = 0;
};

} // namespace platform
