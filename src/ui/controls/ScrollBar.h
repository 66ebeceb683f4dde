// CJScrollBar: a float value between a minimum and a maximum, shown as a
// thumb on a track between two arrow buttons. Bound to a window, it scrolls
// that window; every scrolled window gets its bars from the window tree
// (UpdateScrollBars), and editors make their own. A changed value is
// announced to the parent with NotifyParent(kCommandChanged).
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CFrameInterface;

class CJScrollBar : public CJWindow {
public:
    // The parts of the bar, as HitPart answers them.
    enum Part : int32_t {
        kPartNone = 0,
        kPartThumb = 1,
        kPartFirstArrow = 2,
        kPartSecondArrow = 3,
        kPartTrackBefore = 4,
        kPartTrackAfter = 5,
    };
    static constexpr int32_t kHorizontal = 0;
    static constexpr int32_t kVertical = 1;
    // A thumb is never shorter than this.
    static constexpr int32_t kMinimumThumbLength = 9;

    // 15 x 415 when vertical, 415 x 15 otherwise; range 0..1000, value 0,
    // line step 1, page step 10.
    CJScrollBar(CJWindow* themeSpecifier, int32_t orientation);

    virtual void DrawTrack(CFrameInterface* frame, const CRect& rect);
    virtual void DrawFirstArrow(CFrameInterface* frame, const CRect& rect, const CJString& glyph, bool raised);
    virtual void DrawSecondArrow(CFrameInterface* frame, const CRect& rect, const CJString& glyph, bool raised);
    virtual void DrawThumb(CFrameInterface* frame, const CRect& rect);
    // The track, arrow and thumb rectangles from the bar's size.
    virtual void Layout();
    // The thumb's length and place from the range and the value.
    virtual void UpdateThumb();

    // Stores the range, updates the thumb and clamps the value into it
    // (without notifying).
    void SetRange(float minimum, float maximum);
    // Nothing when v is the value; otherwise the value is v clamped into the
    // range and, unless silent, the parent hears of it and a bound window
    // scrolls to it.
    void SetValue(float value, bool silent);
    float GetValue() const { return m_Value; }
    float GetMinimum() const { return m_Minimum; }
    float GetMaximum() const { return m_Maximum; }
    void SetLineStep(float step) { m_LineStep = step; }
    float GetLineStep() const { return m_LineStep; }
    void SetPageStep(float step) { m_PageStep = step; }
    float GetPageStep() const { return m_PageStep; }
    // 0 when the range is 0: the thumb then fills the track and cannot move.
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }

    // The window whose scroll offset the bar drives; not owned, forgotten
    // when that window is deleted.
    void SetBoundWindow(CJWindow* window) { m_BoundWindow = window; }
    CJWindow* GetBoundWindow() const { return m_BoundWindow.Get(); }
    // Range, value and steps from the window's scroll record and size.
    void UpdateFromWindow(CJWindow* window);
    // Cuts the bar (its screen rectangle moved by -origin) off the edge of
    // rect it lies on; true when rect changed.
    bool ExcludeFromRect(CRect& rect, const CPoint& origin) const;

    // A point in the bar's content coordinates.
    int32_t HitPart(const CPoint& point) const;
    bool IsVertical() const { return m_Orientation == kVertical; }
    int32_t GetPressedPart() const { return m_PressedPart; }
    const CRect& GetTrackRect() const { return m_TrackRect; }
    const CRect& GetFirstArrowRect() const { return m_FirstArrowRect; }
    const CRect& GetSecondArrowRect() const { return m_SecondArrowRect; }
    const CRect& GetThumbRect() const { return m_ThumbRect; }

    void Draw(CFrameInterface* frame) override;
    // Lays the parts out again; a bar bound to its parent keeps to the
    // parent's client edge.
    void SetRect(const CRect& rect) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseUp(uint32_t button, const CPoint& point) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    void OnMouseCaptureReleased(const CPoint& point, uint32_t buttons) override;
    void OnMouseCaptureCancelled(uint32_t buttons) override;
    bool OnMouseWheel(int32_t delta, const CPoint& point) override;
    CSequence* GetCursor(const CPoint& point) override;

protected:
    // One part: filled with the background (unless transparent) when sunken,
    // bevelled, and the glyph (may be empty) centred 2 pixels below its top.
    void DrawBox(CFrameInterface* frame, const CRect& rect, const CJString& glyph, bool raised);

private:
    // Where the bar sits when its bound window is its parent.
    void KeepOnParentsClientEdge();
    bool IsPlacedByWindowTree() const;

    CRect m_TrackRect;
    CRect m_FirstArrowRect;
    CRect m_SecondArrowRect;
    CRect m_ThumbRect;
    int32_t m_Orientation = kVertical;
    float m_Minimum = 0.0f;
    float m_Maximum = 1000.0f;
    float m_Value = 0.0f;
    float m_LineStep = 1.0f;
    float m_PageStep = 10.0f;
    float m_PixelsPerUnit = 0.0f;
    int32_t m_PressedPart = kPartNone;
    CJWindowWeakPointer m_BoundWindow;
};
