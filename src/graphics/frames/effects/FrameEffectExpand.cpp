/*
 * Draws an outline by stamping the whole source once per integer offset that passes an ellipse
 * test. GrowBounds uses the same radii and rounding as the loop limits, so the stamps fit in the
 * bounds it gives.
 */
#include "graphics/frames/effects/FrameEffectExpand.h"

#include <algorithm>

#include "foundation/math/FastMath.h"
#include "graphics/frames/Frame.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/PointProperty.h"

DEFINE_CLASS_INFO(CFrameEffectExpand, CFrameEffect, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffectExpand)
    classInfo.AddProperty(new CFPointProperty("Radius", PROPERTY_FIELD(m_Radius), 1, 2.25f, 2.25f));
    auto* color = new CColorProperty("Blit Color", PROPERTY_FIELD(m_BlitColor), 1, 255, 255, 255, 255);
    color->SetWithAlpha(true);
    classInfo.AddProperty(color);
END_CLASS_PROPERTIES()

CFrameEffectExpand::~CFrameEffectExpand() = default;

CRect& CFrameEffectExpand::GrowBounds(CRect& out, const CRect& in) const
{
    out.Set(FloorToInt(float(in.left) - m_Radius.x), FloorToInt(float(in.top) - m_Radius.y),
        CeilToInt(float(in.right) + m_Radius.x), CeilToInt(float(in.bottom) + m_Radius.y));
    return out;
}

void CFrameEffectExpand::Apply(CFrame* source, CFrameInterface* target)
{
    const float radiusX = m_Radius.x;
    const float radiusY = m_Radius.y;
    // The negated tests reject NaN as well as zero and negative radii, and keep the division below
    // from a zero radiusY.
    if (!(radiusX > 0.0f) || !(radiusY > 0.0f))
        return;
    const float radiusSquared = radiusX * radiusX;
    // Scales rows so the ellipse can be tested as a circle of radiusX: radii 4 and 2 give 2, so
    // row 2 counts as 4 and keeps x = 0 alone.
    const float stretch = radiusX / radiusY;

    // Offsets at which the stamp cannot touch the target draw nothing; they
    // are skipped, so a huge radius in a data file costs no more than the
    // target's size.
    CRect sourceRect;
    source->GetRect(sourceRect);
    CRect targetRect;
    target->GetRect(targetRect);
    const int64_t firstX
        = std::max<int64_t>(FloorToInt(-radiusX), int64_t(targetRect.left) - sourceRect.right);
    const int64_t lastX = std::min<int64_t>(CeilToInt(radiusX), int64_t(targetRect.right) - sourceRect.left);
    const int64_t firstY
        = std::max<int64_t>(FloorToInt(-radiusY), int64_t(targetRect.top) - sourceRect.bottom);
    const int64_t lastY = std::min<int64_t>(CeilToInt(radiusY), int64_t(targetRect.bottom) - sourceRect.top);

    for (int64_t y = firstY; y <= lastY; ++y) {
        const float row = float(y) * stretch;
        for (int64_t x = firstX; x <= lastX; ++x) {
            // With both radii 2.25 and a target that does not narrow the loops, they run from -3
            // to 3 against a limit of 5.0625: (2, 1) passes at 5, (2, 2) fails at 8, and 21 stamps
            // are drawn.
            if (row * row + float(x * x) <= radiusSquared)
                Stamp(source, float(x), float(y), m_BlitColor, target);
        }
    }
}
