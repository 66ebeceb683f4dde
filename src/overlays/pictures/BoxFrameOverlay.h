// CBoxFrameOverlay: a filled rectangle inside nested one-pixel outlines.
// Boxes never take the context's transform or opacity.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "overlays/base/FrameOverlay.h"

class CBoxFrameOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CBoxFrameOverlay)

public:
    CBoxFrameOverlay();
    ~CBoxFrameOverlay() override;

    // "Outline Width" outlines from the rectangle's edge inwards, then the
    // fill in what is left. The rectangle is normalised first, so a negative
    // size draws the same box as its positive twin and the rounds stop when
    // it is used up; an outline colour of alpha 0 leaves the whole rectangle
    // to the fill.
    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;

    // "Positon" (sic): stored layouts use that spelling.
    CPoint m_Position { 100, 100 };
    CPoint m_Size { 100, 100 };
    CColor m_FillColor;
    CColor m_OutlineColor;
    int32_t m_OutlineWidth = 1; // pixels
};
