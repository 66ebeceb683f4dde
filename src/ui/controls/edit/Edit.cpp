// The edit box's construction, settings, focus, caret and selection, undo
// and validation.
#include "ui/controls/edit/Edit.h"

#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// An empty edit is sized for this many characters.
const char* const kEmptySizingText = "XXXXXXXXXXXX";
// A titled edit gets this much room beyond its text.
const char* const kSpareSizingText = "XXXX";

} // namespace

CJEdit::CJEdit(CJWindow* themeSpecifier)
    : CJWindow(themeSpecifier)
{
    Construct(CJString());
}

CJEdit::CJEdit(CJWindow* themeSpecifier, const CJString& text)
    : CJWindow(themeSpecifier)
{
    Construct(text);
}

CJEdit::~CJEdit()
{
    // The menu's commands and its close notification point at this edit.
    if (CJWindow* menu = m_ContextMenu.Get()) {
        // Cleared before the close, so the edit no longer refers to the menu while it shuts down;
        // the local pointer still reaches it.
        m_ContextMenu = nullptr;
        menu->ProcessClose();
    }
}

// Shared by both constructors. SetTitle runs during construction, so it resolves to this class's
// version even for a derived edit, and with select on focus at its default the initial text starts
// out selected.
void CJEdit::Construct(const CJString& text)
{
    SetTabStop(true);
    SetAlwaysFramed(true);
    // Typed "&" is text, not a shortcut mark.
    SetReadsMarkup(false);
    SetTitle(text);

    // A width that is already set is kept; the sizing below serves an edit that has none.
    if (GetWidth() != 0)
        return;
    CFont* font = GetFont();
    const int32_t gap = GetTitleLineGap();
    int32_t width = 0;
    if (text.IsEmpty())
        width = GetFontStringWidth(font, CJString(kEmptySizingText));
    else
        width
            = GetFontStringWidth(font, text) + 1 + gap + GetFontStringWidth(font, CJString(kSpareSizingText));
    // For a text 40 wide, spare room of 28 and a gap of 3, the width is 40 + 1 + 3 + 28 + 6 = 78.
    SetSize(width + 2 * gap, GetFontTextHeight(font) + kLineSpacing + 2 * gap);
}

// --- settings -------------------------------------------------------------------------------------

void CJEdit::SetForbiddenCharacters(const char* characters)
{
    m_ForbiddenCharacters = CJString(characters);
}

void CJEdit::SetLineCount(int32_t lines)
{
    m_bMultiLine = true;
    // With a text height of 12 and a gap of 3, four lines give (12 + 2) * 4 + 6 = 62.
    SetHeight((GetFontTextHeight(GetFont()) + kLineSpacing) * lines + 2 * GetTitleLineGap());
}

bool CJEdit::IsInsertMode()
{
    return GetToolkitState().m_bInsertMode;
}

void CJEdit::SetInsertMode(bool insert)
{
    GetToolkitState().m_bInsertMode = insert;
}

int32_t CJEdit::GetLineStep() const
{
    return GetFontLineHeight(GetFont()) + kLineSpacing;
}

// --- title and focus ------------------------------------------------------------------------------

void CJEdit::SetTitle(const CJString& title)
{
    m_Scroll = 0;
    CJWindow::SetTitle(title);
    // Clamping reads the stored title, so it has to follow the base call; a shorter text would
    // otherwise leave the caret beyond its end.
    ClampPositions();
    if (m_bSelectOnFocus)
        SelectAll();
}

void CJEdit::SetActive(bool active)
{
    if (active && !m_ContextMenu.Get()) {
        // This is the text Undo goes back to. It is taken at each activation without an open menu,
        // even if the edit was active already.
        m_UndoText = GetTitle();
        if (m_bSelectOnFocus)
            SelectAll();
    }
    CJWindow::SetActive(active);
}

CSequence* CJEdit::GetCursor(const CPoint& point)
{
    if (IsEnabledInTree())
        return GetCursorByIndex(1);
    return CJWindow::GetCursor(point);
}

// --- caret and selection --------------------------------------------------------------------------

uint32_t CJEdit::ClampIndex(uint32_t index) const
{
    const uint32_t length = GetTitle().GetLength();
    // The length itself is a valid index: the caret may stand after the last character.
    return index < length ? index : length;
}

void CJEdit::ClampPositions()
{
    m_Caret = ClampIndex(m_Caret);
    m_Anchor = ClampIndex(m_Anchor);
    m_SelectionEnd = ClampIndex(m_SelectionEnd);
}

// Shift is resolved to one of the other two modes first. From caret and anchor at 3, moving to 7
// with kCaretExtend selects 3 to 7, while kCaretCollapse puts both at 7.
void CJEdit::SetCaret(uint32_t index, uint32_t mode)
{
    if (mode == kCaretFollowShift) {
        const CKeyboardState* keys = GetKeyboardState();
        mode = keys->IsKeyDown(kKeyLeftShift) || keys->IsKeyDown(kKeyRightShift) ? kCaretExtend
                                                                                 : kCaretCollapse;
    }
    m_Caret = ClampIndex(index);
    m_SelectionEnd = m_Caret;
    if (mode == kCaretCollapse)
        m_Anchor = m_Caret;
}

void CJEdit::SelectAll()
{
    m_Anchor = 0;
    m_Caret = GetTitle().GetLength();
    m_SelectionEnd = m_Caret;
}

// In "one two" a caret at 5 selects 4 to 7, and a caret at 3, on the space, selects "one". Only
// spaces separate words, so punctuation and line feeds count as part of them.
void CJEdit::SelectWord()
{
    const CJString& text = GetTitle();
    const uint32_t length = text.GetLength();
    uint32_t start = ClampIndex(m_Caret);
    while (start > 0 && text.GetAtChecked(start - 1) != u' ')
        --start;
    uint32_t end = ClampIndex(m_Caret);
    while (end < length && text.GetAtChecked(end) != u' ')
        ++end;
    // No word touches the caret, as in an empty text or between two spaces; the old selection
    // stays.
    if (start == end)
        return;
    m_Anchor = start;
    m_Caret = end;
    m_SelectionEnd = end;
}

// --- text changes -----------------------------------------------------------------------------------

void CJEdit::StoreText(const CJString& text)
{
    // The base's title: typing must not select the whole text.
    CJWindow::SetTitle(text);
    ClampPositions();
}

void CJEdit::PutBack(const CJString& previousText)
{
    // Going through SetTitle also resets the scroll and, with select on focus, selects the
    // restored text, ready to be typed over.
    SetTitle(previousText);
    ClampPositions();
}

void CJEdit::PlayErrorSound()
{
    BroadcastToGamePlugIns(GetGamePlugInList(), CPlaySoundMessage("Player Error.wav"));
}

bool CJEdit::ValidateText(const CJString& text)
{
    // Two zero bounds mean no range, so a range of exactly 0 to 0 cannot be imposed. Otherwise
    // both bounds are inclusive.
    if ((m_Minimum == 0.0f && m_Maximum == 0.0f) || text.IsEmpty())
        return true;
    const float value = text.ToFloat();
    if (m_Minimum <= value && value <= m_Maximum)
        return true;
    PlayErrorSound();
    return false;
}

// Judges the title as it stands, so the new text must be stored before the call and the former one
// passed in. The parent is not notified of a refused text.
bool CJEdit::RevertIfInvalid(const CJString& previousText)
{
    if (ValidateText(GetTitle())) {
        NotifyParent(kCommandChanged);
        return true;
    }
    PutBack(previousText);
    return false;
}

void CJEdit::SetTextValidated(const CJString& text)
{
    // Copied before SetTitle replaces it, so that a refusal can restore it.
    const CJString previous(GetTitle());
    SetTitle(text);
    RevertIfInvalid(previous);
}

// If the text was "12" at focus and is now "15", the first run shows "12" and keeps "15" as the
// undo text; the next swaps them back.
bool CJEdit::Undo(CClipboardQueryType type)
{
    const bool differs = !(m_UndoText == GetTitle());
    if (!differs || type != kClipboardCarryOut)
        return differs;
    const CJString current(GetTitle());
    SetTitle(m_UndoText);
    m_UndoText = current;
    // The whole text is selected here explicitly, because SetTitle does so only with select on
    // focus.
    m_Anchor = 0;
    m_Caret = GetTitle().GetLength();
    m_SelectionEnd = m_Caret;
    NotifyParent(kCommandChanged);
    return true;
}
