// Drawing CJListBox: the bevel, the selection bar, the type-ahead highlight
// and the caret of the single-line look, then only the visible rows with
// their icons, tree lines and texts (cut into columns under a header).
#include <algorithm>

#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/FrameList.h"
#include "platform/Clock.h"
#include "ui/controls/Header.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/list/ListBox.h"
#include "ui/windows/DimmedBlitTypes.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// The values index both kIconNames and the list's m_IconIndex, so the three must keep the same
// order.
enum ListIcon : int32_t { kOpenFolderIcon = 0, kClosedFolderIcon = 1, kFileIcon = 2 };
const char* const kIconNames[3] = { "Folder Open Icon", "Folder Closed Icon", "File Icon" };
constexpr int32_t kIconNotLookedUp = -1;
// Differs from "not looked up yet" so that a missing icon is not searched for again on each draw.
constexpr int32_t kIconMissing = -2;

// Window colours the list draws with.
constexpr uint32_t kTreeLineColor = 1;
constexpr uint32_t kHighlightColor = 2;
constexpr uint32_t kSelectionBarColor = 4;

// Every bevel edge: left, top, right, bottom.
constexpr uint32_t kAllEdges = 15;

CRect Intersection(const CRect& a, const CRect& b)
{
    CRect out;
    // Without an overlap the answer is a default rectangle, not whatever Intersect left behind.
    if (!out.Intersect(a, b))
        out = CRect();
    return out;
}

} // namespace

void CJListBox::Draw(CFrameInterface* frame)
{
    DrawListContents(frame, false);
}

void CJListBox::DrawListContents(CFrameInterface* frame, bool raised)
{
    const bool dimmed = !IsEnabledInTree();
    // A named object, so it lasts until the method returns and also spans the base class's Draw.
    const DimmedBlitTypes dimming(dimmed);
    DrawBevelBox(GetFont(), frame, CRect { 0, 0, GetWidth(), GetHeight() }, raised, kAllEdges, false);

    const int32_t inset = GetTextInset();
    const int32_t rowHeight = GetRowHeight();
    const int32_t count = int32_t(m_Rows.size());
    // The single-line look and selection-only lists show bare texts.
    const bool bare = m_bSingleLineLook || m_bSelectionOnly;
    const int32_t iconWidth = m_bHasFolders && !bare ? GetIconWidth() : 0;
    const int32_t indent = bare ? 0 : GetIndentWidth();

    // Painted before the rows so that their texts lie on top of the bar and the highlight. Without
    // a selected row neither is drawn, nor is the caret.
    if (const JListRow* selected = GetRow(m_SelectedRow)) {
        const int32_t x1 = int32_t(selected->m_Depth) * indent + inset + iconWidth;
        // Row 5 with rows 21 high, a scroll position of 42 and an inset of 4 lies at 105 - 42 + 4
        // = 67.
        const int32_t y = m_SelectedRow * rowHeight - m_ScrollPosition + inset;
        // A box that shows one row out of several gets no bar; a list whose single item is
        // selected does.
        if (m_ShownRows > 1 || count == 1)
            DrawSelectionBar(frame, y);
        DrawTypedHighlight(frame, x1, y, dimmed);
    }

    const int32_t first = std::max(m_ScrollPosition / rowHeight, 0);
    // Rounded up so that a partly visible last row is drawn too. With a scroll position of 30, a
    // visible height of 105 and rows 21 high, first is 1 and end is 155 / 21 = 7, so rows 1 to 6
    // are drawn, the first of them at y = 21 - 30 + 4 = -5.
    const int32_t end = std::min((m_ScrollPosition + GetVisibleHeight() + rowHeight - 1) / rowHeight, count);
    int32_t y = first * rowHeight - m_ScrollPosition + inset;
    for (int32_t row = first; row < end; ++row, y += rowHeight) {
        const int32_t depth = int32_t(m_Rows[size_t(row)].m_Depth);
        // The text starts right of the indentation and the icon column, and half the row spacing
        // below the row's top, which centres the line.
        DrawItem(frame, inset, y, depth * indent + iconWidth, m_RowSpacing / 2, row);
        if (m_bHasFolders && !bare)
            DrawRowIconAndLines(frame, row, y, iconWidth);
    }

    CJWindow::Draw(frame);
    // Stepped after drawing, so this draw shows the old position and the next one the moved
    // position.
    StepSmoothScroll();
}

// Marks the matched part of the selected row's text and finds the caret position: behind the
// match, or at the start of the text when nothing is typed. It also ends the life of typed text
// that has grown too old, so expiry here depends on the list being drawn.
void CJListBox::DrawTypedHighlight(CFrameInterface* frame, int32_t x1, int32_t y, bool dimmed)
{
    const uint32_t now = platform::GetTickCount32();
    // Under the matched characters where the columns put them.
    x1 += GetFirstFieldOffset();
    int32_t caretX = x1;
    if (m_TypedText.IsNotEmpty()) {
        // The unsigned difference stays right when the tick counter wraps: a character typed 100
        // ms before the wrap and drawn 100 ms after it is 200 ms old.
        if (now - m_TypedTime > kTypedTextLifetimeMs) {
            ClearTypedText();
        } else {
            CJString text;
            GetSelectedText(text);
            CJString matched;
            text.MidN(matched, m_MatchOffset, m_TypedText.GetLength());
            // The match is measured in the row's own characters: for "Dark Stone" with offset 5
            // and three typed characters, the highlight starts after "Dark " and is as wide as
            // "Sto".
            const int32_t left = x1 + GetFontStringWidth(GetFont(), text, int32_t(m_MatchOffset));
            const int32_t width = GetFontStringWidth(GetFont(), matched);
            frame->FillRectangle(left, y, left + width, y + GetRowHeight(), GetColor(kHighlightColor));
            caretX = left + width;
        }
    }
    // The tick bit changes every 256 ms, so the caret is on for 256 ms and off for as long.
    if (HasFocus() && m_ShownRows == 1 && m_bSingleLineLook && !dimmed && (now & kCaretBlinkBit))
        frame->DrawLine(caretX, 1, caretX, GetHeight() - 2, GetColor(kHighlightColor));
}

// Draws the row's icon between its indentation and its text, then one cell of tree lines for each
// level from 1 to the row's depth. First-level rows have depth 0 and so get no lines.
void CJListBox::DrawRowIconAndLines(CFrameInterface* frame, int32_t row, int32_t y, int32_t iconWidth)
{
    const JListRow& record = m_Rows[size_t(row)];
    const int32_t inset = GetTextInset();
    const int32_t indent = GetIndentWidth();
    const int32_t depth = int32_t(record.m_Depth);
    if (iconWidth > 0) {
        const int32_t x = inset + depth * indent + iconWidth / 2;
        const int32_t centreY = y + GetRowHeight() / 2;
        if (record.m_bExpandable) {
            if (record.m_bExpanded)
                DrawOpenFolderIcon(frame, x, centreY);
            else
                DrawClosedFolderIcon(frame, x, centreY);
        } else {
            DrawFileIcon(frame, x, centreY);
        }
    }
    const bool leaf = !record.m_bExpandable;
    for (int32_t level = 1; level <= depth; ++level) {
        const int32_t x = inset + (level - 1) * indent;
        // Levels from 32 on have no bit in the mask and are drawn as if more siblings followed.
        const bool lastAtLevel = level < 32 && (record.m_LastChildMask & (1u << level)) != 0;
        // The row's own level gets a joint; an upper level gets a through line while its ancestor
        // has later siblings. For depth 2 and mask 2, level 1 has ended and stays empty, and level
        // 2 gets the middle joint.
        if (level == depth) {
            if (lastAtLevel)
                DrawLastChildJoint(frame, x, y, uint32_t(level), leaf);
            else
                DrawMiddleChildJoint(frame, x, y, uint32_t(level), leaf);
        } else if (!lastAtLevel) {
            DrawPassLine(frame, x, y, uint32_t(level), leaf);
        }
    }
}

// --- rows ----------------------------------------------------------------------------------------

void CJListBox::DrawItem(
    CFrameInterface* frame, int32_t x, int32_t y, int32_t textDx, int32_t textDy, int32_t row)
{
    const JListRow* record = GetRow(row);
    if (!record || !m_pSource)
        return;
    CBlitType& normal = CBlitNormal::GetInstance();
    CBlitType& trans = CBlitTrans::GetInstance();
    // The blit types are shared instances, so the opacity must be put back after the text or later
    // drawing would stay half transparent.
    const float savedNormal = normal.GetOpacity();
    const float savedTrans = trans.GetOpacity();
    const bool disabled = !m_pSource->IsItemEnabled(record->m_Id);
    if (disabled) {
        normal.SetOpacity(0.5f);
        trans.SetOpacity(0.5f);
    }
    CJString text;
    GetItemText(text, row);
    DrawItemText(frame, x + textDx, y + textDy, row, text);
    if (disabled) {
        normal.SetOpacity(savedNormal);
        trans.SetOpacity(savedTrans);
    }
}

// Must agree with the left-aligned case of DrawColumnText, or the highlight would sit beside the
// characters it marks.
int32_t CJListBox::GetFirstFieldOffset() const
{
    const CJHeader* header = GetHeader();
    if (!header || header->GetColumnCount() < 2)
        return 0;
    const CJHeaderColumn* first = header->GetColumn(0);
    return first && first->m_Alignment == 0 ? int32_t(header->GetTextMargin()) : 0;
}

int32_t CJListBox::GetRowsRight() const
{
    return m_pScrollBar ? m_pScrollBar->GetRect().left : GetWidth();
}

void CJListBox::DrawItemText(CFrameInterface* frame, int32_t x, int32_t y, int32_t row, const CJString& text)
{
    // The cast is unchecked: callers have to pass a frame that really is a
    // COffsetClippedProxyFrame.
    auto* proxy = static_cast<COffsetClippedProxyFrame*>(frame);
    const CRect boxClip = GetLocalVisibleRect();
    CRect rowsClip = boxClip;
    // Keeps the texts from running under the scroll bar.
    rowsClip.right = std::min(rowsClip.right, GetRowsRight());
    const CJHeader* header = GetHeader();
    if (!header || header->GetColumnCount() < 2) {
        proxy->SetClipRectangle(rowsClip);
        DrawFontString(GetFont(), frame, x, y, text);
        proxy->SetClipRectangle(boxClip);
        return;
    }
    // One field per column while fields remain.
    const uint32_t fields = text.CountChar(u'\t') + 1;
    // Three fields under two columns lose the third; one field under two columns leaves the second
    // empty.
    const uint32_t columns = std::min(fields, header->GetColumnCount());
    CJString field;
    int32_t columnLeft = 0;
    for (uint32_t column = 0; column < columns; ++column) {
        const int32_t width = header->GetColumnWidth(column);
        GetTabField(field, text, column);
        // The span follows the header's column edges while the text is also shifted by x, so a
        // deeply indented row has less room before its text is cut.
        const CRect span { columnLeft, rowsClip.top, columnLeft + width, rowsClip.bottom };
        proxy->SetClipRectangle(Intersection(rowsClip, span));
        const CJHeaderColumn* info = header->GetColumn(column);
        CFont* font = info && info->m_pFont ? info->m_pFont : GetFont();
        DrawColumnText(frame, x + columnLeft, y, row, column, field, font);
        columnLeft += width;
    }
    // The clip of the last column would otherwise stay in force for whatever is drawn next.
    proxy->SetClipRectangle(boxClip);
}

void CJListBox::DrawColumnText(
    CFrameInterface* frame, int32_t x, int32_t y, int32_t, uint32_t column, const CJString& text, CFont* font)
{
    const CJHeader* header = GetHeader();
    const CJHeaderColumn* info = header ? header->GetColumn(column) : nullptr;
    const uint32_t alignment = info ? info->m_Alignment : 0;
    const int32_t width = header ? header->GetColumnWidth(column) : 0;
    const int32_t margin = header ? int32_t(header->GetTextMargin()) : 0;
    const int32_t textWidth = GetFontStringWidth(font, text);
    int32_t left;
    // Alignment 0 is left, 2 is right and anything else is centred. With x 54, a width of 100, a
    // margin of 4 and a text 30 wide, the text starts at 58, 120 or 89.
    if (alignment == 0)
        left = x + margin;
    else if (alignment == 2)
        left = x + width - margin - textWidth;
    else
        left = x + width / 2 - textWidth / 2;
    DrawFontString(font, frame, left, y, text);
}

// --- tree lines, selection bar, icons ------------------------------------------------------------------

void CJListBox::DrawLastChildJoint(CFrameInterface* frame, int32_t x, int32_t y, uint32_t, bool)
{
    const int32_t half = GetIndentWidth() / 2;
    const int32_t middle = y + GetRowHeight() / 2;
    const CColor& color = GetColor(kTreeLineColor);
    // The vertical line ends at the row's middle, since no sibling follows below. For an indent of
    // 12 it stands at x + 6 and the branch runs from there to x + 12.
    frame->DrawLine(x + half, y, x + half, middle, color);
    frame->DrawLine(x + half, middle, x + 2 * half, middle, color);
}

void CJListBox::DrawMiddleChildJoint(CFrameInterface* frame, int32_t x, int32_t y, uint32_t, bool)
{
    const int32_t half = GetIndentWidth() / 2;
    const int32_t rowHeight = GetRowHeight();
    const int32_t middle = y + rowHeight / 2;
    const CColor& color = GetColor(kTreeLineColor);
    // The length is rounded down to an even number, 20 for a row 21 high; the line goes on below
    // the branch towards the next sibling.
    frame->DrawLine(x + half, y, x + half, y + (rowHeight & ~1), color);
    frame->DrawLine(x + half, middle, x + 2 * half, middle, color);
}

void CJListBox::DrawPassLine(CFrameInterface* frame, int32_t x, int32_t y, uint32_t, bool)
{
    const int32_t half = GetIndentWidth() / 2;
    frame->DrawLine(x + half, y, x + half, y + GetRowHeight(), GetColor(kTreeLineColor));
}

void CJListBox::DrawSelectionBar(CFrameInterface* frame, int32_t y)
{
    const int32_t inset = GetTextInset();
    frame->FillRectangle(inset, y, GetRowsRight() - inset, y + GetRowHeight(), GetColor(kSelectionBarColor));
}

void CJListBox::DrawOpenFolderIcon(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawIcon(frame, kOpenFolderIcon, x, y);
}

void CJListBox::DrawClosedFolderIcon(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawIcon(frame, kClosedFolderIcon, x, y);
}

void CJListBox::DrawFileIcon(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawIcon(frame, m_bFilesAsOpenFolders ? kOpenFolderIcon : kFileIcon, x, y);
}

namespace {

// The icon's image in the toolkit's icon library; looked up by name once
// (and marked in use there), fetched on each use.
CFrame* GetListIcon(int32_t (&indexes)[3], int32_t which)
{
    CFrameList* icons = GetToolkitState().m_pIconFrames;
    // The index is left untouched here, so the lookup is tried again once a library is present.
    if (!icons)
        return nullptr;
    int32_t& index = indexes[which];
    if (index == kIconNotLookedUp) {
        index = icons->Find(kIconNames[which], -1);
        if (index >= 0)
            icons->LoadItem(uint32_t(index));
        else
            index = kIconMissing;
    }
    // The kept index is checked against the library's current count on each use; a missing icon is
    // negative and gives null.
    return index >= 0 && uint32_t(index) < icons->GetCount() ? icons->GetAt(uint32_t(index)) : nullptr;
}

} // namespace

void CJListBox::DrawIcon(CFrameInterface* frame, int32_t which, int32_t x, int32_t y)
{
    CFrame* icon = GetListIcon(m_IconIndex, which);
    if (!icon)
        return;
    // Half the size is taken off to centre the image; an odd width of 17 puts 8 pixels left of x.
    frame->BlitAt(icon, x - int32_t(icon->GetWidth()) / 2, y - int32_t(icon->GetHeight()) / 2,
        &CBlitTrans::GetInstance());
}

int32_t CJListBox::GetIconWidth() const
{
    if (!m_bHasFolders)
        return 0;
    int32_t widest = 0;
    // The widest of all three icons is taken, whichever are in use, so texts at the same depth
    // line up.
    for (int32_t which = 0; which < 3; ++which)
        if (const CFrame* icon = GetListIcon(m_IconIndex, which))
            widest = std::max(widest, int32_t(icon->GetWidth()));
    return widest;
}
