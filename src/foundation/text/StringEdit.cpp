// CJString edits inside the text: insertion, deletion and replacement.
#include <cstring>

#include "foundation/text/String.h"

namespace {

uint32_t ReplaceEvery(CJString& text, const CJString& what, const CJString& with, uint32_t start, bool ignoreCase)
{
    // Own shares: either argument may be the text itself.
    CJString pattern(what);
    CJString replacement(with);
    if (pattern.IsEmpty())
        return 0;
    uint32_t patternLength = pattern.GetLength();
    uint32_t replacementLength = replacement.GetLength();
    uint32_t count = 0;
    for (;;) {
        int32_t at = ignoreCase ? text.FindNoCase(pattern, start) : text.Find(pattern, start);
        if (at < 0)
            break;
        text.ReplaceRange(static_cast<uint32_t>(at), patternLength, replacement);
        ++count;
        // Continue after the inserted text so that it is never searched.
        start = static_cast<uint32_t>(at) + replacementLength;
    }
    return count;
}

}  // namespace

void CJString::InsertChar(uint32_t index, char16_t ch)
{
    if (ch == 0)
        return;  // a 0 would cut the text short
    uint32_t length = GetLength();
    if (index > length)
        index = length;
    if (ch > 255 && !IsWide())
        Widen(length + 1);
    // Room made as an append makes it: a text typed into one character at a
    // time keeps its length stored, so it is not measured at each key, and
    // its buffer grows geometrically.
    MakeRoomToAppend(length, length + 1);
    if (IsWide()) {
        char16_t* text = WideChars();
        std::memmove(text + index + 1, text + index, size_t{length - index} * 2);
        text[index] = ch;
    } else {
        char* text = Chars();
        std::memmove(text + index + 1, text + index, length - index);
        text[index] = static_cast<char>(ch);
    }
    EndText(length + 1);
}

void CJString::ReplaceRange(uint32_t start, uint32_t count, const CJString& with)
{
    uint32_t length = GetLength();
    if (start > length)
        start = length;
    uint32_t end = count > length - start ? length : start + count;
    uint32_t withLength = with.GetLength();
    uint32_t tail = length - end;

    // Built apart and then shared: with may be this string.
    CJString result;
    ReleaseBuffer(result.ReplaceBuffer(start + withLength + tail, IsWide() || with.IsWide()));
    result.WriteUnits(0, *this, 0, start);
    result.WriteUnits(start, with, 0, withLength);
    result.WriteUnits(start + withLength, *this, end, tail);
    Assign(result);
}

void CJString::Delete(uint32_t start, uint32_t count)
{
    uint32_t length = GetLength();
    if (count == 0 || start >= length)
        return;
    if (count > length - start)
        count = length - start;
    MakeUnique(GetCharCapacity());
    uint32_t moved = length - start - count + 1;  // with the terminator
    if (IsWide())
        std::memmove(WideChars() + start, WideChars() + start + count, size_t{moved} * 2);
    else
        std::memmove(Chars() + start, Chars() + start + count, moved);
    SetKnownLength(length - count);
}

bool CJString::ReplaceFirst(const CJString& what, const CJString& with, uint32_t start)
{
    if (what.IsEmpty())
        return false;
    uint32_t whatLength = what.GetLength();
    int32_t at = Find(what, start);
    if (at < 0)
        return false;
    ReplaceRange(static_cast<uint32_t>(at), whatLength, with);
    return true;
}

bool CJString::ReplaceFirstChars(const char* what, const CJString& with, uint32_t start)
{
    return ReplaceFirst(CJString(what), with, start);
}

bool CJString::ReplaceFirstCharsWithChars(const char* what, const char* with, uint32_t start)
{
    return ReplaceFirst(CJString(what), CJString(with), start);
}

uint32_t CJString::ReplaceAllChars(const char* what, const CJString& with, uint32_t start)
{
    return ReplaceEvery(*this, CJString(what), with, start, false);
}

uint32_t CJString::ReplaceAll(const CJString& what, const CJString& with, uint32_t start)
{
    return ReplaceEvery(*this, what, with, start, false);
}

uint32_t CJString::ReplaceAllNoCase(const CJString& what, const CJString& with, uint32_t start)
{
    return ReplaceEvery(*this, what, with, start, true);
}
