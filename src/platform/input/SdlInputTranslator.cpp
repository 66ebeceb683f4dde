/*
 * Converts SDL events into the engine's messages, appending zero or more to the caller's list for
 * each event. Key events also record the modifiers, which the text path reads later, so events
 * must be translated in the order SDL delivers them. Characters have two sources: some come
 * straight from a key press, the others from SDL's text input. Pointer positions are mapped
 * through the geometry of the window named in the event.
 */
#include "platform/input/SdlInputTranslator.h"

#include "platform/input/KeyCodes.h"
#include "platform/input/PointerMapping.h"
#include "platform/input/VirtualKeys.h"

#include <SDL2/SDL_events.h>

#include <string>

namespace platform {

namespace {

void MapToFrame(uint32_t windowId, int32_t& x, int32_t& y)
{
    // If SDL no longer knows the window id, the position stays in window pixels.
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        MapWindowToFrame(GetWindowPointerGeometry(window), x, y);
}

InputMessage MessageOf(InputKind kind)
{
    InputMessage message;
    message.m_Kind = kind;
    return message;
}

// With NumLock off the keypad digits and point are the navigation keys.
uint32_t VirtualKeyOfEvent(const SDL_Keysym& key, const KeyModifiers& modifiers)
{
    // A 0 means the key has no navigation meaning, and the ordinary lookup by scancode and symbol
    // takes over.
    const uint32_t navigation = modifiers.m_NumLock ? 0 : KeypadNavigationKeyOf(key.scancode);
    return navigation ? navigation : VirtualKeyOf(key.scancode, key.sym);
}

InputMessage CharacterMessage(uint32_t character, bool system)
{
    InputMessage message = MessageOf(InputKind::Character);
    message.m_Character = character;
    message.m_System = system;
    return message;
}

} // namespace

// The numberings differ: SDL's right button is 3 and the engine's bit for it is 2. A button
// without an engine bit gives 0, which TranslateButton drops.
uint32_t MouseBitOfSdlButton(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_X1: return kMouseExtra1;
    case SDL_BUTTON_X2: return kMouseExtra2;
    default: return 0;
    }
}

void SdlInputTranslator::Translate(const SDL_Event& event, std::vector<InputMessage>& out)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        TranslateKeyDown(event, out);
        break;
    case SDL_KEYUP: {
        const SDL_Keysym& key = event.key.keysym;
        m_LastModifiers = ModifiersOfSdl(key.mod);
        InputMessage message = MessageOf(InputKind::KeyUp);
        message.m_KeyCode = KeyCodeOfScancode(key.scancode);
        message.m_VirtualKey = VirtualKeyOfEvent(key, m_LastModifiers);
        // Left Alt with Ctrl is not a system key, here or on the key press.
        message.m_System = m_LastModifiers.m_LeftAlt && !m_LastModifiers.Ctrl();
        out.push_back(message);
        break;
    }
    case SDL_TEXTINPUT:
        TranslateText(event, out);
        break;
    case SDL_MOUSEMOTION: {
        InputMessage message = MessageOf(InputKind::MouseMove);
        message.m_X = event.motion.x;
        message.m_Y = event.motion.y;
        MapToFrame(event.motion.windowID, message.m_X, message.m_Y);
        // SDL's mask cannot be copied as it is, because its right button is 4 and its middle is 2,
        // the reverse of the engine's bits.
        const uint32_t state = event.motion.state;
        message.m_Buttons = ((state & SDL_BUTTON_LMASK) ? kMouseLeft : 0)
            | ((state & SDL_BUTTON_RMASK) ? kMouseRight : 0) | ((state & SDL_BUTTON_MMASK) ? kMouseMiddle : 0);
        out.push_back(message);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        TranslateButton(event, out);
        break;
    case SDL_MOUSEWHEEL: {
        // Events pushed without the precise amount still carry whole detents.
        float detents = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : float(event.wheel.y);
        // SDL marks the direction as flipped when the amounts have the opposite sign; negating
        // restores positive as away from the user.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            detents = -detents;
        // A purely horizontal scroll has no vertical amount and sends nothing.
        if (detents != 0.0f) {
            InputMessage message = MessageOf(InputKind::Wheel);
            message.m_Wheel = detents;
            out.push_back(message);
        }
        break;
    }
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event, out);
        break;
    case SDL_QUIT:
        out.push_back(MessageOf(InputKind::Quit));
        break;
    default:
        break;
    }
}

// Appends up to three messages for one press, with the KeyDown first so that the key is seen
// before the menu request or character it causes. A held key comes through here again for each
// repeat and repeats those messages too.
void SdlInputTranslator::TranslateKeyDown(const SDL_Event& event, std::vector<InputMessage>& out)
{
    const SDL_Keysym& key = event.key.keysym;
    const KeyModifiers modifiers = ModifiersOfSdl(key.mod);
    m_LastModifiers = modifiers;

    InputMessage message = MessageOf(InputKind::KeyDown);
    message.m_KeyCode = KeyCodeOfScancode(key.scancode);
    message.m_VirtualKey = VirtualKeyOfEvent(key, modifiers);
    // F10 is the menu key of the desktop and always arrives as a system key.
    message.m_System = (modifiers.m_LeftAlt && !modifiers.Ctrl()) || message.m_VirtualKey == VirtualKeyOfFunctionKey(10);
    message.m_Repeat = event.key.repeat != 0;
    out.push_back(message);

    if (key.scancode == SDL_SCANCODE_APPLICATION)
        out.push_back(MessageOf(InputKind::ContextMenu));
    const TypedCharacter typed = CharacterOfKey(key.scancode, key.sym, modifiers);
    // Character 0 means that the key itself types nothing.
    if (typed.m_Character != 0)
        out.push_back(CharacterMessage(typed.m_Character, typed.m_System));
}

void SdlInputTranslator::TranslateText(const SDL_Event& event, std::vector<InputMessage>& out)
{
    // SDL's text events carry no modifiers, so the state left by the latest key event decides.
    if (IgnoresTypedText(m_LastModifiers))
        return;
    std::string latin1;
    // The size passed is that of the whole event buffer, not the length of the text.
    AppendLatin1OfUtf8(event.text.text, sizeof(event.text.text), latin1);
    // One message goes out per Latin-1 byte. The cast matters where char is signed: 0xE9 has to
    // arrive as 233, not sign-extended to 0xFFFFFFE9.
    for (char c : latin1)
        out.push_back(CharacterMessage(uint8_t(c), false));
}

void SdlInputTranslator::TranslateButton(const SDL_Event& event, std::vector<InputMessage>& out)
{
    const SDL_MouseButtonEvent& button = event.button;
    const uint32_t bit = MouseBitOfSdlButton(button.button);
    // An unmapped button must send nothing: a message with no bit set could not say which button
    // changed.
    if (bit == 0)
        return;
    InputKind kind = InputKind::ButtonUp;
    if (button.type == SDL_MOUSEBUTTONDOWN)
        // The desktop alternates a press and a double click: the second,
        // fourth, ... click of a series is the double click.
        kind = (button.clicks != 0 && button.clicks % 2 == 0) ? InputKind::DoubleClick : InputKind::ButtonDown;
    InputMessage message = MessageOf(kind);
    message.m_Buttons = bit;
    message.m_X = button.x;
    message.m_Y = button.y;
    // The position is mapped after being copied, since MapToFrame works in place and the event is
    // const.
    MapToFrame(button.windowID, message.m_X, message.m_Y);
    out.push_back(message);
}

void SdlInputTranslator::TranslateWindowEvent(const SDL_Event& event, std::vector<InputMessage>& out)
{
    // A fresh message has the kind Quit, so each case has to set its own kind, and the default
    // must return before the push; otherwise an unhandled window event, such as a move, would ask
    // the engine to quit.
    InputMessage message;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        message.m_Kind = InputKind::Activate;
        message.m_Active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case SDL_WINDOWEVENT_ENTER:
    case SDL_WINDOWEVENT_LEAVE:
        message.m_Kind = InputKind::SetCursor;
        message.m_OverClient = event.window.event == SDL_WINDOWEVENT_ENTER;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        message.m_Kind = InputKind::Minimise;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        message.m_Kind = InputKind::Restore;
        break;
    default:
        return;
    }
    out.push_back(message);
}

} // namespace platform
