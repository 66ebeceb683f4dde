/*
 * Sorts one input message at a time by its kind and turns it into calls on the keyboard state, the
 * mouse state or the window's flags. Keys and characters go through DispatchKeyboard and pointer
 * messages through DispatchMouse; DispatchInputMessage handles the rest itself. Flags set by one
 * message steer later ones: a mouse move asks for the drawn cursor only while the window is
 * active. Activation and set-cursor messages get the pointer's position from the platform through
 * PlaceMouseAtPointer.
 */
#include "app/input/InputDispatch.h"

#include "app/input/KeyCommandMap.h"
#include "ui/input/KeyboardState.h"
#include "platform/input/SystemCursor.h"
#include "ui/input/MouseState.h"

#include <algorithm>

namespace {

using platform::InputKind;
using platform::InputMessage;

constexpr uint32_t kCarriageReturn = 13;
constexpr uint32_t kExtraButtons = kMouseButtonExtra1 | kMouseButtonExtra2;
constexpr uint32_t kMainButtons = kMouseButtonLeft | kMouseButtonRight | kMouseButtonMiddle;

void DispatchKeyboard(const InputMessage& message)
{
    CKeyboardState* keyboard = GetKeyboardState();
    switch (message.m_Kind) {
    case InputKind::KeyDown:
        // The key's command (0 for most keys, which the queue ignores) goes
        // in before the key goes down.
        keyboard->OnCharacter(MapVirtualKeyToKeyCommand(message.m_VirtualKey));
        // The message carries two codes: the virtual key chose the command above, while the key
        // code names the key that is held.
        keyboard->OnKeyDown(message.m_KeyCode);
        break;
    case InputKind::KeyUp:
        keyboard->OnKeyUp(message.m_KeyCode);
        break;
    case InputKind::Character:
        // Alt+Enter switches the screen mode; it types nothing.
        if (message.m_System && message.m_Character == kCarriageReturn)
            break;
        // Only the low byte is typed, so 0x141 arrives as 0x41.
        keyboard->OnCharacter(message.m_Character & 0xFF);
        break;
    case InputKind::ContextMenu:
        keyboard->OnCharacter(kKeyCommandContextMenu);
        break;
    default:
        break;
    }
}

void DispatchMouse(const InputMessage& message, const MainWindowInputState& state)
{
    CMouseState* mouse = GetMouseState();
    switch (message.m_Kind) {
    case InputKind::MouseMove:
        // A move reports the three main buttons; the extra ones keep what
        // their own messages said.
        mouse->SetButtons((mouse->GetHeldButtons() & kExtraButtons) | (message.m_Buttons & kMainButtons));
        // A position left of or above the window is raised to 0, so (-5, 12) becomes (0, 12). The
        // button messages below pass theirs on unchanged.
        mouse->OnMouseMove(std::max(0, message.m_X), std::max(0, message.m_Y));
        if (state.m_Active)
            mouse->UseDrawnCursor();
        break;
    case InputKind::ButtonDown:
        // The position goes in before the button, so the press belongs to the place it happened
        // and not to that of the last move.
        mouse->OnMouseMove(message.m_X, message.m_Y);
        mouse->SetButtons(mouse->GetHeldButtons() | message.m_Buttons);
        break;
    case InputKind::ButtonUp:
        mouse->OnMouseMove(message.m_X, message.m_Y);
        // Clears only the buttons named in the message; the others stay held.
        mouse->SetButtons(mouse->GetHeldButtons() & ~message.m_Buttons);
        break;
    case InputKind::DoubleClick:
        mouse->OnMouseMove(message.m_X, message.m_Y);
        // The double click is reported first, then the button is marked as held like a plain
        // press, so that its release has something to clear.
        mouse->OnDoubleClick(message.m_Buttons);
        mouse->SetButtons(mouse->GetHeldButtons() | message.m_Buttons);
        break;
    case InputKind::Wheel:
        mouse->OnWheel(message.m_Wheel);
        break;
    default:
        break;
    }
}

void OnActivationChange(MainWindowInputState& state)
{
    // No key stays down or pressed across a change of focus. The pump is
    // running, so the clears must not pump again.
    CKeyboardState* keyboard = GetKeyboardState();
    keyboard->ClearAll(true);
    keyboard->ClearPressedKeys(true);
    keyboard->ClearDownKeys(true);
    // The state already holds the new activity. This runs when the focus is lost, and also when a
    // window still marked as minimised is activated.
    if (!state.IsActiveNow())
        GetMouseState()->StopConfiningCursor();
}

} // namespace

void PlaceMouseAtPointer()
{
    int32_t x = 0;
    int32_t y = 0;
    switch (platform::QueryCursorPosition(x, y)) {
    case platform::PointerPlace::OverWindow:
        // Negative positions are raised to 0 as a move's are.
        GetMouseState()->OnMouseMove(std::max(0, x), std::max(0, y));
        break;
    case platform::PointerPlace::Elsewhere:
        GetMouseState()->UseSystemCursor();
        break;
    // Without an answer from the platform the mouse record and the cursor stay as they were.
    case platform::PointerPlace::Unknown:
        break;
    }
}

void DispatchInputMessage(const InputMessage& message, MainWindowInputState& state)
{
    switch (message.m_Kind) {
    case InputKind::KeyDown:
    case InputKind::KeyUp:
    case InputKind::Character:
    case InputKind::ContextMenu:
        DispatchKeyboard(message);
        break;
    case InputKind::MouseMove:
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
    case InputKind::DoubleClick:
    case InputKind::Wheel:
        DispatchMouse(message, state);
        break;
    case InputKind::Activate:
        // Stored first, because OnActivationChange reads it through IsActiveNow.
        state.m_Active = message.m_Active;
        OnActivationChange(state);
        if (state.m_Active)
            PlaceMouseAtPointer();
        break;
    case InputKind::SetCursor:
        if (message.m_OverClient) {
            PlaceMouseAtPointer();
            GetMouseState()->UpdateSystemCursorVisibility();
        } else {
            GetMouseState()->UseSystemCursor();
        }
        break;
    case InputKind::Minimise:
        // Minimising changes the flag alone; clearing the keys and releasing the cursor is left to
        // an Activate message.
        state.m_Minimised = true;
        break;
    case InputKind::Restore:
        state.m_Minimised = false;
        break;
    case InputKind::Quit:
        // The request is only noted, and nothing here resets it.
        state.m_QuitRequested = true;
        break;
    }
}
