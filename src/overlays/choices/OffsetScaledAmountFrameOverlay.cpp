/*
 * Draws a child overlay displaced by part of an offset. On each draw GetRatio turns two
 * substituted texts into a limited fraction, GetMove scales the offset by it and rounds to whole
 * pixels, and Draw applies that move around the child's own drawing. The move is never written
 * into the child, so repeated draws do not add up.
 */
#include "overlays/choices/OffsetScaledAmountFrameOverlay.h"

#include <cmath>

#include "foundation/math/DrawableRange.h"
#include "objects/properties/Formula.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/pictures/ThermometerFrameOverlay.h"
#include "overlays/text/TextSubstitution.h"

DEFINE_CLASS_INFO(COffsetScaledAmountFrameOverlay, CFrameOverlay, 1)

namespace {

// "Min" and "Max" are fractions shown as percentages.
CFloatProperty* FractionShownAsPercent(const char* name, uint32_t offset, uint32_t size, float defaultValue)
{
    auto* property = new CFloatProperty(name, "%", offset, size, 1, defaultValue, nullptr, 0.0f, 1.0f, 0.01f);
    property->SetFormula(&g_PercentFormula);
    return property;
}

} // namespace

BEGIN_CLASS_PROPERTIES(COffsetScaledAmountFrameOverlay)
classInfo.AddProperty(new CJStringProperty("Value", PROPERTY_FIELD(m_Value), 1, "%s[Value]"));
classInfo.AddProperty(new CJStringProperty("Range", PROPERTY_FIELD(m_Range), 1, "%s[Range]"));
classInfo.AddProperty(FractionShownAsPercent("Min", PROPERTY_FIELD(m_Min), 0.0f));
classInfo.AddProperty(FractionShownAsPercent("Max", PROPERTY_FIELD(m_Max), 1.0f));
classInfo.AddProperty(new CFPointProperty("Offset", PROPERTY_FIELD(m_Offset), 1, 0.0f, 0.0f));
classInfo.AddProperty(new CPObjectProperty(
    "Overlayo Offset", PROPERTY_FIELD(m_pOverlay), 0, CFrameOverlay::SGetClassInfo(), 1));
END_CLASS_PROPERTIES()

COffsetScaledAmountFrameOverlay::COffsetScaledAmountFrameOverlay()
    : m_Value("%s[Value]")
    , m_Range("%s[Range]")
{
}

COffsetScaledAmountFrameOverlay::~COffsetScaledAmountFrameOverlay() = default;

float COffsetScaledAmountFrameOverlay::GetRatio(CTextSubstitutionList* substitutions) const
{
    // Read as the bar reads its numbers: digits and the point only, and
    // anything not finite as 0.
    const float value = ReadBarNumber(substitutions ? substitutions->Apply(m_Value) : m_Value);
    const float range = ReadBarNumber(substitutions ? substitutions->Apply(m_Range) : m_Range);
    // A zero or negative range gives 0 here, which avoids the division; the limits below still
    // apply, so a minimum of 0.2 turns that 0 into 0.2.
    float ratio = range > 0.0f ? value / range : 0.0f;
    // With the limits swapped, say minimum 0.8 and maximum 0.2, the lower bound becomes 0.2 too,
    // so each ratio ends at the maximum, 0.2.
    const float lowest = m_Min < m_Max ? m_Min : m_Max;
    if (ratio < lowest)
        ratio = lowest;
    if (ratio > m_Max)
        ratio = m_Max;
    return ratio;
}

bool COffsetScaledAmountFrameOverlay::GetMove(CTextSubstitutionList* substitutions, CPoint& move) const
{
    const double ratio = GetRatio(substitutions);
    const double x = double(m_Offset.x) * ratio;
    const double y = double(m_Offset.y) * ratio;
    // Checked before rounding, because the casts to int32_t below need values that fit.
    if (!IsDrawablePosition(x) || !IsDrawablePosition(y))
        return false;
    // Value 30 of range 120 gives 0.25, so an offset of (200, -10) becomes (50, -2.5) and then
    // (50, -3): llround takes halves away from zero.
    move = CPoint { int32_t(std::llround(x)), int32_t(std::llround(y)) };
    return true;
}

void COffsetScaledAmountFrameOverlay::Draw(CFrameOverlayDrawContext& context)
{
    if (!m_pOverlay || !context.m_pTarget)
        return;
    // Moved beyond the drawable range, the overlay lands on no frame.
    CPoint move;
    if (!GetMove(context.m_pSubstitutions, move))
        return;
    // A named local, so that it lives until the child has drawn.
    CSubtreeMoveScope subtreeMove(context, move.x, move.y);
    m_pOverlay->Draw(context);
}

void COffsetScaledAmountFrameOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    // Only the child shifts: m_Offset is a distance relative to it, not a place on the frame.
    if (m_pOverlay)
        m_pOverlay->OffsetBy(dx, dy);
}
