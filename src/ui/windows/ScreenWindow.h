// CScreenWindow: the root of a window tree drawn onto one frame (normally
// the screen frame). Once per update it turns the keyboard and mouse records
// into window events: pointer moves, wheel, double clicks, presses with
// auto-repeat, releases and typed keys. It owns the hint box controls show
// under the pointer, picks the mouse cursor and maps the clipboard keys.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CFont;
class CFrameInterface;
class COffsetClippedProxyFrame;

class CScreenWindow : public CJWindow {
public:
    static constexpr uint32_t kButtonCount = 5;
    // Gap between wrapped hint lines, and the drop below the pointer when no
    // cursor image is drawn.
    static constexpr int32_t kHintLineGap = 5;
    static constexpr int32_t kDefaultCursorHeight = 20;

    // A given font becomes the toolkit's default font.
    CScreenWindow(CFrameInterface* frame, CFont* defaultFont);
    ~CScreenWindow() override;

    void FitToFrame(CFrameInterface* frame);
    // The frame the window draws onto.
    CFrameInterface* GetFrame() const { return m_pFrame; }
    void Update(float seconds) override;
    void Draw(CFrameInterface* frame) override;
    virtual void DrawToScreen();
    bool OnKeyDown(uint32_t key) override;
    bool IsScreenWindow() const override { return true; }
    // The screen window never grows to fit its children.
    void ExpandToFitChild(CJWindow*, int32_t) override { }
    bool UpdateHint(const CPoint& point) override;

    void StartMouseRepeat(CJWindow* window, uint32_t delayMs, uint32_t intervalMs);
    bool IsMouseRepeat() const;
    void StampInputTime();
    uint32_t GetLastInputTime() const { return m_LastInputTime; }
    // The hint box grown by 1 pixel; false without a hint.
    bool GetHintRect(CRect& out) const;
    void LayoutHintBox(uint32_t kind, CJWindow* source, int32_t highlightIndex, const CJString& text,
        int32_t x, int32_t y, int32_t highlightLength);
    void ClearHint();
    const CJString& GetHintText() const { return m_HintText; }
    const CJString& GetWrappedHintText() const { return m_WrappedHintText; }
    bool IsHintHighlightOn() const { return m_bHintHighlightOn; }
    void UpdateMouseCursor();
    void DispatchMouseMove();

    // Input off: the whole update is skipped, deferred closes included.
    void SetInputOn(bool on) { m_bInputOn = on; }
    bool IsInputOn() const { return m_bInputOn; }
    void SetMouseOn(bool on) { m_bMouseOn = on; }
    // A window that shows hints as its title in place of the box; by
    // default only hints of kind 0 go there.
    void SetStatusWindow(CJWindow* window, bool takesAllHints);
    CJWindow* GetStatusWindow() const { return m_StatusWindow.Get(); }
    COffsetClippedProxyFrame* GetDrawingProxy() const { return m_pProxy; }

protected:
    void RedispatchPointer() override { DispatchMouseMove(); }
    void RequestAutoRepeat(CJWindow* window, uint32_t delayMs, uint32_t intervalMs) override
    {
        StartMouseRepeat(window, delayMs, intervalMs);
    }
    bool IsRepeatRunning() override { return IsMouseRepeat(); }
    void PresentHint(CJWindow* source, uint32_t kind, int32_t highlightIndex, const CJString& text, int32_t x,
        int32_t y, int32_t highlightLength) override
    {
        LayoutHintBox(kind, source, highlightIndex, text, x, y, highlightLength);
    }

private:
    // The repeat window is held weakly: a control may be deleted while its
    // button is still held.
    struct ButtonRepeat {
        CJWindowWeakPointer m_Window;
        uint32_t m_NextTime = 0;
        uint32_t m_Interval = 0;
        bool m_bIsRepeat = false;

        void Clear()
        {
            m_Window = nullptr;
            m_NextTime = 0;
            m_Interval = 0;
            m_bIsRepeat = false;
        }
    };

    void DispatchMouse(uint32_t now);
    void DispatchKeys(uint32_t now);
    bool HandleClipboardKey(uint32_t key);
    void SetCursorFrom(CSequence* cursor);
    void DrawHint(CFrameInterface* frame);

    COffsetClippedProxyFrame* m_pProxy = nullptr;
    CFrameInterface* m_pFrame = nullptr;
    bool m_bInputOn = true;
    uint32_t m_LastInputTime = 0;
    bool m_bSavedCursorVisible = false;
    bool m_bMouseOn = true;
    CFont* m_pHintFont = nullptr;
    CColor m_HintFillColor;
    CColor m_HintFrameColor;
    CJString m_HintText;
    CJString m_WrappedHintText;
    CRect m_HintBox;
    bool m_bHintHighlightOn = false;
    int32_t m_HighlightOffset = 0;
    int32_t m_HighlightFrom = 0;
    int32_t m_HighlightTo = 0;
    CJWindowWeakPointer m_StatusWindow;
    bool m_bStatusTakesAllHints = false;
    CPoint m_LastPointer;
    ButtonRepeat m_Repeats[kButtonCount];
    uint32_t m_CurrentButton = 0;
};

// The first screen window built, until it is destroyed; null when none.
CScreenWindow* GetMainScreenWindow();
