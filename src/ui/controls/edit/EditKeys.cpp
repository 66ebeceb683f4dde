// The edit box's key table: caret movement, deleting, Insert, Undo and the
// zoom editor; everything from 32 up is typed.
#include "ui/controls/edit/Edit.h"

#include "ui/input/KeyboardState.h"

namespace {

constexpr uint32_t kKeySelectAll = 1; // Ctrl+A
constexpr uint32_t kKeyBackspace = 8;
constexpr uint32_t kKeyUndo = 26; // Ctrl+Z; F11 arrives as the same value
constexpr uint32_t kLineFeed = 10;
constexpr uint32_t kFirstTypedCharacter = 32;

bool IsEitherDown(uint32_t left, uint32_t right)
{
    const CKeyboardState* keys = GetKeyboardState();
    return keys->IsKeyDown(left) || keys->IsKeyDown(right);
}

} // namespace

bool CJEdit::OnKeyDown(uint32_t key)
{
    const CJString previousText(GetTitle());
    if (key == kTypedEnter && m_bAcceptsReturn)
        return TypeCharacter(kLineFeed, previousText);
    if (key >= kFirstTypedCharacter)
        return TypeCharacter(key, previousText);
    return HandleKeyCommand(key, previousText);
}

// Keys below 32 that the table does not name are not taken.
bool CJEdit::HandleKeyCommand(uint32_t key, const CJString& previousText)
{
    switch (key) {
    case kKeySelectAll:
        SelectAll();
        return true;
    case kKeyCommandHome:
        SetCaret(0, kCaretFollowShift);
        return true;
    case kKeyCommandEnd:
        SetCaret(GetTitle().GetLength(), kCaretFollowShift);
        return true;
    case kKeyCommandLeft:
        SetCaret(m_Caret > 0 ? m_Caret - 1 : 0, kCaretFollowShift);
        return true;
    case kKeyCommandRight:
        SetCaret(m_Caret + 1, kCaretFollowShift);
        return true;
    case kKeyCommandPageUp:
        for (uint32_t i = 0; i < kPageStep; ++i)
            SetCaret(m_Caret > 0 ? m_Caret - 1 : 0, kCaretFollowShift);
        return true;
    case kKeyCommandPageDown:
        for (uint32_t i = 0; i < kPageStep; ++i)
            SetCaret(m_Caret + 1, kCaretFollowShift);
        return true;
    case kKeyCommandUp:
        if (!m_bMultiLine)
            return false;
        MoveCaretVertically(-1);
        return true;
    case kKeyCommandDown:
        if (!m_bMultiLine)
            return false;
        MoveCaretVertically(1);
        return true;
    case kKeyBackspace:
        if (m_Caret == 0)
            return true;
        // Without a selection the character before the caret becomes one
        // (Shift extends, otherwise the caret steps onto it).
        if (!HasSelection())
            SetCaret(m_Caret - 1, kCaretFollowShift);
        ClipboardDelete(kClipboardCarryOut);
        RevertIfInvalid(previousText);
        return true;
    case kKeyCommandDelete:
        ClipboardDelete(kClipboardCarryOut);
        RevertIfInvalid(previousText);
        return true;
    case kKeyCommandInsert:
        // Shift+Insert and Ctrl+Insert are the screen window's paste and copy.
        if (IsEitherDown(kKeyLeftShift, kKeyRightShift) || IsEitherDown(kKeyLeftCtrl, kKeyRightCtrl))
            return false;
        SetInsertMode(!IsInsertMode());
        return true;
    case kKeyUndo:
        Undo(kClipboardCarryOut);
        return true;
    case kKeyCommandF2:
        if (!m_bZoomAllowed)
            return false;
        OpenZoomEditor();
        return true;
    default:
        return false;
    }
}

void CJEdit::MoveCaretVertically(int32_t direction)
{
    CJString display;
    GetDisplayText(display);
    CPoint caret;
    GetCharPosition(caret, display, m_Caret);
    const int32_t step = GetLineStep();
    if (direction < 0) {
        // Nothing above the first line.
        if (caret.y <= GetTitleLineGap())
            return;
        SetCaret(GetCharIndexAt(caret.x, caret.y - step / 2), kCaretFollowShift);
        return;
    }
    SetCaret(GetCharIndexAt(caret.x, caret.y + step / 2 + step), kCaretFollowShift);
}
