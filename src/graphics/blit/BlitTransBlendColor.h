// The two tinting variants of the transparent-mask mode, which the
// transformed blit draws through with BlitColor set: 32-bit sources only.
#pragma once

#include "graphics/blit/BlitType.h"

// Multiplies each source pixel by BlitColor and blends the result by the
// source alpha scaled by BlitColor's (MultiplyColor32Row).
class CBlitTransBlendMultColor : public CBlitType {
public:
    CBlitTransBlendMultColor();
    ~CBlitTransBlendMultColor() override;

    // The transformed blit's object, built on first use.
    static CBlitTransBlendMultColor& GetInstance();
};

// Adds the tinted source, scaled by its alpha, to the destination with
// saturation (AddColor32Row).
class CBlitTransBlendAddColor : public CBlitType {
public:
    CBlitTransBlendAddColor();
    ~CBlitTransBlendAddColor() override;

    static CBlitTransBlendAddColor& GetInstance();
};
