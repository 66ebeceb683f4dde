// CFrameEffectBlit draws the source once, moved by "Offset" and tinted by
// "Blit Color" (a drop shadow); CFrameEffectBlur first blurs it by "Blur
// Size" pixels (a glow).
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "graphics/frames/effects/FrameEffect.h"

class CFrameEffectBlit : public CFrameEffect {
    DECLARE_CLASS_INFO(CFrameEffectBlit)

public:
    CFrameEffectBlit() = default;
    ~CFrameEffectBlit() override;

    // in moved by the offset, widened to whole pixels.
    CRect& GrowBounds(CRect& out, const CRect& in) const override;
    void Apply(CFrame* source, CFrameInterface* target) override;

    CFPoint m_Offset;
    CColor m_BlitColor { 255, 255, 255, 255 };
};

class CFrameEffectBlur : public CFrameEffectBlit {
    DECLARE_CLASS_INFO(CFrameEffectBlur)

public:
    CFrameEffectBlur() = default;
    ~CFrameEffectBlur() override;

    // in grown by the blur size on every side, then moved as the blit's.
    CRect& GrowBounds(CRect& out, const CRect& in) const override;
    // Blurs the source drawn over a copy of the target, then draws that as
    // the blit effect does.
    void Apply(CFrame* source, CFrameInterface* target) override;

    uint32_t m_BlurSize = 2;
};
