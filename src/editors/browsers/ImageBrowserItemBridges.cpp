/*
 * Draws and measures an item's picture for the image browser as a line of text, a frame or
 * nothing. GetRect reports the extent relative to a position, and Draw puts the same picture at
 * the position it is given. The updates are empty because none of these pictures changes with
 * time.
 */
#include "editors/browsers/ImageBrowserItemBridges.h"

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "ui/windows/ToolkitFont.h"

// --- text ----------------------------------------------------------------------------------------

CTextImageBrowserItemBridge::CTextImageBrowserItemBridge(
    CVirtualTree* tree, uint32_t handle, const CJString& text, CFont* font)
    : CImageBrowserItemBridge(tree, handle)
    , m_Text(text)
    , m_pFont(font)
{
}

void CTextImageBrowserItemBridge::Draw(CFrameInterface* target, const CPoint& position)
{
    if (target)
        DrawFontString(m_pFont, target, position.x, position.y, m_Text);
}

void CTextImageBrowserItemBridge::Update(float)
{
}

void CTextImageBrowserItemBridge::GetRect(CRect& out)
{
    // Only the width depends on the text; the height comes from the font alone, so labels in one
    // font share a height.
    out.Set(0, 0, GetFontStringWidth(m_pFont, m_Text), GetFontPointSizeInPixels(m_pFont));
}

// --- frame ---------------------------------------------------------------------------------------

CFrameImageBrowserItemBridge::CFrameImageBrowserItemBridge(CVirtualTree* tree, uint32_t handle, CFrame* frame)
    : CImageBrowserItemBridge(tree, handle)
    , m_pFrame(frame)
{
}

void CFrameImageBrowserItemBridge::Draw(CFrameInterface* target, const CPoint& position)
{
    if (target && m_pFrame)
        target->BlitAt(m_pFrame, position.x, position.y, &CBlitTrans::GetInstance());
}

void CFrameImageBrowserItemBridge::Update(float)
{
}

void CFrameImageBrowserItemBridge::GetRect(CRect& out)
{
    // Without a frame the rectangle is set to zeros explicitly, so the caller never reads what it
    // held before.
    if (m_pFrame)
        m_pFrame->GetRect(out);
    else
        out.Set(0, 0, 0, 0);
}

// --- no image ------------------------------------------------------------------------------------

CNoImageBrowserItemBridge::CNoImageBrowserItemBridge(CVirtualTree* tree, uint32_t handle)
    : CImageBrowserItemBridge(tree, handle)
{
}

void CNoImageBrowserItemBridge::Draw(CFrameInterface*, const CPoint&)
{
}

void CNoImageBrowserItemBridge::Update(float)
{
}

void CNoImageBrowserItemBridge::GetRect(CRect& out)
{
    out.Set(0, 0, kRowWidth, 0);
}

// LoadItem falls back on this when the browser has no factory, and hands the new bridge to the
// cell it builds.
CImageBrowserItemBridge* CreateNoImageBrowserItemBridge(CVirtualTree* tree, uint32_t handle)
{
    return new CNoImageBrowserItemBridge(tree, handle);
}
