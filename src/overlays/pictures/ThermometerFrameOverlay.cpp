/*
 * Draws a bar by clipping one sequence's picture to the part of its bounds that a fraction covers.
 * Draw takes the fraction from GetFraction, which substitutes the value and range texts and reads
 * both through ReadBarNumber; it then paints the optional background, and the fill over it through
 * a clipping proxy. The overlay stores no computed state, so the fraction is worked out afresh for
 * each Draw.
 */
#include "overlays/pictures/ThermometerFrameOverlay.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "foundation/math/Rect.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/Localization.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/pictures/PictureOverlayMath.h"
#include "platform/Clock.h"

DEFINE_CLASS_INFO(CThermometerFrameOverlay, CFrameOverlay, 1)

BEGIN_CLASS_PROPERTIES(CThermometerFrameOverlay)
    classInfo.AddProperty(new CJStringProperty("Value", PROPERTY_FIELD(m_Value), 1, "%s[Value]"));
    classInfo.AddProperty(new CJStringProperty("Range", PROPERTY_FIELD(m_Range), 1, "%s[MaxValue]"));
    classInfo.AddProperty(new CListProperty(
        "Background Sequence", PROPERTY_FIELD(m_BackgroundSequence), &GetSequenceList(), 1, nullptr));
    classInfo.AddProperty(
        new CListProperty("Fill Sequence", PROPERTY_FIELD(m_FillSequence), &GetSequenceList(), 1, nullptr));
    classInfo.AddProperty(new CPointProperty("Positon", PROPERTY_FIELD(m_Position), 1, 0, 0));
    classInfo.AddProperty(new CBoolProperty("Vertical", PROPERTY_FIELD(m_bVertical), 1, 0, nullptr));
    classInfo.AddProperty(
        new CJStringProperty(CJStringProperty::kLocalized, "Tool Tip", PROPERTY_FIELD(m_ToolTip), 1, ""));
END_CLASS_PROPERTIES()

namespace {

// The bar sweeps from empty to full once in this many milliseconds while
// the layout is edited.
constexpr uint32_t kEditingSweepMilliseconds = 1000;

} // namespace

// A minus sign is dropped with the other characters, so "-5" reads as 5 and "1,500" as 1500.
// Reading stops at a second point, so "1.2.3" gives 1.2, and a text without digits gives 0.
float ReadBarNumber(const CJString& text)
{
    CJString digits = text;
    digits.KeepOnlyChars("0123456789.");
    // Read wide and checked before narrowing: a long run of digits is
    // beyond a float, and counts as 0 like any other number that is not
    // finite.
    const double value = std::strtod(digits.GetCString(), nullptr);
    return std::isfinite(value) && value <= FLT_MAX ? float(value) : 0.0f;
}

CThermometerFrameOverlay::~CThermometerFrameOverlay() = default;

float CThermometerFrameOverlay::GetFraction(const CFrameOverlayDrawContext& context) const
{
    if (context.m_bEditing)
        return float(platform::GetTickCount32() % kEditingSweepMilliseconds) / float(kEditingSweepMilliseconds);
    const float value = ReadBarNumber(context.Substitute(m_Value));
    const float range = ReadBarNumber(context.Substitute(m_Range));
    // A range of 0, which is also what a text without digits gives, must not divide. A value of 30
    // in a range of 120 gives 0.25; 150 gives 1.25 and is held to 1, so the clip never reaches
    // past the fill's bounds.
    const float fraction = range > 0.0f ? value / range : 0.0f;
    return fraction < 0.0f ? 0.0f : fraction > 1.0f ? 1.0f : fraction;
}

void CThermometerFrameOverlay::Draw(CFrameOverlayDrawContext& context)
{
    CFrameInterface* target = context.m_pTarget;
    if (!target)
        return;
    CSequenceList& sequences = GetSequenceList();
    CSequence* fill = sequences.GetAt(m_FillSequence);
    const float fraction = GetFraction(context);
    // Index 0 means no background, while a fill index of 0 is looked up like any other. The
    // background is painted before the fill is checked, so it shows even without one.
    if (m_BackgroundSequence != 0) {
        if (CSequence* background = sequences.GetAt(m_BackgroundSequence))
            background->DrawCurrentFrame(target, m_Position.x, m_Position.y);
    }
    if (!fill)
        return;

    // The part of the fill's bounds that shows, in 64 bits: bounds and
    // position read from files may be any 32-bit numbers.
    CRect bounds;
    fill->GetBounds(bounds);
    int64_t left = bounds.left, top = bounds.top, right = bounds.right, bottom = bounds.bottom;
    // With bounds from 0 to 200 and a fraction of 0.25, a vertical bar keeps 150 to 200 and a
    // horizontal one 0 to 50.
    if (m_bVertical)
        top += std::llround(double(bottom - top) * (1.0 - double(fraction)));
    else
        right = left + std::llround(double(right - left) * double(fraction));
    CRect shown;
    shown.Set(ClampToInt32(left + m_Position.x), ClampToInt32(top + m_Position.y),
        ClampToInt32(right + m_Position.x), ClampToInt32(bottom + m_Position.y));
    // A fraction that rounds to no pixels leaves nothing to draw.
    if (shown.IsEmpty())
        return;
    CClippedProxyFrame clipped(target);
    clipped.SetClipRect(shown);
    fill->DrawCurrentFrame(&clipped, m_Position.x, m_Position.y);
}

void CThermometerFrameOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

void CThermometerFrameOverlay::SetToolTip(const CJString& text)
{
    m_ToolTip[0] = text;
    TranslatePropertyText(m_ToolTip);
}
