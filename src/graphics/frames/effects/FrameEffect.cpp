#include "graphics/frames/effects/FrameEffect.h"

#include "foundation/math/Color.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"

DEFINE_ABSTRACT_CLASS_INFO(CFrameEffect, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffect)
END_CLASS_PROPERTIES()

namespace {

// An empty or inverted span becomes the two pixels around its start, so
// even a source without visible pixels gets a frame to draw into.
void WidenEmptySpan(int32_t& low, int32_t& high)
{
    if (high > low)
        return;
    high = low + 1;
    low = low - 1;
}

} // namespace

CFrameEffect::~CFrameEffect() = default;

CFrame* CFrameEffect::ApplyToNewFrame(CFrame* source)
{
    CRect content;
    if (source)
        source->FindContentBounds(content);
    CRect bounds;
    GrowBounds(bounds, content);
    WidenEmptySpan(bounds.left, bounds.right);
    WidenEmptySpan(bounds.top, bounds.bottom);

    auto* frame = new CFrame;
    frame->Create(uint32_t(bounds.GetWidth()), uint32_t(bounds.GetHeight()), 32);
    frame->FillWithColor(CColor(0, 0, 0, 0));
    // The new frame's frame coordinates are the source's pixel coordinates,
    // while the stamps place the source by its hot spot: the two agree for
    // sources whose offsets are 0, as font glyphs are.
    frame->SetOffset(int16_t(bounds.left), int16_t(bounds.top));
    if (source)
        Apply(source, frame);
    return frame;
}

void CFrameEffect::Stamp(
    CFrameInterface* frame, float x, float y, const CColor& color, CFrameInterface* target)
{
    CBlitXParams stamp(frame, x, y, 0.0f, 1.0f, 1.0f, color, kFrameEffectBlitFlags, 0.0f, 0.0f, true);
    target->Render(&stamp);
}
