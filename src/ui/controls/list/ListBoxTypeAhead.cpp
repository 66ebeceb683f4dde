// The type-ahead search of CJListBox: typed characters gather for two
// seconds and select the first row that starts with them, then the first
// that contains them, then the first source item whose file name contains
// them (its folders are opened).
#include <algorithm>

#include "foundation/files/PathFunctions.h"
#include "foundation/lists/VirtualArray.h"
#include "foundation/text/CStringHelpers.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "platform/Clock.h"
#include "ui/controls/list/ListBox.h"

namespace {

constexpr uint32_t kBackspace = 8;
constexpr uint32_t kFirstPrintable = 32;
constexpr uint32_t kLastPrintable = 126;

// Where pattern lies in the file-name part of the array's item name, or -1.
// Typed text is 8-bit unless "/" completed it from a 16-bit row text; the
// 8-bit search needs no copy of the name.
int32_t FindInFileName(const CVirtualArray& array, uint32_t index, const CJString& pattern)
{
    const char* name = array.GetItemName(index);
    if (!name)
        return -1;
    const char* fileName = GetFileNamePart(name);
    if (pattern.IsWide())
        return CJString(fileName).FindNoCase(pattern);
    const char* found = FindNoCase(fileName, pattern.GetCString());
    return found ? int32_t(found - fileName) : -1;
}

} // namespace

void CJListBox::ClearTypedText()
{
    m_TypedText.Empty();
    m_TypedTime = 0;
    m_MatchOffset = 0;
}

bool CJListBox::TypeAhead(uint32_t key)
{
    if (key != kBackspace && (key < kFirstPrintable || key > kLastPrintable)) {
        ClearTypedText();
        return false;
    }
    const uint32_t now = platform::GetTickCount32();
    if (now - m_TypedTime > kTypedTextLifetimeMs)
        m_TypedText.Empty();
    m_TypedTime = now;
    const uint32_t typedBefore = m_TypedText.GetLength();
    if (key == kBackspace) {
        if (typedBefore == 0)
            return false;
        m_TypedText.Delete(typedBefore - 1, 1);
    } else {
        m_TypedText.AppendChar(char(key));
    }
    if (SearchRows() || SearchSourceArray(0, false))
        return true;
    // A character that leads nowhere is taken back; a first one stays, so
    // the player sees what was typed.
    if (key != kBackspace && typedBefore > 0) {
        m_TypedText.Delete(typedBefore, 1);
        BroadcastToGamePlugIns(GetGamePlugInList(), CPlaySoundMessage("Player Error.wav"));
    }
    return true;
}

bool CJListBox::SearchRows()
{
    if (m_TypedText.IsEmpty())
        return false;
    // One pass gathers every stage's first candidate: an item that starts
    // with the text ends the search; else the first item holding it, else
    // the first row of any kind holding it.
    const uint32_t length = m_TypedText.GetLength();
    int32_t itemRow = -1;
    int32_t itemOffset = 0;
    int32_t anyRow = -1;
    int32_t anyOffset = 0;
    CJString text;
    for (int32_t row = 0; row < int32_t(m_Rows.size()); ++row) {
        const bool item = !m_Rows[size_t(row)].m_bExpandable;
        GetItemText(text, row);
        if (item && text.CompareNoCaseN(m_TypedText, length) == 0) {
            SelectIndex(row, false);
            m_MatchOffset = 0;
            return true;
        }
        if (itemRow >= 0)
            continue;
        const int32_t found = text.FindNoCase(m_TypedText);
        if (found < 0)
            continue;
        if (item) {
            itemRow = row;
            itemOffset = found;
        } else if (anyRow < 0) {
            anyRow = row;
            anyOffset = found;
        }
    }
    const int32_t row = itemRow >= 0 ? itemRow : anyRow;
    if (row < 0)
        return false;
    SelectIndex(row, false);
    m_MatchOffset = uint32_t(itemRow >= 0 ? itemOffset : anyOffset);
    return true;
}

bool CJListBox::SearchSourceArray(uint32_t start, bool wrap)
{
    const CVirtualArray* array = m_pSource ? m_pSource->GetSourceArray() : nullptr;
    if (!array || m_TypedText.IsEmpty())
        return false;
    const uint32_t count = array->GetCount();
    const uint32_t end = start < count ? count : 0;
    for (int round = 0; round < (wrap && start > 0 ? 2 : 1); ++round) {
        const uint32_t from = round == 0 ? start : 0;
        const uint32_t to = round == 0 ? end : std::min(start, count);
        for (uint32_t index = from; index < to; ++index) {
            const int32_t found = FindInFileName(*array, index, m_TypedText);
            if (found >= 0) {
                SelectItemById(index, false);
                m_MatchOffset = uint32_t(found);
                return true;
            }
        }
    }
    return false;
}

void CJListBox::FindNextMatch()
{
    const Handle selected = GetSelectedId();
    SearchSourceArray(selected == kNoId ? 0 : selected + 1, true);
}
