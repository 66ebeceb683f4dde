// Polling the player's controls: what is held now, and which controls that
// makes pressed at this tick.
#include "game/sprites/PlayerControls.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/Clock.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

void CPlayerControls::Poll(bool updateStick, bool ignoreMouse)
{
    if (!m_bPollingEnabled)
        return;
    const uint32_t tick = platform::GetTickCount32();
    for (PlayerControl& control : m_Controls)
        control.m_bWasDown = control.m_bDown;
    if (!m_bPollingFrozen) {
        ReadDownSet(ignoreMouse);
        if (updateStick)
            UpdateMouseStick();
    }
    DerivePresses(tick);
}

void CPlayerControls::ReadDownSet(bool ignoreMouse)
{
    m_MouseBits = 0;
    if (!ignoreMouse && m_bMouseSteering) {
        CMouseState* mouse = GetMouseState();
        m_MouseBits = mouse->GetButtons();
        const int32_t clicks = mouse->TakeWheelClicks();
        if (clicks < 0)
            m_MouseBits |= kMouseWheelDownBit;
        else if (clicks > 0)
            m_MouseBits |= kMouseWheelUpBit;
    }

    CKeyboardState* keyboard = GetKeyboardState();
    // Reading a key's press clears its mark, so a key shared by two controls
    // (plain and with a modifier) is read once and the answer shared. The
    // answers of a usual set sit on the stack: this runs on every update.
    constexpr size_t kAnswersOnStack = 64;
    bool answersOnStack[kAnswersOnStack] = {};
    std::unique_ptr<bool[]> answersOnHeap;
    bool* keyActive = answersOnStack;
    if (m_Controls.size() > kAnswersOnStack) {
        answersOnHeap = std::make_unique<bool[]>(m_Controls.size());
        keyActive = answersOnHeap.get();
    }
    // The first control of each scan code (extended codes have bit 8) is
    // found in a table rather than by a search of the controls before it;
    // a key outside the table is searched for as before.
    constexpr int32_t kTableKeys = 512;
    uint16_t firstOfKey[kTableKeys];  // the control's index + 1, or 0
    std::memset(firstOfKey, 0, sizeof firstOfKey);
    const bool tableFits = m_Controls.size() < 0xFFFF;
    for (uint32_t i = 0; i < m_Controls.size(); ++i) {
        const int32_t key = m_Controls[i].m_Binding.m_Key;
        if (key == 0)
            continue;
        uint32_t earlier = 0;
        if (tableFits && key > 0 && key < kTableKeys) {
            uint16_t& first = firstOfKey[key];
            if (first == 0)
                first = uint16_t(i + 1);
            earlier = first - 1u;
        } else {
            while (earlier < i && m_Controls[earlier].m_Binding.m_Key != key)
                ++earlier;
        }
        keyActive[i] = earlier < i ? keyActive[earlier] : keyboard->IsKeyDownOrPressed(uint32_t(key));
    }

    for (uint32_t i = 0; i < m_Controls.size(); ++i) {
        PlayerControl& control = m_Controls[i];
        const ControlBinding& binding = control.m_Binding;
        bool down = false;
        if (binding.m_Key != 0) {
            const bool blocked
                = control.m_BlockingKey != 0 && keyboard->IsKeyDown(uint32_t(control.m_BlockingKey));
            // A second key of 0 counts as held.
            down = !blocked && keyActive[i] && keyboard->IsKeyDown(uint32_t(binding.m_SecondKey));
        }
        if (binding.m_MouseButtons != 0 && (m_MouseBits & binding.m_MouseButtons) == binding.m_MouseButtons
            && (m_MouseBits & control.m_ExtraMouseButtons) == 0)
            down = true;
        control.m_bDown = down;
    }
    // Without the pump: a key arriving now would lose its press before any
    // poll saw it; it waits for the main loop's pump instead.
    keyboard->ClearPressedKeys(true);
}

void CPlayerControls::DerivePresses(uint32_t tick)
{
    for (PlayerControl& control : m_Controls) {
        control.m_bPressed = false;
        if (!control.m_bDown) {
            control.m_bRepeatTimed = false;
            continue;
        }
        if (!control.m_bWasDown) {
            // Elapsed times in 32-bit arithmetic stay right across the
            // tick's wrap.
            const bool tooSoon = control.m_RepeatMode != RepeatMode::Continuous && control.m_bTapTimed
                && tick - control.m_LastPressTick <= control.m_TapInterval;
            if (tooSoon)
                continue;
            control.m_bPressed = true;
            control.m_LastPressTick = tick;
            control.m_RepeatFromTick = tick;
            control.m_bTapTimed = true;
            control.m_bRepeatTimed = true;
            continue;
        }
        switch (control.m_RepeatMode) {
        case RepeatMode::Repeat:
            if (control.m_bRepeatTimed && tick - control.m_RepeatFromTick > control.m_HoldInterval) {
                control.m_bPressed = true;
                control.m_RepeatFromTick = tick;
            }
            break;
        case RepeatMode::Once:
            break;
        case RepeatMode::Continuous:
            control.m_bPressed = true;
            break;
        }
    }
}

void CPlayerControls::UpdateMouseStick()
{
    if (!m_bMouseSteering)
        return;
    int32_t x = 0;
    int32_t y = 0;
    GetMouseState()->GetPosition(x, y);
    CFPoint stick { (float(x) - kStickCentreX) / kStickRange, (float(y) - kStickCentreY) / kStickRange };
    bool limited = false;
    if (m_bLimitStickToCircle && stick.x * stick.x + stick.y * stick.y > 1.0f) {
        stick.Normalize();
        limited = true;
    }
    for (float* component : { &stick.x, &stick.y }) {
        if (*component < -1.0f || *component > 1.0f) {
            *component = *component < 0.0f ? -1.0f : 1.0f;
            limited = true;
        }
    }
    m_Stick = stick;
    // The pointer stays on the rim, so pulling back answers at once.
    if (limited)
        GetMouseState()->SetPosition(int32_t(std::lround(stick.x * kStickRange + kStickCentreX)),
            int32_t(std::lround(stick.y * kStickRange + kStickCentreY)));
}
