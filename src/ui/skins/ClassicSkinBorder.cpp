/*
 * Draws a border from plain fills: a background, textured or coloured, and two nested one-pixel
 * outlines. The outlines use one pair of colours for the top and left and another for the bottom
 * and right, which gives the raised look. All four are registered with alpha.
 */
#include "ui/skins/ClassicSkinBorder.h"

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/frames/Frame.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/IntProperty.h"

DEFINE_CLASS_INFO(CClassicSkinBorder, CSkinBorder, 0)

namespace {

CColorProperty* AlphaColor(const char* name, uint32_t offset, uint32_t size, uint32_t red, uint32_t green,
    uint32_t blue, uint32_t alpha)
{
    CColorProperty* property = new CColorProperty(name, offset, size, 1, red, green, blue, alpha);
    property->SetWithAlpha(true);
    return property;
}

} // namespace

BEGIN_CLASS_PROPERTIES(CClassicSkinBorder)
    classInfo.AddProperty(new CIntProperty("Texture Margin", "Pixels", PROPERTY_FIELD(m_TextureMargin), 1, 0,
        nullptr, 0, 0));
    classInfo.AddProperty(AlphaColor("Top Outer Color", PROPERTY_FIELD(m_TopOuterColor), 255, 255, 255, 24));
    classInfo.AddProperty(AlphaColor("Top Inner Color", PROPERTY_FIELD(m_TopInnerColor), 255, 255, 255, 24));
    classInfo.AddProperty(AlphaColor("Bottom Inner Color", PROPERTY_FIELD(m_BottomInnerColor), 0, 0, 0, 128));
    classInfo.AddProperty(AlphaColor("Bottom Outer Color", PROPERTY_FIELD(m_BottomOuterColor), 0, 0, 0, 128));
END_CLASS_PROPERTIES()

void CClassicSkinBorder::DrawBackground(CJWindow*, CFrameInterface* frame, const CRect& rect, CJWindowAlphaTheme*)
{
    // The margin is taken off all four sides: a rect of 0, 0, 100, 40 with margin 3 gives 3, 3,
    // 97, 37.
    CRect area { rect.left + m_TextureMargin, rect.top + m_TextureMargin, rect.right - m_TextureMargin,
        rect.bottom - m_TextureMargin };
    if (CFrame* texture = GetSkinImage(m_BackgroundTexture)) {
        // Texture coordinates are the window's, so neighbours line up.
        CRect source = area;
        frame->Blit(texture, &source, &area, &CBlitNormalWrapPow2::GetInstance());
    } else {
        frame->FillRect(area, m_BackgroundColor);
    }
}

void CClassicSkinBorder::DrawBorder(CJWindow*, CFrameInterface* frame, const CRect& rect, CJWindowAlphaTheme*, bool)
{
    const int32_t l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // The top row and left column run the full length, so the top-right and bottom-left corners
    // take the top colour. In a 10 by 6 rect at 0, 0 the right column then covers y 1 to 4, and
    // the bottom row x 1 to 9.
    frame->FillRectangle(l, t, r, t + 1, m_TopOuterColor);
    frame->FillRectangle(l, t, l + 1, b, m_TopOuterColor);
    frame->FillRectangle(r - 1, t + 1, r, b - 1, m_BottomOuterColor);
    frame->FillRectangle(l + 1, b - 1, r, b, m_BottomOuterColor);
    // The inner outline repeats the pattern one pixel further in: in the same rect its top row is
    // y 1, x 1 to 8.
    frame->FillRectangle(l + 1, t + 1, r - 1, t + 2, m_TopInnerColor);
    frame->FillRectangle(l + 1, t + 1, l + 2, b - 1, m_TopInnerColor);
    frame->FillRectangle(r - 2, t + 2, r - 1, b - 2, m_BottomInnerColor);
    frame->FillRectangle(l + 2, b - 2, r - 1, b - 1, m_BottomInnerColor);
}
