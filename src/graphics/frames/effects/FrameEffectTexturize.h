// CFrameEffectTexturize: the source's shape filled with a frame of the frame
// library ("Texture Frame Index"), laid out by its "Policy" and multiplied
// by the source, then drawn in "Blit Color".
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "graphics/frames/effects/FrameEffect.h"
#include "graphics/frames/effects/TextureMapPolicy.h"
#include "objects/reflection/OwnedObjectPointer.h"

class CFrameEffectTexturize : public CFrameEffect {
    DECLARE_CLASS_INFO(CFrameEffectTexturize)

public:
    // With its defaults: texture 0 stretched over the target.
    CFrameEffectTexturize();
    ~CFrameEffectTexturize() override;

    // in unchanged.
    CRect& GrowBounds(CRect& out, const CRect& in) const override;
    // Nothing for a source without visible pixels, without a policy or when
    // the library has no texture to give.
    void Apply(CFrame* source, CFrameInterface* target) override;

    // Over the overlap of the two frames' rectangles, each channel of frame
    // becomes (factor channel x channel + 255) >> 8. Both must be plain
    // 32-bit frames; anything else is left as it is.
    virtual void MultiplyInto(CFrameInterface* factor, CFrameInterface* frame);

    uint32_t m_TextureFrameIndex = 0;
    COwnedObjectPointer<CFrameEffectTextureMapPolicy> m_pPolicy;
    CColor m_BlitColor { 255, 255, 255, 255 };
};
