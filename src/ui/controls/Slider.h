// CJSlider: an integer position on a horizontal track, moved by dragging
// its thumb, by Home/Left/Right/End and by the wheel. A changed value is
// announced to the parent with NotifyParent(kCommandChanged). The owner may
// dim a slider: it is then drawn like a disabled one but still takes input
// (the sound options dim a muted channel's slider).
#pragma once

#include <cstdint>

#include "foundation/math/Rect.h"
#include "ui/windows/JWindow.h"

class CFrameInterface;

class CJSlider : public CJWindow {
public:
    // count: the number of positions (values 0..count - 1). A page step of
    // 0 becomes (count + 10) / 20, at least 1.
    CJSlider(CJWindow* themeSpecifier, uint32_t count, uint32_t pageStep);

    // Answers the previous value; a changed value notifies the parent
    // unless silent. The value is kept within 0..count - 1.
    virtual uint32_t SetValue(uint32_t value, bool silent);
    virtual uint32_t GetValue() const { return m_Value; }

    // The images are not owned; null draws the bevelled look.
    void SetTrackImage(CFrameInterface* image);
    void SetThumbImage(CFrameInterface* image);
    // The track image's size (the current size without one), at least as
    // tall as the thumb image.
    void FitToImages();
    CFrameInterface* GetTrackImage() const { return m_pTrackImage; }
    CFrameInterface* GetThumbImage() const { return m_pThumbImage; }

    void SetDimmed(bool dimmed) { m_bDimmed = dimmed; }
    bool IsDimmed() const { return m_bDimmed; }
    uint32_t GetCount() const { return m_Count; }
    uint32_t GetPageStep() const { return m_PageStep; }
    // Pixels of the thumb's left edge from the slider's left.
    int32_t GetThumbOffset() const;
    // In the slider's own coordinates, text height + 1 wide.
    CRect GetThumbRect() const;
    // The bevelled track: the slider less its top and bottom bands.
    CRect GetTrackRect() const;

    void Draw(CFrameInterface* frame) override;
    void DrawFocusFrame(CFrameInterface* frame, const CColor& color) override;
    // The dimmed flag: the title and the bevels are drawn faded while it is set.
    bool IsTracking() override { return m_bDimmed; }
    bool OnKeyDown(uint32_t key) override;
    bool OnMouseWheel(int32_t delta, const CPoint& point) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    CSequence* GetCursor(const CPoint& point) override;

private:
    void DrawTrack(CFrameInterface* frame);
    void DrawThumb(CFrameInterface* frame);
    // The value under a pointer at screen x; the current value when the
    // thumb has no room to travel.
    uint32_t ValueAtScreenX(int32_t x) const;
    int32_t GetThumbWidth() const;

    bool m_bDimmed = false;
    uint32_t m_Value = 0;
    uint32_t m_Count = 0;
    uint32_t m_PageStep = 1;
    CFrameInterface* m_pTrackImage = nullptr;
    CFrameInterface* m_pThumbImage = nullptr;
};
