// The mouse on the edit box: a left press places the caret (Shift extends),
// a drag selects, a double click selects a word, the right button opens the
// context menu.
#include "ui/controls/edit/Edit.h"

#include "ui/input/MouseState.h"

namespace {

constexpr uint32_t kLeftButton = 0;
constexpr uint32_t kRightButton = 1;

} // namespace

uint32_t CJEdit::GetCharIndexAtScreenPoint(const CPoint& point)
{
    CPoint local;
    ScreenToContentPoint(point, local);
    return GetCharIndexAt(local.x + m_Scroll, local.y);
}

bool CJEdit::OnMouseDown(uint32_t button, const CPoint& point)
{
    // The base starts the capture that a drag then follows.
    CJWindow::OnMouseDown(button, point);
    if (button == kLeftButton) {
        SetCaret(GetCharIndexAtScreenPoint(point), kCaretFollowShift);
        return true;
    }
    if (button == kRightButton) {
        OpenContextMenu();
        return true;
    }
    return false;
}

bool CJEdit::OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled)
{
    if (CJWindow::OnMouseDoubleClick(button, point, handled))
        return true;
    if (button != kLeftButton)
        return false;
    SetCaret(GetCharIndexAtScreenPoint(point), kCaretFollowShift);
    SelectWord();
    return true;
}

bool CJEdit::OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & kMouseButtonLeft))
        return CJWindow::OnMouseDrag(point, delta, buttons, cursor);
    SetCaret(GetCharIndexAtScreenPoint(point), kCaretExtend);
    return true;
}
