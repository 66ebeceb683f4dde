// CJString appends. Each makes room once (MakeUnique with the final length)
// and copes with text that lies inside this string's own buffer.
#include <cstring>

#include "foundation/text/String.h"

void CJString::AppendNarrowUnits(const char* text, uint32_t count)
{
    if (count == 0)
        return;
    if (PointsIntoBuffer(text)) {
        // Making room may move or free the buffer text lives in.
        CJString copy;
        copy.AssignCharsN(text, count);
        AppendNarrowUnits(copy.GetCString(), count);
        return;
    }
    uint32_t length = GetLength();
    MakeUnique(length + count);
    WriteNarrowUnits(length, text, count);
    WriteTerminator(length + count);
}

void CJString::AppendUnitsOf(const CJString& other, uint32_t count)
{
    CJString keep(other);  // other may be this string
    uint32_t length = GetLength();
    if (keep.IsWide() && !IsWide())
        Widen(length + count);
    MakeUnique(length + count);
    WriteUnits(length, keep, 0, count);
    WriteTerminator(length + count);
}

CJString& CJString::AppendChars(const char* text)
{
    if (text)
        AppendCharsN(text, static_cast<uint32_t>(std::strlen(text)));
    return *this;
}

void CJString::AppendCharsNoNullCheck(const char* text) { AppendCharsN(text, static_cast<uint32_t>(std::strlen(text))); }

void CJString::AppendCharsN(const char* text, uint32_t n)
{
    if (!text || n == 0)
        return;
    n = static_cast<uint32_t>(strnlen(text, n));
    if (n == 0)
        return;
    if (IsEmpty())
        AssignCharsN(text, n);
    else
        AppendNarrowUnits(text, n);
}

void CJString::AppendChar(char ch)
{
    if (ch != 0)
        AppendCharsN(&ch, 1);
}

CJString& CJString::AppendString(const CJString& other)
{
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        Assign(other);
    else
        AppendUnitsOf(other, other.GetLength());
    return *this;
}

void CJString::AppendLeftOf(const CJString& other, uint32_t n)
{
    uint32_t length = other.GetLength();
    if (n > length)
        n = length;
    if (n == 0)
        return;
    if (IsEmpty())
        AssignLeftOf(other, n);
    else
        AppendUnitsOf(other, n);
}

void CJString::AppendRepeatedChar(char16_t ch, uint32_t count)
{
    if (count == 0 || ch == 0)
        return;
    uint32_t length = GetLength();
    if (ch > 255 && !IsWide())
        Widen(length + count);
    MakeUnique(length + count);
    if (IsWide()) {
        char16_t* dest = WideChars() + length;
        for (uint32_t i = 0; i < count; ++i)
            dest[i] = ch;
    } else {
        std::memset(Chars() + length, ch, count);
    }
    WriteTerminator(length + count);
}

void CJString::AppendWithSeparatorChars(const char* separator, const char* text)
{
    if (!text || !*text)
        return;
    CJString textCopy;
    CJString separatorCopy;
    if (PointsIntoBuffer(text))
        text = textCopy.AssignChars(text).GetCString();
    if (separator && PointsIntoBuffer(separator))
        separator = separatorCopy.AssignChars(separator).GetCString();

    uint32_t length = GetLength();
    uint32_t separatorLength = (length > 0 && separator) ? static_cast<uint32_t>(std::strlen(separator)) : 0;
    uint32_t textLength = static_cast<uint32_t>(std::strlen(text));
    MakeUnique(length + separatorLength + textLength);
    WriteNarrowUnits(length, separator, separatorLength);
    WriteNarrowUnits(length + separatorLength, text, textLength);
    WriteTerminator(length + separatorLength + textLength);
}

void CJString::AppendWithSeparator(const char* separator, const CJString& text)
{
    if (text.IsEmpty())
        return;
    CJString keep(text);  // text may be this string
    CJString separatorCopy;
    if (separator && PointsIntoBuffer(separator))
        separator = separatorCopy.AssignChars(separator).GetCString();

    uint32_t length = GetLength();
    uint32_t separatorLength = (length > 0 && separator) ? static_cast<uint32_t>(std::strlen(separator)) : 0;
    uint32_t textLength = keep.GetLength();
    uint32_t total = length + separatorLength + textLength;
    if (keep.IsWide() && !IsWide())
        Widen(total);
    MakeUnique(total);
    WriteNarrowUnits(length, separator, separatorLength);
    WriteUnits(length + separatorLength, keep, 0, textLength);
    WriteTerminator(total);
}
