/*
 * Lays out a text in a box and draws it as it is, shrunk, or cut off below. Draw picks the font
 * with ChooseFont, substitutes the translated text, measures it and finds the point a context
 * transform turns about. DrawInBox then compares the height with the box and draws through a
 * scaling proxy, a clipping proxy or the plain target. Measuring and drawing both take their
 * arguments from GetLayoutArgs, so the height measured belongs to the layout that is drawn.
 */
#include "overlays/text/TextOverlay.h"

#include <cmath>

#include "foundation/math/Color.h"
#include "foundation/math/DrawableRange.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/proxies/OffsetRotateScaleProxyFrame.h"
#include "objects/libraries/Localization.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/pictures/PictureOverlayMath.h"
#include "overlays/text/OverlayJustification.h"
#include "overlays/text/TextFitScale.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"

DEFINE_CLASS_INFO(CFrameOverlayTextOverlay, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlayTextOverlay)
classInfo.AddProperty(new CListProperty("Text Font", PROPERTY_FIELD(m_Font), &GetFontList(), 1, nullptr));
auto* boxTopLeft = new CPointProperty("Text Bounds Left", PROPERTY_FIELD(m_BoxTopLeft), 1, 0, 0);
boxTopLeft->SetAlternateName("Text HotSpot Coordinates");
classInfo.AddProperty(boxTopLeft);
auto* boxWidth
    = new CUintProperty("Text Bounds Width", "pixels", PROPERTY_FIELD(m_BoxWidth), 1, 350, nullptr, 0, 0);
boxWidth->SetAlternateName("Text Wrapping Width");
classInfo.AddProperty(boxWidth);
auto* boxHeight
    = new CUintProperty("Text Bounds Height", "pixels", PROPERTY_FIELD(m_BoxHeight), 1, 0, nullptr, 1, 9999);
// Height 0 switches the limit off: DrawInBox then neither shrinks nor cuts the text, and vertical
// centring is about the top edge.
boxHeight->AddNamedValue(0, "Unlimited");
classInfo.AddProperty(boxHeight);
auto* fit = new CBoolProperty("Scale Text To Fit Box", PROPERTY_FIELD(m_bFitToBox), 1, 0, nullptr);
fit->SetAlternateName("Scale Text To Fit Height");
classInfo.AddProperty(fit);
classInfo.AddProperty(
    new CUintProperty("Pixels Between Lines", PROPERTY_FIELD(m_LineSpacing), 1, 2, nullptr, 0, 0));
classInfo.AddProperty(new CListProperty(
    "Justification", PROPERTY_FIELD(m_Justification), &GetJustifyCodeTable(), 1, "Justify Left"));
classInfo.AddProperty(new CJStringProperty(CJStringProperty::kLocalized, "Text String",
    PROPERTY_FIELD(m_Text), 1, "* Some cool message to show", nullptr, 3));
auto* centre = new CBoolProperty("Center Vertically", PROPERTY_FIELD(m_bCenterVertically), 1, 0, nullptr);
centre->SetAlternateName("m_CenterVertically");
classInfo.AddProperty(centre);
classInfo.AddProperty(new CUintProperty(
    "Margins and Folding/Initial Left Margin", PROPERTY_FIELD(m_InitialLeftMargin), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CUintProperty(
    "Margins and Folding/Initial Right Margin", PROPERTY_FIELD(m_InitialRightMargin), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CUintProperty(
    "Margins and Folding/Folded Left Margin", PROPERTY_FIELD(m_FoldedLeftMargin), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CUintProperty(
    "Margins and Folding/Folded Right Margin", PROPERTY_FIELD(m_FoldedRightMargin), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CUintProperty(
    "Margins and Folding/Bullet Margin", PROPERTY_FIELD(m_BulletMargin), 1, 0, nullptr, 0, 0));
END_CLASS_PROPERTIES()

namespace {

const CColor kGuideColor { 255, 0, 0, 255 };
const CColor kCentreLineColor { 0, 255, 0, 255 };
// The clip only cuts below the box: its other edges are far off the layout.
constexpr int32_t kClipFarEdge = 9999;
constexpr int32_t kClipNearEdge = -999;
// Far beyond any screen, and small enough that the layout's sums over many
// lines stay inside 32 bits.
constexpr uint32_t kMaxLayoutPixels = 4096;

// The pixel of a text position, rounded halves away from zero, held to the
// drawable range.
int32_t RoundToPixel(double value)
{
    // Holding comes first because llround has no defined result for a value beyond its range.
    return int32_t(std::llround(HeldToDrawable(value)));
}

} // namespace

CFrameOverlayTextOverlay::~CFrameOverlayTextOverlay() = default;

// The context's options supply the default font, and a non-zero m_Font replaces it. If the lookup
// of m_Font gives null, that null is returned without going back to the default, and Draw then
// draws nothing.
CFont* CFrameOverlayTextOverlay::ChooseFont(const CFrameOverlayDrawContext& context) const
{
    CFontList& fonts = GetFontList();
    CFont* font = context.m_pOptions ? fonts.GetAt(context.m_pOptions->m_TextFont) : nullptr;
    if (m_Font != 0)
        font = fonts.GetAt(m_Font);
    return font;
}

uint32_t CFrameOverlayTextOverlay::GetLayoutBoxWidth() const
{
    // No frame is wider: a wider box wraps as this one.
    return uint32_t(ClampSideToDrawable(m_BoxWidth));
}

// First and folded lines get their own margins but share one justification. A margin of 5000
// becomes 4096, while the wrapping width is passed on unchanged, as the shrinking search needs
// widths well beyond the box.
CFontLayoutArgs CFrameOverlayTextOverlay::GetLayoutArgs(uint32_t wrappingWidth) const
{
    // Spacing and margins read from a file may be any u32; the layout adds
    // them up as signed pixels, so they are kept far from overflowing.
    auto margin = [](uint32_t value) { return int32_t(value > kMaxLayoutPixels ? kMaxLayoutPixels : value); };
    CFontLayoutArgs args;
    args.m_Width = wrappingWidth;
    args.m_Spacing = margin(m_LineSpacing);
    args.m_FirstJustification = m_Justification;
    args.m_FirstIndent = margin(m_InitialLeftMargin);
    args.m_FirstRightMargin = margin(m_InitialRightMargin);
    args.m_NextJustification = m_Justification;
    args.m_NextIndent = margin(m_FoldedLeftMargin);
    args.m_NextRightMargin = margin(m_FoldedRightMargin);
    args.m_BulletIndent = margin(m_BulletMargin);
    return args;
}

void CFrameOverlayTextOverlay::Draw(CFrameOverlayDrawContext& context)
{
    if (!context.m_pTarget || !IsDrawableCoordinate(m_BoxTopLeft.x) || !IsDrawableCoordinate(m_BoxTopLeft.y))
        return;
    CFont* font = ChooseFont(context);
    if (!font)
        return;
    const CJString text = context.Substitute(m_Text[1]);
    if (context.m_bEditing)
        DrawGuides(context, *font);

    const CFontLayoutArgs boxArgs = GetLayoutArgs(GetLayoutBoxWidth());
    const int32_t boxLayoutHeight = font->GetLayoutHeight(text, boxArgs);
    int32_t height = boxLayoutHeight;
    const int64_t left = m_BoxTopLeft.x;
    const int64_t top = m_BoxTopLeft.y;
    CFPoint hotSpot;
    if (!IsTransformSuppressed(context, TransformSuppression::kWhileEditing)
        && !context.IsIdentityAndOpaque()) {
        // The transform turns the text about its own middle. The height
        // limited to the box also decides below: a transformed text is
        // neither shrunk nor cut off.
        const int64_t width = font->GetLayoutWidth(text, boxArgs);
        if (m_BoxHeight != 0 && int64_t(height) > int64_t(m_BoxHeight))
            height = int32_t(m_BoxHeight);
        // For a text 100 wide in a box of 350, the middle is 50 from the left edge when
        // left-justified, 175 when centred and 300 when right-justified.
        int64_t x = left + width / 2;
        if (m_Justification == kJustifyCenter)
            x = left + int64_t(GetLayoutBoxWidth() / 2);
        else if (m_Justification == kJustifyRight)
            x = left + int64_t(GetLayoutBoxWidth()) - width / 2;
        const int64_t y = m_bCenterVertically ? top : top + height / 2;
        hotSpot = CFPoint { float(x), float(y) };
    }
    CCombinedTransformScope transform(context, hotSpot, TransformSuppression::kWhileEditing);
    DrawInBox(context, *font, text, height, boxLayoutHeight);
}

// Fits the text by shrinking or cutting, never both. height only decides whether the text is too
// tall, and Draw may have limited it already; boxLayoutHeight is the full height and serves to
// place an unshrunk text. The context's target must not be null, which Draw has checked.
void CFrameOverlayTextOverlay::DrawInBox(CFrameOverlayDrawContext& context, CFont& font, const CJString& text,
    int32_t height, int32_t boxLayoutHeight) const
{
    const bool limited = m_BoxHeight != 0;
    // A layout of 120 in a box of 80 counts as taller when height arrives as 120, but not when
    // Draw has limited it to 80 for a transform.
    const bool taller = limited && int64_t(height) > int64_t(m_BoxHeight);
    const bool fit = taller && m_bFitToBox;
    const bool clip = taller && !fit;
    const int64_t left = m_BoxTopLeft.x;
    const int64_t top = m_BoxTopLeft.y;

    CFrameInterface* target = context.m_pTarget;
    // Both proxies are set up over the same target, but the text goes into at most one of them,
    // chosen at the end.
    COffsetRotateScaleProxyFrame scaled;
    scaled.SetTarget(target);
    CClippedProxyFrame clipped(target);
    CRect clipRect;
    // With vertical centring the cut stays at the box's middle, as stored
    // layouts were made with it.
    const int64_t clipBottom = top + int64_t(m_bCenterVertically ? m_BoxHeight / 2 : m_BoxHeight);
    clipRect.Set(kClipNearEdge, kClipNearEdge, kClipFarEdge, ClampToInt32(clipBottom));
    clipped.SetClipRect(clipRect);

    const uint32_t boxWidth = GetLayoutBoxWidth();
    float scale = 1.0f;
    uint32_t wrappingWidth = boxWidth;
    if (fit) {
        // Each try rebuilds the arguments for its width; margins and line spacing keep their full
        // pixels and shrink with the text when drawn. At scale 0.5 a box 350 wide wraps at 700,
        // which covers 350 again once scaled.
        scale = ComputeTextFitScale(boxWidth, m_BoxHeight,
            [&](uint32_t width) { return font.GetLayoutHeight(text, GetLayoutArgs(width)); });
        scaled.SetScale(scale);
        wrappingWidth = WrappingWidthAtScale(boxWidth, scale);
    }
    const CFontLayoutArgs args = GetLayoutArgs(wrappingWidth);
    // Unshrunk, the text wraps at the box's width as laid out already.
    const int32_t laidOutHeight = fit ? font.GetLayoutHeight(text, args) : boxLayoutHeight;

    int32_t x = ClampToInt32(left);
    int32_t y = ClampToInt32(top);
    CFPoint centre { float(left), float(top) };
    // With left 100, a box of 350 and a wrapping width of 700, x becomes -75 and centre.x 275, so
    // at scale 0.5 the span from -75 to 625 lands on 100 to 450. Left and right justification need
    // no shift, because scaling about the left edge already brings the widened span back onto the
    // box.
    if (m_Justification == kJustifyCenter) {
        // The widened wrapping box stays centred on the box.
        x = RoundToPixel(double(left) - (double(wrappingWidth) - double(boxWidth)) * 0.5);
        centre.x = float(double(left) + double(boxWidth) * 0.5);
    }
    if (m_bCenterVertically) {
        // With top 50, a box of 80 and a laid-out height of 120, the middle is 90 and y is 30. The
        // height goes in unscaled because scaling about the middle keeps the text centred there.
        if (limited) {
            centre.y = float(double(top) + double(m_BoxHeight) * 0.5);
            y = RoundToPixel(double(centre.y) - double(laidOutHeight) * 0.5);
        } else {
            // Shrinking needs a height limit, so scale is 1 here; a text 60 high with top 50
            // starts at 20.
            y = RoundToPixel(double(top) - double(laidOutHeight) * double(scale) * 0.5);
        }
    }
    scaled.SetHotSpot(centre);
    CFrameInterface* drawInto = fit ? static_cast<CFrameInterface*>(&scaled)
        : clip                      ? static_cast<CFrameInterface*>(&clipped)
                                    : target;
    font.DrawTextInBounds(drawInto, x, y, text, args);
}

// Marks the box while editing: an outline when its height is limited, otherwise a pixel at the top
// left and a line one text height tall at the right edge. The right edge comes from the stored
// width, not from the width capped for layout.
void CFrameOverlayTextOverlay::DrawGuides(const CFrameOverlayDrawContext& context, CFont& font) const
{
    CFrameInterface* target = context.m_pTarget;
    const int64_t left = m_BoxTopLeft.x;
    const int64_t top = m_BoxTopLeft.y;
    const int32_t right = ClampToDrawable(left + int64_t(m_BoxWidth));
    if (m_BoxHeight != 0) {
        target->DrawRectangleOutline(ClampToDrawable(left), ClampToDrawable(top), right,
            ClampToDrawable(top + int64_t(m_BoxHeight)), kGuideColor);
    } else {
        target->SetPixel(ClampToDrawable(left), ClampToDrawable(top), kGuideColor);
        target->DrawLine(right, ClampToDrawable(top), right,
            ClampToDrawable(top + int64_t(font.GetTextHeight())), kGuideColor);
    }
    if (m_bCenterVertically) {
        // Without a height limit this is the top edge, the same line DrawInBox centres the text
        // on.
        const int32_t middle = ClampToDrawable(top + int64_t(m_BoxHeight / 2));
        target->DrawLine(ClampToDrawable(left), middle, right, middle, kCentreLineColor);
    }
}

void CFrameOverlayTextOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_BoxTopLeft, dx, dy);
}

CJString& CFrameOverlayTextOverlay::GetDescription(CJString& out, const char* removeText) const
{
    GetClassInfo()->GetFriendlyName(out, removeText);
    out += " ";
    out += m_Text[0];
    return out;
}

// Draw shows m_Text[1], so the translation has to be remade whenever the stored text changes.
void CFrameOverlayTextOverlay::SetText(const CJString& text)
{
    m_Text[0] = text;
    TranslatePropertyText(m_Text);
}
