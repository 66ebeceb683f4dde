// One named game control of a player (fire, thrust, ...): what it is bound
// to, how holding it turns into presses, and the state the polls keep.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

// The wheel counts as two extra mouse buttons in a binding.
constexpr uint32_t kMouseWheelDownBit = 32; // negative clicks, toward the player
constexpr uint32_t kMouseWheelUpBit = 64; // positive clicks, away from the player

// What a control is bound to; the form the settings file stores.
struct ControlBinding {
    // Key code (scan code, extended keys with bit 8); 0 = none.
    int32_t m_Key = 0;
    // A key that must be held as well; 0 = none.
    int32_t m_SecondKey = 0;
    // Joystick buttons; kept and loaded, though no joystick is read.
    uint32_t m_JoystickButtons = 0;
    // Mouse button bits plus the two wheel bits.
    uint32_t m_MouseButtons = 0;

    bool IsEmpty() const
    {
        return m_Key == 0 && m_SecondKey == 0 && m_JoystickButtons == 0 && m_MouseButtons == 0;
    }
    bool operator==(const ControlBinding&) const = default;
};

// How holding a control produces presses.
enum class RepeatMode : int32_t {
    // A press at once, then one every hold interval while held.
    Repeat = 0,
    // One press per push.
    Once = 1,
    // Pressed on every poll while held; no tap interval.
    Continuous = 2,
};

struct PlayerControl {
    ControlBinding m_Binding;
    RepeatMode m_RepeatMode = RepeatMode::Repeat;
    // Milliseconds between repeats while held (Repeat only).
    uint32_t m_HoldInterval = 0;
    // Milliseconds after a press during which a new push is refused.
    uint32_t m_TapInterval = 0;
    uint8_t m_Flag = 0;
    // The settings key is the name, a blank and the group.
    CJString m_Group;
    CJString m_Name;

    // --- derived from the bindings of all controls ------------------------------------------------
    // Buttons of other controls whose sets overlap this one's: while any of
    // them is down too, the other (larger) chord is meant, not this control.
    uint32_t m_ExtraJoystickButtons = 0;
    uint32_t m_ExtraMouseButtons = 0;
    // The second key of another control on the same key: while it is held
    // that control is meant and this one's key does not count.
    int32_t m_BlockingKey = 0;

    // --- poll state ------------------------------------------------------------------------------
    // Kept as the tick of the last accepted press and of the last press or
    // repeat, compared by elapsed time, so that the tick's 32-bit wrap does
    // not leave a control dead or repeating.
    uint32_t m_LastPressTick = 0;
    uint32_t m_RepeatFromTick = 0;
    // A press was ever accepted (the tap interval applies).
    bool m_bTapTimed = false;
    // Held since an accepted press (the hold interval applies).
    bool m_bRepeatTimed = false;
    bool m_bDown = false;
    bool m_bWasDown = false;
    bool m_bPressed = false;
};
