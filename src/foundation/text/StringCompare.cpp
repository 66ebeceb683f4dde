// CJString comparisons. Two foldings live side by side on purpose: sorted
// name lookups rely on the lower-case order of the unbounded 8-bit
// comparison, every other case-insensitive form folds to upper case.
#include <cstring>

#include "foundation/text/String.h"
#include "foundation/text/WideCString.h"
#include "platform/AsciiCrt.h"

namespace {

// Sends 8-bit pairs to strcmp; the other helpers just take it as a count no text reaches.
constexpr size_t kUnbounded = SIZE_MAX;

// strcmp promises only the sign of its result, so the size is dropped to give the same -1, 0 or 1
// with any library.
int Sign(int value) { return (value > 0) - (value < 0); }

int NarrowCompare(const char* a, const char* b, size_t n)
{
    return Sign(n == kUnbounded ? std::strcmp(a, b) : std::strncmp(a, b, n));
}

// The empty-string rule shared by every form: an empty string sorts first.
// Returns true with result set when it decides.
bool CompareEmpty(bool thisEmpty, bool otherEmpty, int& result)
{
    // Testing this text first lets two empty texts meet as equal; after that at most the other one
    // can be empty.
    if (thisEmpty) {
        result = otherEmpty ? 0 : -1;
        return true;
    }
    if (otherEmpty) {
        result = 1;
        return true;
    }
    return false;
}

// Case-sensitive: -1/0/1 for two 8-bit texts, else the difference.
int CompareWith(const CJString& self, const CJString& other, size_t n)
{
    if (!self.IsWide() && !other.IsWide())
        return NarrowCompare(self.GetCString(), other.GetCString(), n);
    if (self.IsWide() && other.IsWide())
        return WideStrNCmp(self.GetWideCString(), other.GetWideCString(), n);
    if (self.IsWide())
        return WideNarrowStrNCmp(self.GetWideCString(), other.GetCString(), n);
    // The mixed helper wants the 16-bit text first, so the operands are swapped and the sign
    // turned back: 8-bit "a" against 16-bit "b" is asked as b against a, which is positive, and
    // returns negative.
    return -WideNarrowStrNCmp(other.GetWideCString(), self.GetCString(), n);
}

int CompareWithChars(const CJString& self, const char* text, size_t n)
{
    if (self.IsWide())
        return WideNarrowStrNCmp(self.GetWideCString(), text, n);
    return NarrowCompare(self.GetCString(), text, n);
}

// Walks both texts as unsigned bytes, so characters above 127 sort after ASCII, and returns the
// first folded difference: "abc" against "AB" gives 'C' - 0 = 67.
int NarrowCompareUpper(const char* textA, const char* textB, size_t n)
{
    const unsigned char* a = reinterpret_cast<const unsigned char*>(textA);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(textB);
    for (; n > 0; --n, ++a, ++b) {
        int ca = platform::AsciiToUpper(*a);
        int cb = platform::AsciiToUpper(*b);
        // If only one text ends here its 0 already differs, so ca == 0 matters just when both end
        // together; without it the loop would read past the terminators.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
    return 0;
}

// Case-insensitive, folded to upper case, the difference.
int CompareUpper(const CJString& self, const CJString& other, size_t n)
{
    if (self.IsWide() && other.IsWide())
        return WideStrNICmp(self.GetWideCString(), other.GetWideCString(), n);
    if (self.IsWide())
        return WideNarrowStrNICmp(self.GetWideCString(), other.GetCString(), n);
    if (other.IsWide())
        return -WideNarrowStrNICmp(other.GetWideCString(), self.GetCString(), n);
    return NarrowCompareUpper(self.GetCString(), other.GetCString(), n);
}

// Null counts as empty, so CompareEmpty settles it before a null could reach strcmp or a wide
// helper.
bool IsEmptyChars(const char* text) { return !text || !*text; }

}  // namespace

int CJString::Compare(const CJString& other) const
{
    int result;
    if (CompareEmpty(IsEmpty(), other.IsEmpty(), result))
        return result;
    return CompareWith(*this, other, kUnbounded);
}

int CJString::CompareChars(const char* text) const
{
    int result;
    if (CompareEmpty(IsEmpty(), IsEmptyChars(text), result))
        return result;
    return CompareWithChars(*this, text, kUnbounded);
}

int CJString::CompareN(const CJString& other, uint32_t n) const
{
    int result;
    if (CompareEmpty(IsEmpty(), other.IsEmpty(), result))
        return result;
    // The empty rule runs before n counts: with n = 0 an empty text still sorts before "a", while
    // two non-empty 8-bit texts compare equal.
    return CompareWith(*this, other, n);
}

int CJString::CompareNChars(const char* text, uint32_t n) const
{
    int result;
    if (CompareEmpty(IsEmpty(), IsEmptyChars(text), result))
        return result;
    return CompareWithChars(*this, text, n);
}

int CJString::CompareNoCase(const CJString& other) const
{
    int result;
    if (CompareEmpty(IsEmpty(), other.IsEmpty(), result))
        return result;
    // The folding shows in the characters between 'Z' and 'a'. Folded to upper case, as in
    // CompareUpper, '_' (95) sorts after 'B' (66); in lower-case order it sorts before 'b' (98).
    // Changing the path would reorder names such as "a_" and "ab".
    if (!IsWide() && !other.IsWide())
        return platform::AsciiStrICmp(GetCString(), other.GetCString());
    return CompareUpper(*this, other, kUnbounded);
}

int CJString::CompareNoCaseChars(const char* text) const
{
    int result;
    if (CompareEmpty(IsEmpty(), IsEmptyChars(text), result))
        return result;
    if (!IsWide())
        return platform::AsciiStrICmp(GetCString(), text);
    return WideNarrowStrICmp(GetWideCString(), text);
}

int CJString::CompareNoCaseN(const CJString& other, uint32_t n) const
{
    int result;
    if (CompareEmpty(IsEmpty(), other.IsEmpty(), result))
        return result;
    return CompareUpper(*this, other, n);
}

int CJString::CompareNoCaseNChars(const char* text, uint32_t n) const
{
    int result;
    if (CompareEmpty(IsEmpty(), IsEmptyChars(text), result))
        return result;
    if (IsWide())
        return WideNarrowStrNICmp(GetWideCString(), text, n);
    return NarrowCompareUpper(GetCString(), text, n);
}
