// CJString whitespace trimming, case folding, character filters and prefix
// and suffix removal. 16-bit text gets the same treatment character by
// character; a character above 255 is never whitespace and never a letter.
// Each edit checks first whether it changes anything, so that an unchanged
// string keeps sharing its buffer.
#include <cstring>

#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"

namespace {

// Either width of text, read as unsigned character values.
struct Units {
    // One pointer is set and the other null; operator[] decides the width by testing m_pWide
    // alone.
    const char* m_pNarrow;
    const char16_t* m_pWide;

    char16_t operator[](uint32_t i) const
    {
        // The cast keeps byte 0xE9 at 233; where char is signed, a direct conversion would give
        // 0xFFE9, which would not match the same character in 16-bit text.
        return m_pWide ? m_pWide[i] : static_cast<unsigned char>(m_pNarrow[i]);
    }
};

Units UnitsOf(const CJString& text)
{
    return text.IsWide() ? Units{nullptr, text.GetWideCString()} : Units{text.GetCString(), nullptr};
}

// Refusing 0 lets the scanning loops stop at the terminator. The range test must come before the
// narrowing cast, which would turn 0x0120 into 0x20, a space.
bool IsSpace(char16_t c) { return c != 0 && c <= 255 && IsWhitespaceChar(static_cast<char>(c)); }

// Neither text's end is checked here, so callers first make sure that aStart + n characters exist
// in a and n in b. With n = 0 the answer is true.
bool EqualNoCase(Units a, uint32_t aStart, Units b, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        if (platform::AsciiToUpper(a[aStart + i]) != platform::AsciiToUpper(b[i]))
            return false;
    return true;
}

}  // namespace

void CJString::TrimLeft()
{
    uint32_t count = CountLeadingWhitespace();
    if (count > 0)
        Mid(*this, count);
}

void CJString::TrimRight()
{
    Units text = UnitsOf(*this);
    uint32_t length = GetLength();
    // keep shrinks from the end over whitespace: "ab" followed by three spaces goes from 5 to 2,
    // and an all-blank text reaches 0.
    uint32_t keep = length;
    while (keep > 0 && IsSpace(text[keep - 1]))
        --keep;
    if (keep == length)
        return;
    // The buffer may be shared, so the string takes its own before the text is cut; cutting a
    // shared one would shorten the other strings too.
    MakeUnique(GetCharCapacity());
    EndText(keep);
}

uint32_t CJString::CountLeadingWhitespace() const
{
    Units text = UnitsOf(*this);
    uint32_t count = 0;
    // No length test is needed, because IsSpace is false for the terminator.
    while (IsSpace(text[count]))
        ++count;
    return count;
}

bool CJString::IsAllWhitespace() const
{
    Units text = UnitsOf(*this);
    // The first character that is not whitespace is the terminator only when nothing else is
    // there, so an empty string also gives true.
    return text[CountLeadingWhitespace()] == 0;
}

void CJString::KeepOnlyChars(const char* allowed)
{
    // The width change happens even if nothing is then removed. Characters above 255 become '*',
    // so they survive only when allowed contains '*'.
    ConvertToNarrow();
    if (!allowed)
        allowed = "";
    // strspn measures the leading run of allowed characters; if that is the whole text, there is
    // nothing to remove. A null allowed list acts as an empty one and removes everything.
    if (std::strspn(GetCString(), allowed) == GetLength())
        return;
    MakeUnique(GetCharCapacity());
    KeepOnlyCharsInPlace(Chars(), allowed);
}

void CJString::MakeLower()
{
    Units text = UnitsOf(*this);
    uint32_t first = 0;
    // Finds the first capital. Without one the string is left alone, and otherwise the folding
    // below can start at this index.
    for (; text[first]; ++first)
        if (text[first] >= 'A' && text[first] <= 'Z')
            break;
    if (!text[first])
        return;
    uint32_t length = KnownLength();
    MakeUnique(GetCharCapacity());
    SetKnownLength(length);  // letters stay letters
    // Only the index first is reused from here on: MakeUnique may have moved the text, so the
    // pointers held in the Units value are stale.
    if (!IsWide()) {
        MakeLowerChars(Chars() + first);
        return;
    }
    for (char16_t* p = WideChars() + first; *p; ++p)
        *p = static_cast<char16_t>(platform::AsciiToLower(*p));
}

void CJString::ReplaceChar(char oldChar, char newChar)
{
    // Taken as unsigned, so that an oldChar above 127 matches 128 to 255 in 16-bit text. Zero is
    // refused below because it marks the end of the text.
    char16_t from = static_cast<unsigned char>(oldChar);
    if (from == 0 || FindChar(from) < 0)
        return;
    uint32_t known = KnownLength();
    MakeUnique(GetCharCapacity());
    if (newChar != 0)
        SetKnownLength(known);  // a 0 would end the text at its first replacement
    if (!IsWide()) {
        ReplaceCharInPlace(Chars(), oldChar, newChar);
        return;
    }
    char16_t to = static_cast<unsigned char>(newChar);
    // Read before any character changes, so the loop covers the whole former text even when
    // newChar is 0.
    uint32_t length = GetLength();
    char16_t* text = WideChars();
    for (uint32_t i = 0; i < length; ++i)
        if (text[i] == from)
            text[i] = to;
}

bool CJString::StripPrefixNoCase(const char* prefix)
{
    if (!prefix)
        prefix = "";
    uint32_t prefixLength = static_cast<uint32_t>(std::strlen(prefix));
    // The length test must stay first, since EqualNoCase would otherwise read past the end. An
    // empty or null prefix matches every text and returns true with nothing deleted.
    if (prefixLength > GetLength() || !EqualNoCase(UnitsOf(*this), 0, Units{prefix, nullptr}, prefixLength))
        return false;
    Delete(0, prefixLength);
    return true;
}

bool CJString::StripPrefixNoCaseString(const CJString& prefix)
{
    uint32_t prefixLength = prefix.GetLength();
    if (prefixLength > GetLength() || !EqualNoCase(UnitsOf(*this), 0, UnitsOf(prefix), prefixLength))
        return false;
    Delete(0, prefixLength);
    return true;
}

bool CJString::StripSuffixNoCase(const char* suffix)
{
    // A null or empty suffix returns false, unlike an empty prefix. The length test also guards
    // the subtraction: for "photo.TGA" and ".tga" the comparison starts at 9 - 4 = 5, and the text
    // is cut to "photo".
    uint32_t suffixLength = suffix ? static_cast<uint32_t>(std::strlen(suffix)) : 0;
    uint32_t length = GetLength();
    if (suffixLength == 0 || suffixLength > length ||
        !EqualNoCase(UnitsOf(*this), length - suffixLength, Units{suffix, nullptr}, suffixLength))
        return false;
    MakeUnique(GetCharCapacity());
    EndText(length - suffixLength);
    return true;
}

bool CJString::StripSuffixNoCaseString(const CJString& suffix)
{
    uint32_t suffixLength = suffix.GetLength();
    uint32_t length = GetLength();
    // The two strings may differ in width, since Units presents both as plain character values.
    if (suffixLength == 0 || suffixLength > length ||
        !EqualNoCase(UnitsOf(*this), length - suffixLength, UnitsOf(suffix), suffixLength))
        return false;
    MakeUnique(GetCharCapacity());
    EndText(length - suffixLength);
    return true;
}
