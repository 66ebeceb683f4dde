// The one process-wide record of the pointer: position in the main window's
// client pixels, buttons, double clicks, the wheel, and the cursor the engine
// draws itself (an animated sequence) in place of the system's. The message
// pump feeds it; the screen window turns its changes into window events; the
// game polls it, draws the cursor last and reads the pointer as a stick.
#pragma once

#include "foundation/math/Point.h"
#include "foundation/memory/ArrayPOD.h"

#include <cstdint>

class CFrameInterface;
class CSequence;
struct CRect;

// Button bits.
constexpr uint32_t kMouseButtonLeft = 1;
constexpr uint32_t kMouseButtonRight = 2;
constexpr uint32_t kMouseButtonMiddle = 4;
constexpr uint32_t kMouseButtonExtra1 = 8;
constexpr uint32_t kMouseButtonExtra2 = 16;

constexpr uint32_t kMouseEventMove = 0;
constexpr uint32_t kMouseEventButtonDown = 1; // some bit was newly set (others may be released too)
constexpr uint32_t kMouseEventButtonUp = 2;   // bits were released only
constexpr uint32_t kMouseEventDoubleClick = 3;
constexpr uint32_t kMouseEventWheel = 4;

struct MouseEvent {
    uint32_t m_Type;
    int32_t m_X;
    int32_t m_Y;
    float m_WheelTotal;
    uint32_t m_Buttons;
    // Read the member the type names.
    union {
        // Types 1 and 2: the changed bits (old XOR new); type 3: the double-
        // clicked bits; type 0: 0.
        uint32_t m_Bits;
        // Type 4: the wheel delta.
        float m_WheelDelta;
    };
};

class CMouseListener {
public:
    virtual ~CMouseListener() = default;
    virtual void OnMouseEvent(const MouseEvent* event) = 0;
};

class CMouseState {
public:
    CMouseState();
    CMouseState(const CMouseState&) = delete;
    CMouseState& operator=(const CMouseState&) = delete;

    // Feeding, from the message pump; each sends its event only on a change.
    void OnMouseMove(int32_t x, int32_t y);
    // The pump starts each of its passes with this. A press read since the
    // last pass has been seen and is dropped; one nobody read yet is kept.
    void BeginInputPass();
    void SetButtons(uint32_t bits);
    void OnDoubleClick(uint32_t bits);
    void OnWheel(float clicks);
    void NotifyListeners(uint32_t type, uint32_t bits, float delta);

    // Listeners are not owned; remove one before deleting it.
    void AddListener(CMouseListener* listener);
    void RemoveListener(CMouseListener* listener);

    void GetPosition(int32_t& x, int32_t& y) const;
    void GetPositionF(CFPoint& out) const;
    CPoint GetPositionPoint() const;
    // Moves the system pointer too; sends no event.
    void SetPosition(int32_t x, int32_t y);
    // What readers see: the buttons held, and those pressed in this pass
    // though already released (a quick click or tap), so a press and its
    // release between two polls still count; the next pass sees the release.
    uint32_t GetButtons() const;
    // The buttons held this moment, as the last message left them.
    uint32_t GetHeldButtons() const { return m_Buttons; }
    // True, and the mark taken, when a button was pressed twice in this pass
    // (both clicks of a double click came between two polls).
    bool TakeSecondPress(uint32_t bits);
    // True, and the bits taken, when any of them was double-clicked.
    bool TakeDoubleClick(uint32_t bits);
    // Whole wheel clicks toward zero; the fraction stays for later.
    int32_t TakeWheelClicks();
    // Drops what the wheel gathered, fraction and all, so a fresh start is
    // not a part-click ahead or behind.
    void ClearWheel() { m_Wheel = 0.0f; }

    // The drawn cursor. The sequence is not owned; returns the previous one.
    CSequence* SetCursorSequence(CSequence* sequence, bool loop, bool reverse, bool clockDriven);
    CSequence* GetCursorSequence() const { return m_pCursorSequence; }
    float GetCursorAnimationPosition() const { return m_AnimationPosition; }
    void AdvanceCursorAnimation(float seconds);
    void DrawCursor(CFrameInterface* target);
    // The drawn cursor's rectangle on the screen; false when none is shown.
    bool GetCursorRect(CRect& out);

    // Visibility of the drawn cursor; each returns the previous visibility.
    bool ShowCursor();
    bool HideCursor();
    bool SetCursorVisible(bool visible);
    bool IsCursorVisible() const { return m_Visible; }

    // The system cursor against the drawn one.
    void UpdateSystemCursorVisibility();
    void UseSystemCursor();
    void UseDrawnCursor();
    bool IsSystemCursorMode() const { return m_SystemCursorMode; }
    void StopConfiningCursor();

    // The pointer read as an analog stick around centre: a vector of length
    // 0 at the dead-zone edge to 1 at deadZone + range, where the pointer is
    // held. angle (may be null) in [0, 2 pi).
    void GetJoystickVector(CFPoint& vector, float* angle, CPoint centre, uint32_t deadZone, uint32_t range);

private:
    int32_t CurrentCursorFrameIndex() const;
    void DropSeenPresses();

    CSequence* m_pCursorSequence = nullptr;
    float m_AnimationPosition = 0.0f;
    bool m_SystemCursorMode = false;
    bool m_Visible = false;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    uint32_t m_Buttons = 0;
    // Presses of this pass, and those of them pressed again in it; the
    // presses a reader has seen go at the next pass.
    uint32_t m_PassPresses = 0;
    uint32_t m_PassSecondPresses = 0;
    mutable uint32_t m_SeenPresses = 0;
    uint32_t m_DoubleClicks = 0;
    float m_Wheel = 0.0f;
    bool m_Loop = true;
    bool m_Reverse = false;
    bool m_ClockDriven = false;
    CArrayPOD<CMouseListener*> m_Listeners;
};

// The singleton, built on first use (which hides the system cursor: the
// drawn cursor is the default).
CMouseState* GetMouseState();
