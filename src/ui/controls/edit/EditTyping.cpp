// Typing into the edit box: refused characters, insert and overwrite, typing
// over a selection, the maximum length and the validation after each
// character; pasting types a text character by character.
#include "ui/controls/edit/Edit.h"

namespace {

constexpr uint32_t kLineFeed = 10;
constexpr uint32_t kCarriageReturn = 13;
constexpr uint32_t kFirstTypedCharacter = 32;
// Text is 8-bit or 16-bit: nothing above this can be stored.
constexpr uint32_t kLastStorableCharacter = 0xFFFF;

bool IsNumericCharacter(uint32_t c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

} // namespace

bool CJEdit::TypeCharacter(uint32_t character, const CJString& previousText)
{
    if (character > kLastStorableCharacter || m_ForbiddenCharacters.FindChar(char16_t(character)) >= 0
        || (m_bNumericOnly && !IsNumericCharacter(character))) {
        PlayErrorSound();
        return false;
    }

    const CJString& current = GetTitle();
    const uint32_t length = current.GetLength();
    ClampPositions();
    CJString text(current);
    uint32_t at = m_Caret;
    if (HasSelection()) {
        at = GetSelectionStart();
        text.Delete(at, GetSelectionLength());
        text.InsertChar(at, char16_t(character));
    } else if (!IsInsertMode() && m_Caret < length) {
        text.SetAt(m_Caret, char16_t(character));
    } else {
        text.InsertChar(m_Caret, char16_t(character));
    }

    if (m_MaximumLength != 0 && text.GetLength() > m_MaximumLength) {
        PlayErrorSound();
    } else {
        StoreText(text);
        m_Caret = ClampIndex(at + 1);
        m_Anchor = m_Caret;
        m_SelectionEnd = m_Caret;
    }

    // Also after a refusal for length: the owner hears of every typed key.
    if (ValidateText(GetTitle()))
        NotifyParent(kCommandChanged);
    else
        PutBack(previousText);
    return true;
}

void CJEdit::InsertText(const CJString& text)
{
    if (HasSelection())
        ClipboardDelete(kClipboardCarryOut);
    // Pasted text is typed, but its control characters are no key commands:
    // a line break (LF, CR LF or CR) types a line feed where the edit takes
    // one, anything else below 32 is dropped.
    // A copy holds the characters still when typing changes the text given
    // (it may be the title itself); they are read in place, one pass.
    const CJString pasted(text);
    const uint32_t length = pasted.GetLength();
    const bool wide = pasted.IsWide();
    const char16_t* wideChars = pasted.GetWideCString();
    const char* narrowChars = pasted.GetCString();
    auto charAt = [&](uint32_t i) -> uint32_t {
        return wide ? uint32_t(wideChars[i]) : uint32_t(static_cast<unsigned char>(narrowChars[i]));
    };
    for (uint32_t i = 0; i < length; ++i) {
        uint32_t c = charAt(i);
        if (c == kCarriageReturn) {
            if (i + 1 < length && charAt(i + 1) == kLineFeed)
                ++i;
            c = kLineFeed;
        }
        if (c == kLineFeed && !m_bAcceptsReturn)
            continue;
        if (c < kFirstTypedCharacter && c != kLineFeed)
            continue;
        const CJString previousText(GetTitle());
        TypeCharacter(c, previousText);
    }
}
