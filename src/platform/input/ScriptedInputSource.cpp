/*
 * Builds input messages from short calls and hands them out first in, first out. The typed helpers
 * fill in the fields of their kind, leave the rest at the defaults and end in Queue. Button calls
 * also update a held-button mask that later moves read, so presses and releases must be queued in
 * the order they are meant to happen.
 */
#include "platform/input/ScriptedInputSource.h"

namespace platform {

bool ScriptedInputSource::Poll(InputMessage& out)
{
    // An empty queue leaves out unchanged.
    if (m_Messages.empty())
        return false;
    out = m_Messages.front();
    m_Messages.pop_front();
    return true;
}

// A button message queued directly here does not change the held-button mask; QueueButton does.
void ScriptedInputSource::Queue(const InputMessage& message)
{
    m_Messages.push_back(message);
}

void ScriptedInputSource::QueueKeyDown(uint32_t virtualKey, uint32_t keyCode, bool system, bool repeat)
{
    InputMessage message;
    message.m_Kind = InputKind::KeyDown;
    message.m_VirtualKey = virtualKey;
    message.m_KeyCode = keyCode;
    message.m_System = system;
    message.m_Repeat = repeat;
    Queue(message);
}

void ScriptedInputSource::QueueKeyUp(uint32_t virtualKey, uint32_t keyCode, bool system)
{
    InputMessage message;
    message.m_Kind = InputKind::KeyUp;
    message.m_VirtualKey = virtualKey;
    message.m_KeyCode = keyCode;
    message.m_System = system;
    Queue(message);
}

void ScriptedInputSource::QueueCharacter(uint32_t character, bool system)
{
    InputMessage message;
    message.m_Kind = InputKind::Character;
    message.m_Character = character;
    message.m_System = system;
    Queue(message);
}

void ScriptedInputSource::QueueMouseMove(int32_t x, int32_t y)
{
    InputMessage message;
    message.m_Kind = InputKind::MouseMove;
    message.m_X = x;
    message.m_Y = y;
    // Moves report three buttons only: with left and the first extra button held the mask is 9,
    // and the move carries 1.
    message.m_Buttons = m_Buttons & (kMouseLeft | kMouseRight | kMouseMiddle);
    Queue(message);
}

void ScriptedInputSource::QueueButton(InputKind kind, uint32_t button, int32_t x, int32_t y)
{
    // Any kind but ButtonUp counts as a press, so a double click holds the button too.
    if (kind == InputKind::ButtonUp)
        m_Buttons &= ~button;
    else
        m_Buttons |= button;
    InputMessage message;
    message.m_Kind = kind;
    // The message carries just the button that changed, not the whole mask.
    message.m_Buttons = button;
    message.m_X = x;
    message.m_Y = y;
    Queue(message);
}

void ScriptedInputSource::QueueWheel(float detents)
{
    InputMessage message;
    message.m_Kind = InputKind::Wheel;
    message.m_Wheel = detents;
    Queue(message);
}

void ScriptedInputSource::QueueActivate(bool active)
{
    InputMessage message;
    message.m_Kind = InputKind::Activate;
    message.m_Active = active;
    Queue(message);
}

void ScriptedInputSource::QueueSetCursor(bool overClient)
{
    InputMessage message;
    message.m_Kind = InputKind::SetCursor;
    message.m_OverClient = overClient;
    Queue(message);
}

// For kinds that need no other field, such as Minimise, Restore or Quit.
void ScriptedInputSource::QueueKind(InputKind kind)
{
    InputMessage message;
    message.m_Kind = kind;
    Queue(message);
}

} // namespace platform
