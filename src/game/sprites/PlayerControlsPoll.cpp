// Polling the player's controls: what is held now, and which controls that
// makes pressed at this tick.
#include "game/sprites/PlayerControls.h"

#include <cmath>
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
    // The controls through one pointer and count: the vector's checked
    // access on every turn of these loops cost more than the loops' work.
    PlayerControl* const controls = m_Controls.data();
    const uint32_t count = uint32_t(m_Controls.size());
    if (count > kAnswersOnStack) {
        answersOnHeap = std::make_unique<bool[]>(count);
        keyActive = answersOnHeap.get();
    }
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t key = controls[i].m_Binding.m_Key;
        if (key == 0)
            continue;
        uint32_t earlier = 0;
        while (earlier < i && controls[earlier].m_Binding.m_Key != key)
            ++earlier;
        keyActive[i] = earlier < i ? keyActive[earlier] : keyboard->IsKeyDownOrPressed(uint32_t(key));
    }

    const uint32_t mouseBits = m_MouseBits;
    for (uint32_t i = 0; i < count; ++i) {
        PlayerControl& control = controls[i];
        const ControlBinding& binding = control.m_Binding;
        bool down = false;
        if (binding.m_Key != 0) {
            const bool blocked
                = control.m_BlockingKey != 0 && keyboard->IsKeyDown(uint32_t(control.m_BlockingKey));
            // A second key of 0 counts as held.
            down = !blocked && keyActive[i] && keyboard->IsKeyDown(uint32_t(binding.m_SecondKey));
        }
        if (binding.m_MouseButtons != 0 && (mouseBits & binding.m_MouseButtons) == binding.m_MouseButtons
            && (mouseBits & control.m_ExtraMouseButtons) == 0)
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
