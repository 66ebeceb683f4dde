// The edit box's clipboard operations. Each answers whether it can run;
// only kClipboardCarryOut runs it, so the context menu can ask first.
#include "ui/controls/edit/Edit.h"

#include "foundation/system/ClipboardBlock.h"

bool CJEdit::ClipboardCopy(CClipboardQueryType type)
{
    ClampPositions();
    if (!HasSelection())
        return false;
    if (type == kClipboardCarryOut) {
        CJString selected;
        GetTitle().MidN(selected, GetSelectionStart(), GetSelectionLength());
        CopyTextToClipboard(selected);
    }
    return true;
}

bool CJEdit::ClipboardDelete(CClipboardQueryType type)
{
    ClampPositions();
    if (HasSelection()) {
        if (type == kClipboardCarryOut) {
            const uint32_t start = GetSelectionStart();
            CJString text(GetTitle());
            text.Delete(start, GetSelectionLength());
            StoreText(text);
            m_Caret = m_Anchor = m_SelectionEnd = start;
            NotifyParent(kCommandChanged);
        }
        return true;
    }
    // The character at the caret goes, but the answer stays false: only a
    // selection makes Delete an offer of the menu.
    if (type == kClipboardCarryOut && m_Caret < GetTitle().GetLength()) {
        CJString text(GetTitle());
        text.Delete(m_Caret, 1);
        StoreText(text);
        NotifyParent(kCommandChanged);
    }
    return false;
}

bool CJEdit::ClipboardCut(CClipboardQueryType type)
{
    const bool canCopy = ClipboardCopy(type);
    if (canCopy && type == kClipboardCarryOut)
        ClipboardDelete(kClipboardCarryOut);
    return canCopy;
}

bool CJEdit::ClipboardPaste(CClipboardQueryType type)
{
    CJString text;
    if (!GetClipboardBlock().ReadText(text))
        return false;
    if (type == kClipboardCarryOut)
        InsertText(text);
    return true;
}
