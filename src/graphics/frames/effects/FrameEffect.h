// CFrameEffect: a reflected recipe that turns a source frame into a
// decorated image: a tinted offset copy (shadow), a blurred glow, an outline
// grown around the shape, a texture multiplied into it, or a stack of such
// layers. Users hold one as an object property; a font replaces every glyph
// it renders by ApplyToNewFrame of its "Frame Effect".
//
// Effects keep no state between applications and never change the source's
// pixels (a source that is not 32-bit may be converted to 32 bits in place
// to be drawn, as every transformed blit does).
#pragma once

#include <cstdint>

#include "foundation/math/Rect.h"
#include "objects/reflection/ReflectionMacros.h"

class CColor;
class CFrame;
class CFrameInterface;

// The transformed-blit flags every effect draws with: composed with the
// target's alpha, so stamps build up on a transparent frame.
constexpr uint32_t kFrameEffectBlitFlags = 2;

class CFrameEffect : public CObject {
    DECLARE_CLASS_INFO(CFrameEffect)

public:
    CFrameEffect() = default;
    ~CFrameEffect() override;

    // The rectangle the effect covers when applied to a source covering in;
    // returns out.
    virtual CRect& GrowBounds(CRect& out, const CRect& in) const = 0;
    // Draws the effect of source into target.
    virtual void Apply(CFrame* source, CFrameInterface* target) = 0;

    // A new 32-bit frame (the caller owns it) holding the effect of source,
    // sized by GrowBounds of the source's visible pixels and at least 2 x 2.
    CFrame* ApplyToNewFrame(CFrame* source);

protected:
    // Draws frame with its hot spot at (x, y) of target, tinted by color and
    // composed with the target's alpha: the one way every effect draws.
    static void Stamp(CFrameInterface* frame, float x, float y, const CColor& color, CFrameInterface* target);
};
