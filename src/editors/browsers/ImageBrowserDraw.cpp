// Drawing the image browser: its bevel, then inside the client area less
// two pixels the cells (the selected one filled, the one under the pointer
// bevelled), their pictures and their names; the dragged picture; the
// children (scroll bars).
#include "editors/browsers/ImageBrowser.h"

#include "editors/browsers/ImageBrowserCell.h"
#include "graphics/frames/ImageBrowserItemBridge.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/proxies/OpacityProxyFrame.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// Every bevel edge: left, top, right, bottom.
constexpr uint32_t kAllEdges = 15;
constexpr int32_t kClientInset = 2;
// A cell at least this wide is a row of its own (a list without pictures):
// its name stays on one line at its left.
constexpr uint32_t kRowCellWidth = 1000;
constexpr int32_t kRowLabelGap = 2;

bool Overlap(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void CImageBrowser::Draw(CFrameInterface* frame)
{
    auto* proxy = static_cast<COffsetClippedProxyFrame*>(frame);
    const CPoint scroll = GetScrollOffsetOrZero();
    DrawBevelBox(GetFont(), frame, CRect { scroll.x, scroll.y, scroll.x + GetWidth(), scroll.y + GetHeight() }, true,
        kAllEdges, false);

    CRect clip;
    if (GetVisibleClientRect(kClientInset, kClientInset, clip) && !clip.IsEmpty()) {
        proxy->SetClipRectangle(clip);
        LayoutCells();
        CPoint pointer { -1, -1 };
        if (const CMouseState* mouse = GetMouseState())
            ScreenToContentPoint(mouse->GetPositionPoint(), pointer);
        const int32_t inset = int32_t(uint32_t(GetFontLineHeight(GetFont())) / 5u);
        for (uint32_t i = 0; i < m_Cells.size(); ++i)
            DrawCell(frame, i, clip, pointer, inset);
        SetDrawOffsetAndClip(proxy);
    }

    DrawDragImage(proxy->GetTarget());
    CJWindow::Draw(frame);
}

void CImageBrowser::DrawCell(
    CFrameInterface* frame, uint32_t index, const CRect& clip, const CPoint& pointer, int32_t inset)
{
    const ImageBrowserCell& cell = *m_Cells[index];
    const CRect& rect = cell.m_CellRect;
    // A cell outside the clip would draw nothing, and cannot be under the
    // pointer either.
    if (!Overlap(rect, clip))
        return;
    const CRect inner { rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset };
    if (int32_t(index) == m_Selected)
        frame->FillRect(inner, GetColor(kSelectionColor));

    // No hover while the left button alone is held: that is a drag.
    const CMouseState* mouse = GetMouseState();
    const bool onlyLeftHeld = mouse && mouse->GetButtons() == kMouseButtonLeft;
    if (IsEnabled() && Contains(rect, pointer) && Contains(clip, pointer) && !onlyLeftHeld) {
        DrawBevelBox(GetFont(), frame, rect, true, kAllEdges, false);
        DrawBevelBox(GetFont(), frame, inner, false, kAllEdges, false);
        m_Hovered = int32_t(index);
    }

    const CPoint picture { rect.left + cell.m_ImageOffsetX, rect.top + cell.m_RowOffset + cell.m_ImageOffsetY };
    cell.GetBridge()->Draw(frame, picture);
    DrawLabel(frame, cell);
}

void CImageBrowser::DrawLabel(CFrameInterface* frame, const ImageBrowserCell& cell)
{
    const CRect& rect = cell.m_CellRect;
    const int32_t lineHeight = GetFontPointSizeInPixels(m_pLabelFont);
    if (cell.m_Width >= kRowCellWidth) {
        DrawFontString(m_pLabelFont, frame, rect.left, rect.bottom - lineHeight - kRowLabelGap, cell.m_Label);
        return;
    }
    const int32_t centre = rect.left + int32_t(cell.m_Width / 2);
    int32_t y = rect.bottom - int32_t(cell.m_LabelLines) * lineHeight - 1;
    for (const CJString& line : cell.m_LabelLineTexts) {
        DrawFontString(m_pLabelFont, frame, centre - GetFontStringWidth(m_pLabelFont, line) / 2, y, line);
        y += lineHeight;
    }
}

void CImageBrowser::DrawDragImage(CFrameInterface* target)
{
    if (!target || !IsDragUnderWay())
        return;
    COpacityProxyFrame faded(target, kDragImageOpacity);
    m_Cells[size_t(m_Selected)]->GetBridge()->Draw(&faded, GetDragImagePosition());
}
