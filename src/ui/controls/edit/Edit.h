// CJEdit: the toolkit's text field, one line or several. The text being
// edited is the window's title; every change is announced to the parent with
// NotifyParent(kCommandChanged). It keeps a caret and an anchor (the
// selection lies between them), types in insert or overwrite mode (one mode
// for all edit boxes), validates each change against its numeric range and
// puts a refused text back with the error sound, swaps in one step of undo,
// works the clipboard, opens a context menu on the right button and, for
// long texts, a modal zoom editor on F2.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CFrameInterface;
class CSequence;

// What a clipboard operation is asked: kClipboardCarryOut (1) performs it,
// any other value (kClipboardQuery) only asks whether it could run. Either
// way the operation answers that.
using CClipboardQueryType = uint32_t;

class CJEdit : public CJWindow {
public:
    // How SetCaret treats the anchor.
    enum CaretMode : uint32_t {
        kCaretFollowShift = 0, // kCaretExtend while a Shift key is down, else kCaretCollapse
        kCaretCollapse = 1, // the anchor moves with the caret
        kCaretExtend = 2, // the anchor stays: the selection grows or shrinks
    };
    // Each line of a multi-line edit is this much taller than the font's line.
    static constexpr int32_t kLineSpacing = 2;
    // Page Up and Page Down move the caret by this many characters.
    static constexpr uint32_t kPageStep = 20;

    explicit CJEdit(CJWindow* themeSpecifier);
    CJEdit(CJWindow* themeSpecifier, const CJString& text);
    // Closes an open context menu first: its commands point at this edit.
    ~CJEdit() override;

    // --- what derived edits may change -------------------------------------------------------
    virtual void DrawSelection(CFrameInterface* frame, const CJString& displayText);
    virtual void DrawText(CFrameInterface* frame, const CJString& displayText);
    virtual void DrawCaret(CFrameInterface* frame, const CJString& displayText);
    // True without a range (minimum and maximum both 0) or for an empty text,
    // else whether the text's number lies in the range; a refusal plays
    // "Player Error.wav".
    virtual bool ValidateText(const CJString& text);

    // --- CJWindow ------------------------------------------------------------------------------
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    bool OnKeyDown(uint32_t key) override;
    // Gaining the focus remembers the text for Undo (and selects it all with
    // select on focus), unless this edit's context menu is open.
    void SetActive(bool active) override;
    bool ClipboardCut(CClipboardQueryType type) override;
    bool ClipboardCopy(CClipboardQueryType type) override;
    bool ClipboardPaste(CClipboardQueryType type) override;
    bool ClipboardDelete(CClipboardQueryType type) override;
    // Scrolls back to the start; with select on focus the whole text is
    // selected. Caret and anchor are kept within the new text.
    void SetTitle(const CJString& title) override;
    CSequence* GetCursor(const CPoint& point) override;

    // --- settings ------------------------------------------------------------------------------
    void SetForbiddenCharacters(const char* characters);
    void SetAcceptsReturn(bool accepts) { m_bAcceptsReturn = accepts; }
    void SetAllowZoomEditor(bool allow) { m_bZoomAllowed = allow; }
    // Makes the edit multi-line and n lines high.
    void SetLineCount(int32_t lines);
    void SetNumericOnly(bool numericOnly) { m_bNumericOnly = numericOnly; }
    // 0: no limit.
    void SetMaximumLength(uint8_t length) { m_MaximumLength = length; }
    // Both 0: no range.
    void SetRange(float minimum, float maximum)
    {
        m_Minimum = minimum;
        m_Maximum = maximum;
    }
    void SetSelectOnFocus(bool on) { m_bSelectOnFocus = on; }

    const CJString& GetForbiddenCharacters() const { return m_ForbiddenCharacters; }
    bool AcceptsReturn() const { return m_bAcceptsReturn; }
    bool IsZoomAllowed() const { return m_bZoomAllowed; }
    bool IsMultiLine() const { return m_bMultiLine; }
    bool IsNumericOnly() const { return m_bNumericOnly; }
    uint8_t GetMaximumLength() const { return m_MaximumLength; }
    float GetMinimum() const { return m_Minimum; }
    float GetMaximum() const { return m_Maximum; }
    bool SelectsOnFocus() const { return m_bSelectOnFocus; }

    // The insert mode, shared by every edit box; Insert toggles it.
    static bool IsInsertMode();
    static void SetInsertMode(bool insert);

    // --- caret and selection ---------------------------------------------------------------------
    uint32_t GetCaret() const { return m_Caret; }
    uint32_t GetAnchor() const { return m_Anchor; }
    uint32_t GetSelectionEnd() const { return m_SelectionEnd; }
    bool HasSelection() const { return m_Anchor != m_Caret; }
    uint32_t GetSelectionStart() const { return m_Anchor < m_Caret ? m_Anchor : m_Caret; }
    uint32_t GetSelectionLength() const
    {
        return m_Anchor < m_Caret ? m_Caret - m_Anchor : m_Anchor - m_Caret;
    }
    // The index is kept within the text.
    void SetCaret(uint32_t index, uint32_t mode);
    // Anchor 0, caret at the end.
    void SelectAll();
    // The word around the caret: back to just after a space, on to the next
    // space or the end.
    void SelectWord();

    // --- editing ---------------------------------------------------------------------------------
    // Swaps the text with the undo text (a second Undo redoes); true when
    // they differ.
    bool Undo(CClipboardQueryType type);
    const CJString& GetUndoText() const { return m_UndoText; }
    // Types each character of text as if keyed in, after deleting a
    // selection.
    void InsertText(const CJString& text);
    // Notifies the parent when the text validates, else puts the previous
    // text back; whether it validated.
    bool RevertIfInvalid(const CJString& previousText);
    // Sets the title, then notifies the parent when it validates, else puts
    // the previous text back (the zoom editor writes back through this).
    void SetTextValidated(const CJString& text);

    // --- zoom editor and context menu -----------------------------------------------------------------
    // A modal "Text Editor" with a larger multi-line copy of this edit.
    void OpenZoomEditor();
    // Opens the context menu at the pointer; false when none could be made.
    bool OpenContextMenu();
    // Forgets the context menu (run when the menu closes).
    void ClearContextMenu();
    CJWindow* GetContextMenu() const { return m_ContextMenu.Get(); }

    // --- layout of the text --------------------------------------------------------------------------
    int32_t GetScroll() const { return m_Scroll; }
    // The title, wrapped into lines for a multi-line edit (spaces kept; each
    // line feed of the text is followed by a space, so that text indexes map
    // onto display positions by skipping line feeds).
    void GetDisplayText(CJString& out);
    // The content position (before scrolling) of the text index's left edge
    // at the top of its line.
    void GetCharPosition(CPoint& out, const CJString& displayText, uint32_t index);
    // The text index nearest a content point (before scrolling).
    uint32_t GetCharIndexAt(int32_t x, int32_t y);
    // Scrolls so that left..right is visible.
    void ScrollToCaret(int32_t left, int32_t right, int32_t visibleWidth, int32_t textWidth);
    // Line height + kLineSpacing.
    int32_t GetLineStep() const;

protected:
    // Typing one character (32 and above, or a line feed): the typing rules
    // and the validation. False when the character itself is refused.
    bool TypeCharacter(uint32_t character, const CJString& previousText);
    // Replaces the text without selecting it, keeping caret and anchor within it.
    void StoreText(const CJString& text);
    // Puts a refused text back (through SetTitle) and keeps the positions within it.
    void PutBack(const CJString& previousText);
    void PlayErrorSound();

private:
    void Construct(const CJString& text);
    bool HandleKeyCommand(uint32_t key, const CJString& previousText);
    uint32_t GetCharIndexAtScreenPoint(const CPoint& point);
    // -1 a line up, 1 a line down.
    void MoveCaretVertically(int32_t direction);
    // The advance of the character the caret stands on in overwrite mode; 0
    // in insert mode or at the end of the text (the caret is a bar then).
    int32_t GetOverwrittenAdvance(const CJString& displayText);
    uint32_t ClampIndex(uint32_t index) const;
    void ClampPositions();

    uint32_t m_Caret = 0;
    uint32_t m_Anchor = 0;
    uint32_t m_SelectionEnd = 0;
    int32_t m_Scroll = 0;
    bool m_bNumericOnly = false;
    CJString m_ForbiddenCharacters;
    uint8_t m_MaximumLength = 0;
    float m_Minimum = 0.0f;
    float m_Maximum = 0.0f;
    bool m_bZoomAllowed = false;
    bool m_bAcceptsReturn = false;
    bool m_bMultiLine = false;
    bool m_bSelectOnFocus = true;
    // Held weakly: the menu belongs to the tree while open.
    CJWindowWeakPointer m_ContextMenu;
    CJString m_UndoText;
};
