/*
 * Shows a caption of one or several lines and, when auto-sizing, fits the label to it. SetTitle
 * measures the text and sets m_bMultiLine, which Draw and UpdateHint then follow, so a caption
 * must go through SetTitle to be shown properly. A single line that does not fit is drawn
 * shortened, and the hint supplies the full text. Alignment 1 centres, 2 aligns right and other
 * values align left, in the drawing and in the hint's position alike.
 */
#include "ui/controls/Static.h"

#include "foundation/math/Rect.h"
#include "objects/libraries/SkinTheme.h"
#include "ui/windows/DimmedBlitTypes.h"
#include "ui/windows/TextFitting.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// A label asked whether it wants an automatic shortcut asks its neighbour the
// same; a label after a label must not pass the question on again.
bool g_bAskingForAutoShortcut = false;

} // namespace

CJStatic::CJStatic(CJWindow* themeSpecifier, const char* caption)
    : CSkinnedStaticText(themeSpecifier)
{
    Construct(CJString(caption ? caption : ""));
}

CJStatic::CJStatic(CJWindow* themeSpecifier, const CJString& caption)
    : CSkinnedStaticText(themeSpecifier)
{
    Construct(caption);
}

CJStatic::~CJStatic() = default;

void CJStatic::Construct(const CJString& caption)
{
    if (CSkinTheme* theme = GetTheme())
        m_pSkin.reset(theme->CreateStaticTextSkin(this));
    // Must come before the height is set, because it decides whether the caption has several
    // lines.
    SetTitle(caption);
    // One line high unless the caption already sized the label to all its lines.
    if (!m_bMultiLine)
        SetHeight(GetFontTextHeight(GetFont()) + 2 * GetTitleLineGap() + 2);
}

void CJStatic::SetToolTip(const CJString& text, int32_t hintKind, int32_t hintAtCaption)
{
    m_ToolTip = text;
    m_HintKind = hintKind;
    m_HintAtCaption = hintAtCaption;
}

int32_t CJStatic::GetMeasuringLineSpacing() const
{
    // The division comes first and drops the remainder: a line height of 14 gives 2 * 2 = 4, not
    // 28 / 5 = 5.
    return 2 * (GetFontLineHeight(GetFont()) / 5);
}

void CJStatic::SetTitle(const CJString& title)
{
    // An unchanged title is not stored again, but the measuring below still runs; SetFont relies
    // on this when it passes the current title back in.
    if (!(title == GetTitle()))
        CJWindow::SetTitle(title);
    if (!m_bAutoSize)
        return;
    const CJString& text = GetTitle();
    const int32_t gap = GetTitleLineGap();
    if (!text.IsEmpty() && text.FindChar(u'\n') >= 0) {
        m_bMultiLine = true;
        // Unlike a single line, a caption with line breaks sets the size exactly, so the label may
        // also shrink.
        SetSize(GetMultiLineTextWidth(GetFont(), text) + 2 * gap + 2,
            GetMultiLineTextHeight(GetFont(), text, GetMeasuringLineSpacing()) + 2 * gap + 2);
        return;
    }
    m_bMultiLine = false;
    const int32_t needed = GetTitleSizingWidth(GetFont(), text) + 2 * gap;
    // A label never narrows: rows of labels keep their columns when a value shrinks.
    if (needed > GetWidth())
        SetSize(needed, GetFontTextHeight(GetFont()) + 2 * gap + 2);
}

void CJStatic::SetFont(CFont* font)
{
    CJWindow::SetFont(font);
    // Clears the old width first; SetTitle only widens a single-line label, so a smaller font
    // would otherwise leave it at the size of the larger one.
    SetSize(0, 0);
    SetTitle(GetTitle());
}

void CJStatic::Draw(CFrameInterface* frame)
{
    const int32_t gap = GetTitleLineGap();
    // x is an anchor, not always the left edge: the text starts at it, is centred on it or ends at
    // it, depending on the alignment.
    int32_t x = gap;
    if (m_Alignment == 1)
        x = GetWidth() / 2;
    else if (m_Alignment == 2)
        x = GetWidth() - gap - 1;
    const int32_t y = gap + 1;
    const int32_t room = GetWidth() - 2 * gap;
    if (m_bMultiLine) {
        DrawMultiLineText(GetFont(), frame, x, y, GetTitle(), gap, m_Alignment);
    } else if (GetFontStringWidth(GetFont(), GetTitle()) > room) {
        // Too long for the label: cut at its end, never at its aligned-away
        // start; the hint shows the whole text.
        DimmedBlitTypes dimming(!IsEnabledInTree() || IsTracking());
        const CJString shown = ShortenToWidth(GetFont(), GetTitle(), room);
        const int32_t width = GetFontStringWidth(GetFont(), shown);
        // The shortened text is drawn from its left edge, so the anchor is converted here. A
        // right-aligned label 100 wide with a gap of 2 has its anchor at 97; text 90 wide then
        // starts at 7.
        const int32_t left = m_Alignment == 1 ? x - width / 2 : m_Alignment == 2 ? x - width : x;
        DrawFontString(GetFont(), frame, left, y, shown);
    } else {
        DrawTitle(frame, x, y, m_Alignment);
    }
    CJWindow::Draw(frame);
}

bool CJStatic::UpdateHint(const CPoint& point)
{
    CJString text;
    const CJString& title = GetTitle();
    const bool cutOff
        = !title.IsEmpty() && !m_bMultiLine && GetFontStringWidth(GetFont(), title) > GetWidth();
    // A cut-off title comes first in the hint, with any tool tip on a new line below it. With
    // neither, the base window decides.
    if (cutOff)
        text = title;
    if (!m_ToolTip.IsEmpty()) {
        if (!text.IsEmpty())
            text += "\n";
        text += m_ToolTip;
    }
    if (text.IsEmpty())
        return CJWindow::UpdateHint(point);

    int32_t x = point.x - 1;
    int32_t y = point.y - 1;
    // The hint normally opens beside the pointer; for a cut-off title it is laid over the caption
    // instead, following its alignment, so that the full text covers the shortened one.
    if (cutOff || m_HintAtCaption == 1) {
        const CRect& screen = GetScreenRect();
        const int32_t gap = GetTitleLineGap();
        const int32_t width = GetFontStringWidth(GetFont(), text);
        y = screen.top + gap + 1;
        if (m_Alignment == 1) {
            x = (screen.left + screen.right) / 2 - width / 2;
        } else if (m_Alignment == 2) {
            x = screen.right - gap - width - 1;
            // A hint wider than the label would begin to the left of it, so its start is held at
            // the label's left edge.
            if (x < screen.left)
                x = screen.left;
        } else {
            x = screen.left + gap;
        }
    }
    ShowHint(uint32_t(m_HintKind), text, x, y);
    return true;
}

// A label wants a shortcut only on behalf of the tab stop right after it, and only if that window
// does not want one itself.
bool CJStatic::WantsAutoShortcut()
{
    if (g_bAskingForAutoShortcut)
        return false;
    CJWindow* next = GetNextSibling();
    if (!next || !next->IsTabStop())
        return false;
    // Shared by all labels and set only during the one question below. If the neighbour is a label
    // too, it answers no at once, so this label answers yes instead of sending the question down
    // the row.
    g_bAskingForAutoShortcut = true;
    const bool nextWants = next->WantsAutoShortcut();
    g_bAskingForAutoShortcut = false;
    return !nextWants;
}
