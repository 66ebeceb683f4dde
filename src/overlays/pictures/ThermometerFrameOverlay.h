// CThermometerFrameOverlay: a bar that shows a value against a range by
// clipping its fill sequence, over an optional background sequence. Value
// and range are texts, so a layout takes them from the caller's
// substitutions ("%s[Value]" of "%s[MaxValue]"). Bars never take the
// context's transform or opacity; while editing they sweep once a second.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "overlays/base/FrameOverlay.h"

class CThermometerFrameOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CThermometerFrameOverlay)

public:
    CThermometerFrameOverlay() = default;
    ~CThermometerFrameOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;

    // How full the bar is drawn, 0 to 1: the substituted value over the
    // substituted range (0 for a range not above 0), or, while editing, the
    // part of the current second that has passed.
    float GetFraction(const CFrameOverlayDrawContext& context) const;

    // Sets the stored tool tip and remakes its translation.
    void SetToolTip(const CJString& text);

    CJString m_Value { "%s[Value]" };
    CJString m_Range { "%s[MaxValue]" };
    uint32_t m_BackgroundSequence = 0; // index into the sequence library; 0 = none
    uint32_t m_FillSequence = 0; // index into the sequence library
    // "Positon" (sic): stored layouts use that spelling.
    CPoint m_Position;
    bool m_bVertical = false; // fills from the bottom up
    // The stored text and its translation (a localised property). Kept for
    // stored layouts and the editors; the bar shows no tool tip.
    CJString m_ToolTip[2];
};

// A text read as a bar's number: only "0123456789." kept, then read as a
// decimal; a result that is not finite counts as 0.
float ReadBarNumber(const CJString& text);
