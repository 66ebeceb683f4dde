// The faded look of a disabled control: the two blit types glyphs, images
// and shadows draw with get opacities 0.4 and 0.6, and each gets its own
// earlier opacity back however the drawing ends (the blit types are shared).
#pragma once

#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitTrans.h"

class DimmedBlitTypes {
public:
    explicit DimmedBlitTypes(bool dimmed)
        : m_bDimmed(dimmed)
    {
        if (!dimmed)
            return;
        m_MaskOpacity = CBlitTrans::GetInstance().GetOpacity();
        m_BiasOpacity = CBlitBlackBias::GetInstance().GetOpacity();
        CBlitTrans::GetInstance().SetOpacity(0.4f);
        CBlitBlackBias::GetInstance().SetOpacity(0.6f);
    }
    ~DimmedBlitTypes()
    {
        if (!m_bDimmed)
            return;
        CBlitTrans::GetInstance().SetOpacity(m_MaskOpacity);
        CBlitBlackBias::GetInstance().SetOpacity(m_BiasOpacity);
    }
    DimmedBlitTypes(const DimmedBlitTypes&) = delete;
    DimmedBlitTypes& operator=(const DimmedBlitTypes&) = delete;

private:
    bool m_bDimmed;
    float m_MaskOpacity = 1.0f;
    float m_BiasOpacity = 1.0f;
};
