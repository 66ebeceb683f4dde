// CFrameEffectExpand grows the shape into a solid outline: the source is
// stamped in "Blit Color" at every whole-pixel offset inside the ellipse of
// radii "Radius".
#pragma once

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "graphics/frames/effects/FrameEffect.h"

class CFrameEffectExpand : public CFrameEffect {
    DECLARE_CLASS_INFO(CFrameEffectExpand)

public:
    CFrameEffectExpand() = default;
    ~CFrameEffectExpand() override;

    // in grown by the radii, widened to whole pixels (shrunk by negative radii).
    CRect& GrowBounds(CRect& out, const CRect& in) const override;
    // Nothing unless both radii are above 0.
    void Apply(CFrame* source, CFrameInterface* target) override;

    CFPoint m_Radius { 2.25f, 2.25f };
    CColor m_BlitColor { 255, 255, 255, 255 };
};
