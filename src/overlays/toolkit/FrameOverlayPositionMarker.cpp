/*
 * Gives a rectangle of a layout its tool tip and, while editing, a visible box and label. Draw
 * offers the tool tip first, then goes on to the box and the label only when editing with a
 * target. Position and size may hold extreme numbers, so hit testing and drawing add them in 64
 * bits, and drawing also clamps or checks the results. Texts come in pairs: drawing reads the
 * translation in slot 1, GetDescription the stored text in slot 0.
 */
#include "overlays/toolkit/FrameOverlayPositionMarker.h"

#include "foundation/math/Color.h"
#include "foundation/math/DrawableRange.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/FrameInterface.h"
#include "objects/libraries/Localization.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/pictures/PictureOverlayMath.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"

DEFINE_CLASS_INFO(CFrameOverlayPositionMarker, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlayPositionMarker)
    classInfo.AddProperty(
        new CJStringProperty(CJStringProperty::kLocalized, "Title", PROPERTY_FIELD(m_Title), 1, "", nullptr, 2));
    // These defaults repeat the initial values in the header, as do those of the size below;
    // change them together.
    classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 300, 300));
    classInfo.AddProperty(new CPointProperty("Size", PROPERTY_FIELD(m_Size), 1, 10, 10));
    classInfo.AddProperty(
        new CJStringProperty(CJStringProperty::kLocalized, "Tool Tip", PROPERTY_FIELD(m_ToolTip), 1, ""));
END_CLASS_PROPERTIES()

namespace {

const CColor kMarkerGrey { 127, 127, 127, 255 };
// Narrower markers get their label on one centred line.
constexpr int32_t kWrappedLabelWidth = 30;
constexpr int32_t kLabelLineSpacing = 2;
// Labels and descriptions show this much of the title.
constexpr uint32_t kTitleExcerptLength = 10;

} // namespace

CFrameOverlayPositionMarker::~CFrameOverlayPositionMarker() = default;

void CFrameOverlayPositionMarker::Draw(CFrameOverlayDrawContext& context)
{
    // Stands before the early return because the tool tip needs neither editing nor a target.
    ShowToolTipUnderPointer(context);
    if (!context.m_bEditing || !context.m_pTarget)
        return;
    DrawEditingBox(context);
    // Drawn after the box, whose opaque fill would otherwise cover the text.
    DrawLabel(context);
}

void CFrameOverlayPositionMarker::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

CJString& CFrameOverlayPositionMarker::GetDescription(CJString& out, const char* removeText) const
{
    GetClassInfo()->GetFriendlyName(out, removeText);
    out += " ";
    out += m_ID;
    if (!m_Title[0].IsEmpty()) {
        out += ": ";
        out.AppendLeftOf(m_Title[0], kTitleExcerptLength);
    }
    return out;
}

void CFrameOverlayPositionMarker::SetTitle(const CJString& text)
{
    m_Title[0] = text;
    TranslatePropertyText(m_Title);
}

void CFrameOverlayPositionMarker::SetToolTip(const CJString& text)
{
    m_ToolTip[0] = text;
    // Without this the hover text would stay the old one, since ShowToolTipUnderPointer looks only
    // at slot 1.
    TranslatePropertyText(m_ToolTip);
}

CJString CFrameOverlayPositionMarker::GetLabel() const
{
    CJString label = m_ID;
    const CJString& title = m_Title[1];
    // Compares the whole title, not the excerpt: a marker with both ID and title Exit is labelled
    // Exit, not Exit: Exit.
    if (title == m_ID)
        return label;
    if (!m_ID.IsEmpty())
        label += ": ";
    // ID Start with the title Continue Game gives Start: Continue G, as the blank counts among the
    // ten characters.
    label.AppendLeftOf(title, kTitleExcerptLength);
    return label;
}

bool CFrameOverlayPositionMarker::Contains(int32_t x, int32_t y) const
{
    // In 64 bits: a position and size read from a file may add up past 32.
    const int64_t left = m_Position.x;
    const int64_t top = m_Position.y;
    // With left 300 and width 10, x from 300 to 309 is inside and 310 is not. A width or height of
    // 0 or less contains no point.
    return x >= left && x < left + m_Size.x && y >= top && y < top + m_Size.y;
}

void CFrameOverlayPositionMarker::ShowToolTipUnderPointer(CFrameOverlayDrawContext& context) const
{
    if (m_ToolTip[1].IsEmpty() || !context.HasPointer() || !Contains(context.m_PointerX, context.m_PointerY))
        return;
    SetOverlayHoverText(context, m_ToolTip[1]);
}

void CFrameOverlayPositionMarker::DrawEditingBox(CFrameOverlayDrawContext& context) const
{
    // Held inside the range no frame comes near, so the rectangle's sums
    // stay inside 32 bits.
    const int64_t left = m_Position.x;
    const int64_t top = m_Position.y;
    // Each edge is clamped after its sum, so a box that reaches past the range is cut at the limit
    // and its visible part still shows.
    const CRect box { ClampToDrawable(left), ClampToDrawable(top), ClampToDrawable(left + m_Size.x),
        ClampToDrawable(top + m_Size.y) };
    // Catches sizes of 0 or less, and boxes wholly beyond one limit, whose two edges clamp to the
    // same value.
    if (box.right <= box.left || box.bottom <= box.top)
        return;
    context.m_pTarget->FillRect(box, kMarkerGrey);
}

void CFrameOverlayPositionMarker::DrawLabel(CFrameOverlayDrawContext& context) const
{
    CFont* font = GetLabelFont(context);
    // Unlike the box, the label is dropped when its corner is out of range, since clamping would
    // shift the text.
    if (!font || !IsDrawableCoordinate(m_Position.x) || !IsDrawableCoordinate(m_Position.y))
        return;
    const CJString label = GetLabel();
    if (label.IsEmpty())
        return;
    const int64_t left = m_Position.x;
    const int64_t top = m_Position.y;
    if (m_Size.x < kWrappedLabelWidth) {
        const int64_t x = left + m_Size.x / 2;
        // A marker 10 high at y 300 with a 20 pixel font gives 300 + (10 - 20) / 2 = 295, so the
        // line sticks out equally above and below.
        const int64_t y = top + (int64_t(m_Size.y) - font->GetPointSizeInPixels()) / 2;
        font->DrawString(context.m_pTarget, ClampToDrawable(x), ClampToDrawable(y), label, CFont::kCentered);
        return;
    }
    // The width is at least kWrappedLabelWidth here, so a negative one cannot turn into a huge
    // unsigned number.
    font->DrawWrappedText(context.m_pTarget, int32_t(left), int32_t(top), label, uint32_t(m_Size.x),
        kLabelLineSpacing, CFont::kLeft);
}

CFont* CFrameOverlayPositionMarker::GetLabelFont(const CFrameOverlayDrawContext& context)
{
    // A null result makes DrawLabel skip the text; the grey box has been handled by then.
    if (!context.m_pOptions || context.m_pOptions->m_TextFont == 0)
        return nullptr;
    return GetFontList().GetAt(context.m_pOptions->m_TextFont);
}
