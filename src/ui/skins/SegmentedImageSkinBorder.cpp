/*
 * Paints an image cut into nine parts around a rectangle of a window. The two drawing operations
 * pass their own image index to one shared routine, which grows the rectangle by the overhangs and
 * paints the parts row by row. Corners keep their size, while the edges and the centre repeat to
 * fill the space left between them. The settings are registered as properties and may hold odd
 * numbers, so they are held to a range before they are summed.
 */
#include "ui/skins/SegmentedImageSkinBorder.h"

#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ListProperty.h"
#include "ui/skins/BlitTiled.h"

DEFINE_CLASS_INFO(CSegmentedImageSkinBorder, CSkinBorder, 1.0)

BEGIN_CLASS_PROPERTIES(CSegmentedImageSkinBorder)
    classInfo.AddProperty(new CListProperty("Background Image To Segment", PROPERTY_FIELD(m_BackgroundImage),
        &GetFrameList(), 1, nullptr));
    classInfo.AddProperty(new CListProperty("Overlay Image To Segment", PROPERTY_FIELD(m_OverlayImage),
        &GetFrameList(), 1, nullptr));
    classInfo.AddProperty(new CIntProperty("Left Border Width", PROPERTY_FIELD(m_LeftBorderWidth), 1, 20, nullptr,
        0, 0));
    classInfo.AddProperty(new CIntProperty("Right Border Width", PROPERTY_FIELD(m_RightBorderWidth), 1, 20, nullptr,
        0, 0));
    classInfo.AddProperty(new CIntProperty("Top Border Height", PROPERTY_FIELD(m_TopBorderHeight), 1, 20, nullptr,
        0, 0));
    classInfo.AddProperty(new CIntProperty("Bottom Border Height", PROPERTY_FIELD(m_BottomBorderHeight), 1, 20,
        nullptr, 0, 0));
    classInfo.AddProperty(new CIntProperty("Left Overhang", PROPERTY_FIELD(m_LeftOverhang), 1, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CIntProperty("Right Overhang", PROPERTY_FIELD(m_RightOverhang), 1, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CIntProperty("Top Overhang", PROPERTY_FIELD(m_TopOverhang), 1, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CIntProperty("Bottom Overhang", PROPERTY_FIELD(m_BottomOverhang), 1, 0, nullptr,
        0, 0));
    classInfo.AddProperty(new CBoolProperty("Draw Center", PROPERTY_FIELD(m_bDrawCenter), 1, 1, nullptr));
END_CLASS_PROPERTIES()

void CSegmentedImageSkinBorder::DrawBackground(CJWindow* window, CFrameInterface* frame, const CRect& rect,
    CJWindowAlphaTheme* theme)
{
    DrawSegmentedImage(m_BackgroundImage, window, frame, rect, theme);
}

void CSegmentedImageSkinBorder::DrawBorder(CJWindow* window, CFrameInterface* frame, const CRect& rect,
    CJWindowAlphaTheme* theme, bool)
{
    DrawSegmentedImage(m_OverlayImage, window, frame, rect, theme);
}

void CSegmentedImageSkinBorder::DrawSegmentedImage(int32_t imageIndex, CJWindow* window, CFrameInterface* frame,
    const CRect& rect, CJWindowAlphaTheme*)
{
    // 0 is the default of both image fields, so a border without an overlay stops here in the
    // overlay pass.
    if (imageIndex == 0)
        return;
    CFrame* image = GetSkinImage(imageIndex);
    if (!image)
        return;
    // Overhanging parts lie outside the window, where its own clip would cut them. The scope lasts
    // to the end of the method, so the old clip returns after the last part.
    CSkinClipScope clip(window, frame);
    CRect bounds;
    image->GetRect(bounds);
    // The image's rectangle is taken to start at 0, 0, which makes right and bottom its width and
    // height.
    const int32_t iw = bounds.right, ih = bounds.bottom;
    const int32_t lb = HeldSkinMetric(m_LeftBorderWidth), rb = HeldSkinMetric(m_RightBorderWidth);
    const int32_t tb = HeldSkinMetric(m_TopBorderHeight), bb = HeldSkinMetric(m_BottomBorderHeight);
    // Terms are held one by one before they are added: dcw below sums six of them, at most 196602
    // in size, which int32_t holds easily.
    const int32_t x0 = HeldSkinMetric(rect.left) - HeldSkinMetric(m_LeftOverhang);
    const int32_t y0 = HeldSkinMetric(rect.top) - HeldSkinMetric(m_TopOverhang);
    const int32_t x1 = HeldSkinMetric(rect.right) + HeldSkinMetric(m_RightOverhang);
    const int32_t y1 = HeldSkinMetric(rect.bottom) + HeldSkinMetric(m_BottomOverhang);
    const int32_t icw = iw - rb - lb, ich = ih - bb - tb;
    // With 20-pixel borders, a 64-pixel image leaves icw 24 and a 200-pixel target leaves dcw 160,
    // so the strip repeats. A 30-pixel target gives dcw -10: the top and bottom edges and the
    // centre are skipped, and the right corners, drawn later, overlap the left ones by 10 pixels.
    const int32_t dcw = (x1 - x0) - lb - rb, dch = (y1 - y0) - tb - bb;
    CBlitType* type = &CBlitTrans::GetInstance();

    // The destination takes the source's size, so corners are not repeated or scaled. Nothing is
    // drawn when the clipping call returns false.
    auto corner = [&](const CRect& source, int32_t x, int32_t y) {
        CRect src = source;
        CRect dest { x, y, x + source.GetWidth(), y + source.GetHeight() };
        if (ClipBlitRectangles(bounds, dest, src))
            frame->Blit(image, &src, &dest, type);
    };
    auto tiled = [&](const CRect& source, int32_t x, int32_t y, int32_t width, int32_t height) {
        BlitTiled(frame, image, source, { x, y, x + width, y + height }, type);
    };

    if (lb > 0 && tb > 0)
        corner({ 0, 0, lb, tb }, x0, y0);
    if (tb > 0 && icw > 0 && dcw > 0)
        tiled({ lb, 0, iw - rb, tb }, x0 + lb, y0, dcw, tb);
    if (rb > 0 && tb > 0)
        corner({ iw - rb, 0, iw, tb }, x1 - rb, y0);
    if (lb > 0 && ich > 0 && dch > 0)
        tiled({ 0, tb, lb, ih - bb }, x0, y0 + tb, lb, dch);
    // One flag serves both images; with it off, the overlay leaves the area inside its edges
    // untouched.
    if (ich > 0 && dch > 0 && icw > 0 && dcw > 0 && m_bDrawCenter)
        tiled({ lb, tb, iw - rb, ih - bb }, x0 + lb, y0 + tb, dcw, dch);
    if (rb > 0 && ich > 0 && dch > 0)
        tiled({ iw - rb, tb, iw, ih - bb }, x1 - rb, y0 + tb, rb, dch);
    if (lb > 0 && bb > 0)
        corner({ 0, ih - bb, lb, ih }, x0, y1 - bb);
    if (bb > 0 && icw > 0 && dcw > 0)
        tiled({ lb, ih - bb, iw - rb, ih }, x0 + lb, y1 - bb, dcw, bb);
    if (rb > 0 && bb > 0)
        corner({ iw - rb, ih - bb, iw, ih }, x1 - rb, y1 - bb);
}
