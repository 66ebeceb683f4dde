// Titles with "&" markup, shortcut characters and the row helpers that size
// windows by their titles.
#include <bitset>
#include <cstdlib>

#include "foundation/text/String.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// Changes A to Z only; other codes, key codes among them, come back as they are.
uint32_t LowerCase(uint32_t c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

uint32_t UpperCase(uint32_t c)
{
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}

// Null means the key has no name here, and SetShortcutKeyWithName then shows the key's own
// character.
const char* KeyName(uint32_t key)
{
    switch (key) {
    case 5: return "Home";
    case 7: return "Page Up";
    case 13: return "Enter";
    case 14: return "End";
    case 15: return "Page Down";
    case 17: return "Delete";
    case 21: return "F7";
    case 28: return "F6";
    default: return nullptr;
    }
}

// Indexes are kept in a byte; a title longer than that gets no highlight.
uint8_t IndexByte(int32_t index)
{
    return index >= 0 && index < 255 ? uint8_t(index) : uint8_t(255);
}

} // namespace

void CJWindow::ClearShortcut()
{
    // 255 stands for no highlight, the same value IndexByte gives for a position it cannot hold.
    m_ShortcutIndex = 255;
    m_ShortcutLength = 0;
    m_ShortcutChar = 0;
}

void CJWindow::SetTitle(const CJString& title)
{
    // A copy first: the argument may be this window's own title.
    const CJString text(title);
    m_Title.Empty();
    ClearShortcut();
    if (text.IsEmpty())
        return;
    m_Title = text;
    if (!m_bReadsMarkup)
        return;
    // One mark gives a shortcut: "&File" becomes "File" with index 0, length 1 and character "f".
    // Two marks give only a highlighted run: "Save &As& now" becomes "Save As now" with index 5
    // and length 2, and the shortcut character stays 0.
    const int32_t first = m_Title.FindChar(u'&');
    if (first < 0)
        return;
    m_Title.Delete(uint32_t(first), 1);
    // A character of value 1 right behind the mark is taken out too, before the second mark is
    // looked for, so it does not count in the length.
    if (m_Title.GetAtChecked(uint32_t(first)) == 1)
        m_Title.Delete(uint32_t(first), 1);
    m_ShortcutIndex = IndexByte(first);
    const int32_t second = m_Title.FindChar(u'&');
    if (second >= 0) {
        m_ShortcutLength = uint8_t(second - first > 0 ? second - first : 0);
        m_Title.Delete(uint32_t(second), 1);
        return;
    }
    m_ShortcutLength = 1;
    m_ShortcutChar = uint8_t(LowerCase(m_Title.GetAtChecked(uint32_t(first))));
}

void CJWindow::SetTitleChar(uint32_t character)
{
    const char text[2] = { char(character), 0 };
    SetTitle(CJString(text));
}

int32_t CJWindow::GetTitleAsInt() const
{
    // Reads the leading number and ignores what follows it; a title that starts with no number
    // gives 0.
    return int32_t(std::strtol(m_Title.GetCString(), nullptr, 10));
}

float CJWindow::GetTitleAsFloat() const
{
    return std::strtof(m_Title.GetCString(), nullptr);
}

void CJWindow::SetTitleFromInt(int32_t value)
{
    CJString text;
    text.Format("%d", value);
    // Going through SetTitle also clears a shortcut set earlier.
    SetTitle(text);
}

void CJWindow::SetTitleFromFloat(float value)
{
    CJString text;
    text.Format("%f", double(value));
    SetTitle(text);
}

void CJWindow::SetShortcutChar(uint32_t character)
{
    // Changes the character alone; the highlighted part of the title stays as it was.
    m_ShortcutChar = uint8_t(LowerCase(character));
}

void CJWindow::SetShortcutCharFromTitle(uint32_t character)
{
    // A shortcut or highlight already there wins. If the title lacks the character, nothing is set
    // at all.
    if (m_ShortcutChar != 0 || m_ShortcutIndex != 255)
        return;
    // The whole title is searched for the small letter before the capital is tried, so "s" in
    // "Save as" highlights index 6, not 0.
    int32_t index = m_Title.FindChar(char16_t(LowerCase(character)));
    if (index < 0)
        index = m_Title.FindChar(char16_t(UpperCase(character)));
    if (index < 0)
        return;
    m_ShortcutIndex = IndexByte(index);
    m_ShortcutLength = 1;
    m_ShortcutChar = uint8_t(LowerCase(character));
}

// Makes the key visible in the title: it highlights the key's character where the title has it,
// and otherwise appends the key's name. "Close" with key 13 becomes "Close (Enter)", with index 7
// and length 5.
void CJWindow::SetShortcutKeyWithName(uint32_t key)
{
    if (m_ShortcutIndex == 255) {
        int32_t index = m_Title.FindChar(char16_t(LowerCase(key)));
        if (index < 0)
            index = m_Title.FindChar(char16_t(UpperCase(key)));
        if (index >= 0) {
            m_ShortcutIndex = IndexByte(index);
            m_ShortcutLength = 1;
        } else {
            const char* name = KeyName(key);
            const char single[2] = { char(key), 0 };
            const CJString keyName(name ? name : single);
            // The title is extended in place, since SetTitle would clear the shortcut and read the
            // text for marks again. The index is taken after the opening bracket is added, so it
            // points at the name.
            m_Title += " (";
            m_ShortcutIndex = IndexByte(int32_t(m_Title.GetLength()));
            m_ShortcutLength = uint8_t(keyName.GetLength());
            m_Title += keyName;
            m_Title += ")";
        }
    } else {
        m_ShortcutLength = 1;
    }
    m_ShortcutChar = uint8_t(LowerCase(key));
}

void CJWindow::AssignShortcutKeys()
{
    // The characters the children hold, kept as they are handed out, so a
    // pane of many rows is not walked again for every character tried. A
    // child asked here holds none yet, so a holder is always another child.
    std::bitset<256> taken;
    // Children without a shortcut mark entry 0, which does no harm because characters up to 32 are
    // never tried.
    for (const CJWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
        taken.set(child->m_ShortcutChar);
    // Earlier children choose first, and each takes the first free character of its title. With
    // "Save" and "Save as", the first gets "s" and the second "a" at index 1. A child whose
    // characters are all taken stays without one.
    for (CJWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) {
        if (child->m_ShortcutChar != 0 || !child->WantsAutoShortcut())
            continue;
        const CJString& title = child->m_Title;
        for (uint32_t i = 0; i < title.GetLength(); ++i) {
            const uint32_t c = title.GetAtChecked(i);
            if (c <= 32)
                continue;
            const uint32_t lower = LowerCase(c);
            if (lower < taken.size() && taken.test(lower))
                continue;
            child->SetShortcutChar(lower);
            child->m_ShortcutIndex = IndexByte(int32_t(i));
            child->m_ShortcutLength = 1;
            taken.set(child->m_ShortcutChar);
            break;
        }
    }
}

// Works from this window through its next siblings up to and including last, or to the end of the
// list when last is not met. The first pass finds the widest, the second applies it.
void CJWindow::EqualizeWidths(CJWindow* last, int32_t alignment)
{
    int32_t widest = 0;
    for (CJWindow* window = this; window; window = window->m_pNextSibling) {
        if (window->GetWidth() > widest)
            widest = window->GetWidth();
        if (window == last)
            break;
    }
    for (CJWindow* window = this; window; window = window->m_pNextSibling) {
        const CRect rect = window->GetRect();
        const int32_t growth = widest - rect.GetWidth();
        int32_t left = rect.left;
        // Alignment 1 grows a window about its centre, 2 keeps its right edge, other values its
        // left edge. With left 50, width 60 and widest 100, the new left is 30, 10 or 50. The last
        // window keeps its left edge in any case.
        if (window != last) {
            if (alignment == 1)
                left -= growth / 2;
            else if (alignment == 2)
                left -= growth;
        }
        // A window already that wide stays put: setting its rectangle again
        // would only walk its children once more.
        if (growth != 0 || left != rect.left)
            window->SetRect({ left, rect.top, left + widest, rect.bottom });
        if (window == last)
            break;
    }
}

void CJWindow::ArrangeRow(CJWindow* first, CJWindow* last, int32_t xShift, bool toBottom, bool equalWidths,
    int32_t spacing, bool growToFit)
{
    if (!first)
        return;
    // -999 asks for the window's own spacing.
    if (spacing == -999)
        spacing = m_HorizontalSpacing;
    int32_t count = 0;
    int32_t widest = 0;
    for (CJWindow* window = first; window; window = window->m_pNextSibling) {
        ++count;
        if (window->GetWidth() > widest)
            widest = window->GetWidth();
        if (window == last)
            break;
    }
    // Equal widths are used only if the row then still fits: three windows with widest 80, spacing
    // 10 and margin 8 need 240 + 20 + 16 = 276.
    if (equalWidths && count * widest + (count - 1) * spacing + 2 * m_Margin <= GetWidth())
        first->EqualizeWidths(last, 0);
    // Measured afresh, as the widths may just have changed.
    int32_t rowWidth = (count - 1) * spacing;
    for (CJWindow* window = first; window; window = window->m_pNextSibling) {
        rowWidth += window->GetWidth();
        if (window == last)
            break;
    }
    if (growToFit) {
        if (GetWidth() < rowWidth + 2 * m_Margin)
            SetWidth(rowWidth + 2 * m_Margin);
    } else if (rowWidth > GetWidth()) {
        // A row too wide for a window that may not grow gives up its spacing.
        rowWidth -= (count - 1) * spacing;
        spacing = 0;
    }
    // Centres the row in the space right of xShift: width 300, row 200 and shift 20 give x 60,
    // with 40 free on either side.
    int32_t x = (GetWidth() - rowWidth - xShift) / 2 + xShift;
    // The first window's height sets one top edge for the whole row.
    const int32_t bottomY = GetHeight() - first->GetHeight() - m_Margin;
    for (CJWindow* window = first; window; window = window->m_pNextSibling) {
        window->MoveTo(x, toBottom ? bottomY : window->GetRect().top);
        x += window->GetWidth() + spacing;
        if (window == last)
            break;
    }
}

void CJWindow::GrowWidthToText(const CJString& text)
{
    const int32_t textWidth = GetFontStringWidth(m_pFont, text, -1);
    if (GetWidth() > textWidth)
        SetWidth(textWidth);
}
