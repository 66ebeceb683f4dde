/*
 * Draws a window skin in two separate steps, a textured background and a highlight border, from
 * images and pixel offsets registered as editable properties. The background puts the texture into
 * up to four corner shapes, then fills the space between them with three bands. The border tiles
 * four edges, lays the corner images over their ends and finishes with decals at the middle of
 * each side. Image rectangles are relative to the point where the image is placed, so right-hand
 * and bottom images normally have negative left or top values, and the layout arithmetic relies on
 * that.
 */
#include "ui/skins/AlphaSkinBorder.h"

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ListProperty.h"

DEFINE_CLASS_INFO(CAlphaSkinBorder, CSkinBorder, 0)

namespace {

// Makes a property whose value is picked from the frame list. The member holds an index, which
// GetSkinImage later turns into a frame.
CListProperty* Image(const char* name, uint32_t offset, uint32_t size)
{
    return new CListProperty(name, offset, size, &GetFrameList(), 1, nullptr);
}

CIntProperty* Pixels(const char* name, uint32_t offset, uint32_t size)
{
    return new CIntProperty(name, "Pixels", offset, size, 1, 0, nullptr, 0, 0);
}

CRect RectOf(CFrame* image)
{
    // A missing image yields a default-constructed CRect, so callers can do their arithmetic
    // without testing for null first.
    CRect rect;
    if (image)
        image->GetRect(rect);
    return rect;
}

// Fills a band of the rectangle with the texture in window coordinates.
void DrawTextureBand(CFrameInterface* frame, CFrame* texture, const CRect& band, const CRect& rect)
{
    // Bands come out empty or inverted when corners meet or an offset is negative, and those are
    // skipped.
    if (band.right <= band.left || band.bottom <= band.top)
        return;
    // The band itself is the source, so the texture is anchored at the rectangle's top left. A
    // band starting at column 16 samples from column 16, and neighbouring bands therefore join
    // without a break in the pattern.
    CRect source = band;
    CRect dest { band.left + rect.left, band.top + rect.top, band.right + rect.left, band.bottom + rect.top };
    frame->Blit(texture, &source, &dest, &CBlitNormalWrapPow2::GetInstance());
}

// An edge tiled from its highlight image; source in the image's coordinates.
void DrawEdge(CFrameInterface* frame, CFrame* image, const CRect& source, int32_t dx, int32_t dy)
{
    // Also skips an edge whose two corners leave no room between them.
    if (!image || source.right <= source.left || source.bottom <= source.top)
        return;
    // The source may be far longer than the image; the wrapping blit repeats the image along it.
    CRect src = source;
    CRect dest { source.left + dx, source.top + dy, source.right + dx, source.bottom + dy };
    frame->Blit(image, &src, &dest, &CBlitNormalWrapAny::GetInstance());
}

void DrawImageAt(CFrameInterface* frame, CFrame* image, int32_t x, int32_t y)
{
    // The coordinates are an anchor, not the top left: the image's own rectangle decides where it
    // lies around that point.
    if (image)
        frame->BlitAt(image, x, y, &CBlitTrans::GetInstance());
}

} // namespace

// Each entry ties a property name to a member through PROPERTY_FIELD, which supplies the offset
// and size the helpers expect. A member's type must therefore keep matching its property: Image
// for frame indices, Pixels for distances.
BEGIN_CLASS_PROPERTIES(CAlphaSkinBorder)
    classInfo.AddProperty(Image("Texture/Top Left Alpha", PROPERTY_FIELD(m_TopLeftAlpha)));
    classInfo.AddProperty(Image("Texture/Top Right Alpha", PROPERTY_FIELD(m_TopRightAlpha)));
    classInfo.AddProperty(Image("Texture/Bottom Left Alpha", PROPERTY_FIELD(m_BottomLeftAlpha)));
    classInfo.AddProperty(Image("Texture/Bottom Right Alpha", PROPERTY_FIELD(m_BottomRightAlpha)));
    classInfo.AddProperty(Pixels("Texture/Left Side Offset", PROPERTY_FIELD(m_LeftSideOffset)));
    classInfo.AddProperty(Pixels("Texture/Top Side Offset", PROPERTY_FIELD(m_TopSideOffset)));
    classInfo.AddProperty(Pixels("Texture/Right Side Offset", PROPERTY_FIELD(m_RightSideOffset)));
    classInfo.AddProperty(Pixels("Texture/Bottom Side Offset", PROPERTY_FIELD(m_BottomSideOffset)));
    classInfo.AddProperty(Image("Frame/Top Left Highlight", PROPERTY_FIELD(m_TopLeftHighlight)));
    classInfo.AddProperty(Image("Frame/Top Center Highlight", PROPERTY_FIELD(m_TopCenterHighlight)));
    classInfo.AddProperty(Image("Frame/Top Right Highlight", PROPERTY_FIELD(m_TopRightHighlight)));
    classInfo.AddProperty(Image("Frame/Center Left Highlight", PROPERTY_FIELD(m_CenterLeftHighlight)));
    classInfo.AddProperty(Image("Frame/Center Right Highlight", PROPERTY_FIELD(m_CenterRightHighlight)));
    classInfo.AddProperty(Image("Frame/Bottom Left Highlight", PROPERTY_FIELD(m_BottomLeftHighlight)));
    classInfo.AddProperty(Image("Frame/Bottom Center Highlight", PROPERTY_FIELD(m_BottomCenterHighlight)));
    classInfo.AddProperty(Image("Frame/Bottom Right Highlight", PROPERTY_FIELD(m_BottomRightHighlight)));
    classInfo.AddProperty(new CBoolProperty("Frame/Overlap Corners", PROPERTY_FIELD(m_bOverlapCorners), 1, 0,
        nullptr));
    classInfo.AddProperty(new CIntProperty("Frame/Top Overlap Ammount", PROPERTY_FIELD(m_TopOverlap), 1, 0, nullptr,
        0, 0));
    classInfo.AddProperty(Image("Frame/Special Top Right Highlight", PROPERTY_FIELD(m_SpecialTopRightHighlight)));
    // Kept in a local so the alternate name can be set before the property is registered.
    CListProperty* titlePlate = Image("Decals/Top Center Decal", PROPERTY_FIELD(m_TopCenterDecal));
    titlePlate->SetAlternateName("Title Plate");
    classInfo.AddProperty(titlePlate);
    classInfo.AddProperty(Image("Decals/Bottom Center Decal", PROPERTY_FIELD(m_BottomCenterDecal)));
    classInfo.AddProperty(Image("Decals/Left Center Decal", PROPERTY_FIELD(m_LeftCenterDecal)));
    classInfo.AddProperty(Image("Decals/Right Center Decal", PROPERTY_FIELD(m_RightCenterDecal)));
END_CLASS_PROPERTIES()

void CAlphaSkinBorder::DrawBackground(CJWindow* window, CFrameInterface* frame, const CRect& rect,
    CJWindowAlphaTheme*)
{
    // A named local, so the scope lasts until whichever return is taken.
    CSkinClipScope clip(window, frame);
    const int32_t w = rect.GetWidth(), h = rect.GetHeight();
    CFrame* texture = GetSkinImage(m_BackgroundTexture);
    CFrame* corners[4] = { GetSkinImage(m_TopLeftAlpha), GetSkinImage(m_TopRightAlpha),
        GetSkinImage(m_BottomLeftAlpha), GetSkinImage(m_BottomRightAlpha) };
    // Corners need a texture to show, so without one the rectangle gets the flat colour even if
    // corner images are set. With a texture but no corners, one blit covers the rectangle and the
    // side offsets are not applied.
    if (!texture || (!corners[0] && !corners[1] && !corners[2] && !corners[3])) {
        if (texture) {
            CRect source = rect;
            CRect dest = rect;
            frame->Blit(texture, &source, &dest, &CBlitNormalWrapPow2::GetInstance());
        } else {
            frame->FillRect(rect, m_BackgroundColor);
        }
        return;
    }

    // Same order as the corners array: top left, top right, bottom left, bottom right. The loop
    // and the tests below depend on these indices matching.
    const CPoint at[4] = { { rect.left, rect.top }, { rect.right, rect.top }, { rect.left, rect.bottom },
        { rect.right, rect.bottom } };
    CRect cornerRect[4];
    for (int i = 0; i < 4; ++i)
        if (corners[i]) {
            // Each corner has its own scratch frame, kept between draws.
            DrawAlphaCorner(window, frame, at[i].x, at[i].y, corners[i], texture, m_CornerScratch[i]);
            cornerRect[i] = RectOf(corners[i]);
        }

    const int32_t leftOffset = HeldSkinMetric(m_LeftSideOffset), topOffset = HeldSkinMetric(m_TopSideOffset);
    const int32_t rightOffset = HeldSkinMetric(m_RightSideOffset), bottomOffset = HeldSkinMetric(m_BottomSideOffset);
    // From here the coordinates are relative to the rectangle. The middle band starts at full
    // height and shrinks to the space between the top and bottom corners. At height 100, with top
    // corners ending at 16 and bottom corners starting at -16, it runs from 16 to 84. A positive
    // left or right offset widens it beyond the rectangle, and a negative one narrows it.
    CRect middle { -leftOffset, 0, w + rightOffset, h };
    if (corners[0] && cornerRect[0].bottom > middle.top)
        middle.top = cornerRect[0].bottom;
    if (corners[1] && cornerRect[1].bottom > middle.top)
        middle.top = cornerRect[1].bottom;
    if (corners[2] && h + cornerRect[2].top < middle.bottom)
        middle.bottom = h + cornerRect[2].top;
    if (corners[3] && h + cornerRect[3].top < middle.bottom)
        middle.bottom = h + cornerRect[3].top;
    DrawTextureBand(frame, texture, middle, rect);

    // Fills between the top corners, or to the rectangle's side where a corner is missing. At
    // width 200, with corners 16 wide, it spans 16 to 184. With no top corners and a zero offset
    // the band has no height and is skipped.
    const CRect top { corners[0] ? cornerRect[0].right : 0, -topOffset,
        corners[1] ? w + cornerRect[1].left : w, middle.top };
    DrawTextureBand(frame, texture, top, rect);
    // Mirrors the top band: it starts where the middle band ended, and a positive bottom offset
    // carries it below the rectangle.
    const CRect bottom { corners[2] ? cornerRect[2].right : 0, middle.bottom,
        corners[3] ? w + cornerRect[3].left : w, h + bottomOffset };
    DrawTextureBand(frame, texture, bottom, rect);
}

void CAlphaSkinBorder::DrawBorder(CJWindow* window, CFrameInterface* frame, const CRect& rect, CJWindowAlphaTheme*,
    bool specialTopRight)
{
    CSkinClipScope clip(window, frame);
    // The top left image switches the whole border on: without it no edge, corner or decal is
    // drawn.
    if (m_TopLeftHighlight == 0)
        return;
    // The special image replaces the normal one only when the caller asks and one is set. Its
    // rectangle then also shapes the ends of the top and right edges.
    const int32_t topRightIndex =
        specialTopRight && m_SpecialTopRightHighlight != 0 ? m_SpecialTopRightHighlight : m_TopRightHighlight;
    CFrame* topLeft = GetSkinImage(m_TopLeftHighlight);
    CFrame* topCenter = GetSkinImage(m_TopCenterHighlight);
    CFrame* topRight = GetSkinImage(topRightIndex);
    CFrame* centerLeft = GetSkinImage(m_CenterLeftHighlight);
    CFrame* centerRight = GetSkinImage(m_CenterRightHighlight);
    CFrame* bottomLeft = GetSkinImage(m_BottomLeftHighlight);
    CFrame* bottomCenter = GetSkinImage(m_BottomCenterHighlight);
    CFrame* bottomRight = GetSkinImage(m_BottomRightHighlight);
    const CRect tl = RectOf(topLeft), tc = RectOf(topCenter), tr = RectOf(topRight), cl = RectOf(centerLeft);
    const CRect cr = RectOf(centerRight), bl = RectOf(bottomLeft), bc = RectOf(bottomCenter), br = RectOf(bottomRight);

    // Ends of the edges: a and b for the top, c and d for the bottom, e and f for the left, g and
    // h for the right. Here h is not the height, which is ht. The starts reach one pixel under the
    // corner: with tl.right 16, tr.left -16 and width 200, the top edge runs from 15 to 184.
    int32_t a = tl.right - 1, b = tr.left, c = bl.right - 1, d = br.left;
    int32_t e = tl.bottom - 1, f = bl.top, g = tr.bottom - 1, h = br.top;
    // Zeroed ends let the edges run the full width and height beneath the corner images.
    if (m_bOverlapCorners)
        a = b = c = d = e = f = g = h = 0;
    const int32_t w = rect.GetWidth(), ht = rect.GetHeight();
    const int32_t l = rect.left, t = rect.top, r = rect.right, bt = rect.bottom;

    const int32_t overlap = HeldSkinMetric(m_TopOverlap);
    // The overlap lengthens the top edge at both ends: 4 turns 15 to 184 into 11 to 188. The other
    // three edges ignore it.
    DrawEdge(frame, topCenter, { a - overlap, tc.top, b + w + overlap, tc.bottom }, l, t);
    // Placed from the bottom line, so a negative bc.top puts the edge inside the rectangle.
    DrawEdge(frame, bottomCenter, { c, bc.top, d + w, bc.bottom }, l, bt);
    DrawEdge(frame, centerLeft, { cl.left, e, cl.right, f + ht }, l, t);
    // Placed from the right side, starting one column left of the image's own rectangle; that
    // column comes from the wrapping.
    DrawEdge(frame, centerRight, { cr.left - 1, g, cr.right, h + ht }, r, t);

    // Corners must follow the edges, since they cover the ends that run beneath them.
    DrawImageAt(frame, topLeft, l, t);
    DrawImageAt(frame, topRight, r, t);
    DrawImageAt(frame, bottomLeft, l, bt);
    DrawImageAt(frame, bottomRight, r, bt);

    // Decals come last and lie over the edges. Halves round down, so a width of 201 places the
    // decal at 100.
    DrawImageAt(frame, GetSkinImage(m_TopCenterDecal), l + w / 2, t);
    DrawImageAt(frame, GetSkinImage(m_BottomCenterDecal), l + w / 2, bt);
    DrawImageAt(frame, GetSkinImage(m_LeftCenterDecal), l, t + ht / 2);
    DrawImageAt(frame, GetSkinImage(m_RightCenterDecal), r, t + ht / 2);
}
