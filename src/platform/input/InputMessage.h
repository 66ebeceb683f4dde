// One input message of the main window, in the shape the engine's pump and
// window procedure were written against: keys carry a virtual key and a key
// code, characters are 8-bit, mouse positions are back-buffer pixels and
// button values are the engine's bits (1 left, 2 right, 4 middle, 8 and 16
// the extra buttons). Every desktop event source makes these, so the pump
// does not know whether SDL or a test script fed it.
#pragma once

#include <cstdint>

namespace platform {

enum class InputKind : uint8_t {
    KeyDown,
    KeyUp,
    // A typed 8-bit character.
    Character,
    // The context-menu key.
    ContextMenu,
    // m_Buttons holds the left, right and middle bits held during the move.
    MouseMove,
    // m_Buttons holds the one button bit of these three.
    ButtonDown,
    ButtonUp,
    DoubleClick,
    Wheel,
    // m_Active: the window gained (true) or lost (false) the focus.
    Activate,
    // m_OverClient: the pointer entered (true) or left (false) the client area.
    SetCursor,
    Minimise,
    Restore,
    Quit,
};

struct InputMessage {
    InputKind m_Kind = InputKind::Quit;
    // Keys: the virtual key (the desktop's layout-dependent key number) and
    // the key code (set-1 scan code, extended keys with bit 8).
    uint32_t m_VirtualKey = 0;
    uint32_t m_KeyCode = 0;
    // Keys and characters: sent as a system key (left Alt held), so the
    // window procedure can tell Alt+Enter from Enter.
    bool m_System = false;
    bool m_Repeat = false;
    uint32_t m_Character = 0;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    uint32_t m_Buttons = 0;
    // Wheel detents, positive away from the user.
    float m_Wheel = 0.0f;
    bool m_Active = false;
    bool m_OverClient = false;
};

// The engine's mouse-button bits.
constexpr uint32_t kMouseLeft = 1;
constexpr uint32_t kMouseRight = 2;
constexpr uint32_t kMouseMiddle = 4;
constexpr uint32_t kMouseExtra1 = 8;
constexpr uint32_t kMouseExtra2 = 16;

} // namespace platform
