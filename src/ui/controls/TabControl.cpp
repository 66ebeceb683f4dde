/*
 * Keeps a stack of pages beneath a strip of tabs. Adding a page or resizing the control lays the
 * tabs out again, and mouse hits and drawing both read the resulting rectangles. These run
 * parallel to the page list, so the two must keep the same length and order. Mouse and keyboard
 * input both end in SelectPage, which swaps the visible page and records its index. Tabs too wide
 * for the control overlap, and drawing clips them so that the current one stays whole.
 */
#include "ui/controls/TabControl.h"

#include <algorithm>

#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitFont.h"

// The strip's height is taken from the font here, and AddPage, SetRect and the hit test all build
// on it.
CJTabControl::CJTabControl(CJWindow* themeSpecifier)
    : CJWindow(themeSpecifier, "~CJTabControl")
{
    SetTabStop(true);
    SetMargin(0);
    m_TabHeight = uint32_t(GetFontLineHeight(GetFont()) + 2 * GetTitleLineGap() + 2);
}

uint32_t CJTabControl::AddPage(CJWindow* page)
{
    const uint32_t index = uint32_t(m_Pages.size());
    m_Pages.push_back(page);
    // The rectangles must grow with the page list before LayoutTabs indexes them.
    m_TabRects.resize(m_Pages.size());
    AddChild(page, kPlaceAtOffset, nullptr, 0, int32_t(m_TabHeight), kPlacePixelOffsets);
    if (index > 0)
        m_Pages[index - 1]->Show(false, false);
    m_CurrentPage = index;
    LayoutTabs();
    if (GetFirstChild())
        GetFirstChild()->EqualizeWidths(GetLastChild(), 0);
    return index;
}

// Places the tabs side by side at their natural widths, then shifts them left if the row is wider
// than the control. It reads the control's width, so a new size must be set before it runs.
void CJTabControl::LayoutTabs()
{
    m_Overlap = 0;
    const int32_t gap = GetTitleLineGap();
    int32_t x = 0;
    for (size_t i = 0; i < m_Pages.size(); ++i) {
        const int32_t w = GetFontStringWidth(GetFont(), m_Pages[i]->GetTitle()) + 2 * gap + 2;
        m_TabRects[i] = CRect { x, 0, x + w, int32_t(m_TabHeight) };
        x += w;
    }
    const int32_t count = int32_t(m_Pages.size());
    const int32_t width = GetWidth();
    // Fewer than two tabs cannot overlap, and leaving here also keeps count - 1 from being zero in
    // the divisions below.
    if (count < 2 || width <= 0 || m_TabRects.back().right <= width)
        return;
    // Too wide: the tabs overlap evenly so that the last ends at the edge.
    const int32_t excess = m_TabRects.back().right - width;
    m_Overlap = uint32_t(excess / (count - 1));
    for (int32_t i = 1; i < count; ++i) {
        // Multiplying before dividing spreads the rounding, and the last tab moves by the full
        // excess. Four tabs of 60 in a width of 200 have an excess of 40: the shifts are 13, 26
        // and 40, and the last tab ends at 200.
        const int32_t shift = excess * i / (count - 1);
        m_TabRects[size_t(i)].left -= shift;
        m_TabRects[size_t(i)].right -= shift;
    }
}

void CJTabControl::SetRect(const CRect& rect)
{
    // The base stores the new size first, because the layout and the page heights below are
    // computed from it.
    CJWindow::SetRect(rect);
    if (m_Pages.empty())
        return;
    LayoutTabs();
    // The pass above placed the pages; only a page of another size needs
    // a second one.
    const int32_t height = GetHeight() - int32_t(m_TabHeight);
    for (CJWindow* page : m_Pages)
        if (page->GetWidth() != GetWidth() || page->GetHeight() != height)
            page->SetSize(GetWidth(), height);
}

// Selecting the current page again does nothing and plays no sound. m_CurrentPage keeps the old
// index until the end, since it is needed to hide the old page.
void CJTabControl::SelectPage(uint32_t index, bool silent)
{
    if (index == m_CurrentPage || index >= m_Pages.size())
        return;
    if (!silent)
        BroadcastToGamePlugIns(GetGamePlugInList(), CPlaySoundMessage("UI/Button Switch.wav"));
    m_Pages[index]->Show(true, false);
    ActivateChild(m_Pages[index]);
    if (m_CurrentPage < m_Pages.size())
        m_Pages[m_CurrentPage]->Show(false, false);
    m_CurrentPage = index;
}

// Switches without the sound; a window that is not among the pages changes nothing.
void CJTabControl::SelectPageByWindow(CJWindow* page)
{
    for (size_t i = 0; i < m_Pages.size(); ++i)
        if (m_Pages[i] == page)
            SelectPage(uint32_t(i), true);
}

void CJTabControl::SelectNextPage(bool silent)
{
    if (m_Pages.empty())
        return;
    // The last page wraps to the first. With a single page the result is the current index, which
    // SelectPage ignores.
    SelectPage((m_CurrentPage + 1) % uint32_t(m_Pages.size()), silent);
}

bool CJTabControl::OnMouseDown(uint32_t button, const CPoint& point)
{
    CPoint local;
    ScreenToContentPoint(point, local);
    if (button == 0 && local.y < int32_t(m_TabHeight)) {
        // Searched from the last tab to the first, so where two tabs overlap the later one takes
        // the click.
        for (size_t i = m_TabRects.size(); i-- > 0;) {
            const CRect& r = m_TabRects[i];
            if (local.x >= r.left && local.x < r.right && local.y >= r.top && local.y < r.bottom) {
                SelectPage(uint32_t(i), false);
                return true;
            }
        }
    }
    return CJWindow::OnMouseDown(button, point);
}

bool CJTabControl::OnKeyDown(uint32_t key)
{
    CKeyboardState* keys = GetKeyboardState();
    if (key == kKeyCommandCtrlTab && !m_Pages.empty() && (keys->IsKeyDown(29) || keys->IsKeyDown(285))) {
        const uint32_t count = uint32_t(m_Pages.size());
        // The index is unsigned, so stepping back from page 0 is handled apart: 0 - 1 would become
        // a huge index that SelectPage ignores.
        if (keys->IsKeyDown(42) || keys->IsKeyDown(54))
            SelectPage(m_CurrentPage == 0 ? count - 1 : m_CurrentPage - 1, false);
        else
            SelectNextPage(false);
        return true;
    }
    return CJWindow::OnKeyDown(key);
}

void CJTabControl::Draw(CFrameInterface* frame)
{
    // The cast is unchecked: the frame passed in must really be a COffsetClippedProxyFrame.
    auto* proxy = static_cast<COffsetClippedProxyFrame*>(frame);
    const CRect whole { 0, 0, GetWidth(), GetHeight() };
    const int32_t gap = GetTitleLineGap();
    CBlitType& trans = CBlitTrans::GetInstance();
    const size_t count = m_Pages.size();
    for (size_t i = 0; i < count; ++i) {
        const bool current = i == m_CurrentPage;
        CRect r = m_TabRects[i];
        int32_t textOffset = gap;
        CRect clip = r;
        if (!current) {
            r.top += 1;
            trans.SetOpacity(0.8f);
            // Text on an overlapped tab moves left by the overlap, but not past the tab's own
            // edge.
            textOffset = std::max(textOffset - int32_t(m_Overlap), 0);
            if (i + 1 < count)
                clip.right = std::min(clip.right, m_TabRects[i + 1].left);
            // With tabs at 0, 47, 94 and 140, each 60 wide, and the second current, the first is
            // cut at 47 and the third starts at 107, where the current tab ends.
            if (i > 0 && i - 1 == m_CurrentPage)
                clip.left = std::max(clip.left, m_TabRects[i - 1].right);
        }
        proxy->SetClipRectangle(clip);
        DrawBevelBox(GetFont(), frame, r, true, 7, current);
        DrawFontString(GetFont(), frame, r.left + textOffset + 1, r.top + gap + 1, m_Pages[i]->GetTitle());
        proxy->SetClipRectangle(whole);
        // The blit type is a shared instance, so full opacity is restored before anything else
        // draws with it.
        trans.SetOpacity(1.0f);
    }
    CJWindow::Draw(frame);
    const int32_t top = int32_t(m_TabHeight);
    DrawBevelBox(GetFont(), frame, CRect { 0, top, GetWidth(), GetHeight() }, true, 13, true);
    if (m_CurrentPage < count) {
        const CRect& tab = m_TabRects[m_CurrentPage];
        // The two boxes cover the body left and right of the current tab and leave out the span
        // beneath it. A tab that touches the control's edge needs no box on that side.
        if (m_CurrentPage > 0)
            DrawBevelBox(GetFont(), frame, CRect { 0, top, tab.left, GetHeight() }, true, 2, true);
        if (tab.right < GetWidth())
            DrawBevelBox(GetFont(), frame, CRect { tab.right, top, GetWidth(), GetHeight() }, true, 2, true);
    }
}
