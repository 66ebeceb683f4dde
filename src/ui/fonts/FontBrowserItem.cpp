/*
 * Shows a font in the browser as a single glyph. The tree constructor loads the library entry and
 * keeps it if it is a CFont; drawing and measuring then fetch the same preview glyph, so the
 * picture and its rectangle belong together.
 */
#include "ui/fonts/FontBrowserItem.h"

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"
#include "ui/fonts/Font.h"

namespace {

CFont* LoadFontOfItem(CVirtualTree* tree, uint32_t index)
{
    // An entry that is not a CFont gives null, which Draw and GetRect accept.
    return dynamic_cast<CFont*>(CImageBrowserItemBridge::LoadItemObject(tree, index));
}

} // namespace

CFontBrowserItem::CFontBrowserItem(CFont* font)
    : CImageBrowserItemBridge(nullptr, 0)
    , m_pFont(font)
{
}

CFontBrowserItem::CFontBrowserItem(CVirtualTree* tree, uint32_t index)
    : CImageBrowserItemBridge(tree, index)
    , m_pFont(LoadFontOfItem(tree, index))
{
}

CFontBrowserItem::~CFontBrowserItem() = default;

void CFontBrowserItem::Draw(CFrameInterface* target, const CPoint& position)
{
    CFrame* glyph = m_pFont ? m_pFont->GetGlyphFrame(kPreviewCode) : nullptr;
    // A non-null glyph implies a non-null font, so GetBlitType needs no check.
    if (target && glyph)
        target->BlitAt(glyph, position.x, position.y, m_pFont->GetBlitType());
}

void CFontBrowserItem::Update(float)
{
}

void CFontBrowserItem::GetRect(CRect& out)
{
    CFrame* glyph = m_pFont ? m_pFont->GetGlyphFrame(kPreviewCode) : nullptr;
    if (glyph)
        glyph->GetRect(out);
    else
        out.Set(0, 0, 0, 0);
}

CImageBrowserItemBridge* MakeFontBrowserItem(CVirtualTree* tree, uint32_t index)
{
    return new CFontBrowserItem(tree, index);
}
