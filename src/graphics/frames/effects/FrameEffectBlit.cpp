/*
 * Both effects finish in a single Stamp of a frame at the offset; the blur first draws and blurs a
 * scratch frame, then passes it to the plain blit. GrowBounds has to cover what Apply draws,
 * because a new frame for the result is sized from it.
 */
#include "graphics/frames/effects/FrameEffectBlit.h"

#include <algorithm>

#include "foundation/math/FastMath.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/BlurRenderer.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/UintProperty.h"

DEFINE_CLASS_INFO(CFrameEffectBlit, CFrameEffect, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffectBlit)
    classInfo.AddProperty(new CFPointProperty("Offset", PROPERTY_FIELD(m_Offset), 1, 0.0f, 0.0f));
    auto* color = new CColorProperty("Blit Color", PROPERTY_FIELD(m_BlitColor), 1, 255, 255, 255, 255);
    color->SetWithAlpha(true);
    classInfo.AddProperty(color);
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CFrameEffectBlur, CFrameEffectBlit, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffectBlur)
    classInfo.AddProperty(
        new CUintProperty("Blur Size", "pixels", PROPERTY_FIELD(m_BlurSize), 1, 2, nullptr, 0, 0));
END_CLASS_PROPERTIES()

namespace {

// The blur renderer's mode for the effect.
constexpr uint32_t kBlurMode = 2;

int32_t Grow(int32_t value, int64_t by)
{
    // Adding in 64 bits keeps a large blur size from wrapping: left 10 with size 2 gives 8, and
    // with size 4294967295 the sum is held at INT32_MIN.
    return int32_t(std::clamp<int64_t>(int64_t(value) + by, INT32_MIN, INT32_MAX));
}

} // namespace

CFrameEffectBlit::~CFrameEffectBlit() = default;

CRect& CFrameEffectBlit::GrowBounds(CRect& out, const CRect& in) const
{
    // Low edges round down and high edges up, so a fractional offset loses no partly covered
    // pixel: 0..10 moved by 0.5 becomes 0..11.
    out.Set(FloorToInt(float(in.left) + m_Offset.x), FloorToInt(float(in.top) + m_Offset.y),
        CeilToInt(float(in.right) + m_Offset.x), CeilToInt(float(in.bottom) + m_Offset.y));
    return out;
}

void CFrameEffectBlit::Apply(CFrame* source, CFrameInterface* target)
{
    Stamp(source, m_Offset.x, m_Offset.y, m_BlitColor, target);
}

CFrameEffectBlur::~CFrameEffectBlur() = default;

CRect& CFrameEffectBlur::GrowBounds(CRect& out, const CRect& in) const
{
    CRect grown;
    grown.Set(Grow(in.left, -int64_t(m_BlurSize)), Grow(in.top, -int64_t(m_BlurSize)),
        Grow(in.right, m_BlurSize), Grow(in.bottom, m_BlurSize));
    return CFrameEffectBlit::GrowBounds(out, grown);
}

void CFrameEffectBlur::Apply(CFrame* source, CFrameInterface* target)
{
    CFrame blurred;
    blurred.CopyFrom(target);
    blurred.BlitAt(source, 0, 0, &CBlitNormal::GetInstance());
    CBlurRenderer blur(float(m_BlurSize), kBlurMode);
    blurred.Render(&blur);
    // The qualified call skips virtual dispatch; a plain Apply would come back here without end.
    CFrameEffectBlit::Apply(&blurred, target);
}
