/*
 * Gives 16-bit text the C library's kind of length, copy, compare, search and number-parsing
 * functions, some of them with an 8-bit second operand. The compares and searches are thin
 * instances of two templates, CompareUnits and FindUnits, whose Fold argument selects exact or
 * ASCII case-insensitive matching. 8-bit operands pass through Bytes first, so that both widths
 * meet as non-negative values. Integers are parsed straight from the 16-bit text, while
 * floating-point numbers are first narrowed into a local buffer. No state is kept between calls.
 */
#include "foundation/text/WideCString.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace {

// Upper-case folding of 'a'-'z' only; 8-bit operands arrive as unsigned
// values so that bytes above 127 compare as themselves.
constexpr int FoldUpper(int c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }
constexpr int Same(int c) { return c; }

template <class A, class B, int (*Fold)(int)>
int CompareUnits(const A* a, const B* b, size_t n)
{
    for (; n > 0; --n, ++a, ++b) {
        int ca = Fold(static_cast<int>(*a));
        int cb = Fold(static_cast<int>(*b));
        // Stopping at a shared 0 is what ends the unbounded forms, which pass SIZE_MAX as n. A
        // shorter text sorts first: "ab" against "abc" gives 0 - 99 = -99.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
    return 0;
}

const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

template <class P, int (*Fold)(int)>
const char16_t* FindUnits(const char16_t* text, const P* pattern)
{
    if (!*pattern)
        return text;
    // The pattern's first character is folded once and used to skip quickly; only where it matches
    // is the rest compared. A failed attempt resumes one character further on, so overlapping
    // candidates are not missed.
    int first = Fold(static_cast<int>(*pattern));
    for (; *text; ++text) {
        if (Fold(*text) != first)
            continue;
        const char16_t* t = text + 1;
        const P* p = pattern + 1;
        // The text needs no end test of its own: its terminator never equals a pattern character
        // that is not 0, so the comparison stops there.
        while (*p && Fold(static_cast<int>(*t)) == Fold(static_cast<int>(*p))) {
            ++t;
            ++p;
        }
        if (!*p)
            return text;
    }
    return nullptr;
}

// The range from tab to carriage return is 9 to 13, which together with the space is the "C"
// locale's isspace set.
bool IsBlank(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Larger than any accepted base (at most 36), so the digit loop stops at any other character,
    // the terminator included.
    return 99;
}

}  // namespace

size_t WideStrLen(const char16_t* text)
{
    const char16_t* p = text;
    while (*p)
        ++p;
    return static_cast<size_t>(p - text);
}

char16_t* WideStrCpy(char16_t* dest, const char16_t* source)
{
    char16_t* d = dest;
    // The terminator is copied before the test sees it, so dest needs room for WideStrLen(source)
    // + 1 characters.
    while ((*d++ = *source++) != 0) {
    }
    return dest;
}

char16_t* WideStrNCpy(char16_t* dest, const char16_t* source, size_t n)
{
    size_t i = 0;
    for (; i < n && source[i]; ++i)
        dest[i] = source[i];
    for (; i < n; ++i)
        dest[i] = 0;
    return dest;
}

int WideStrCmp(const char16_t* a, const char16_t* b) { return CompareUnits<char16_t, char16_t, Same>(a, b, SIZE_MAX); }
int WideStrNCmp(const char16_t* a, const char16_t* b, size_t n) { return CompareUnits<char16_t, char16_t, Same>(a, b, n); }
int WideStrICmp(const char16_t* a, const char16_t* b) { return CompareUnits<char16_t, char16_t, FoldUpper>(a, b, SIZE_MAX); }
int WideStrNICmp(const char16_t* a, const char16_t* b, size_t n) { return CompareUnits<char16_t, char16_t, FoldUpper>(a, b, n); }

int WideNarrowStrCmp(const char16_t* a, const char* b) { return CompareUnits<char16_t, unsigned char, Same>(a, Bytes(b), SIZE_MAX); }
int WideNarrowStrNCmp(const char16_t* a, const char* b, size_t n) { return CompareUnits<char16_t, unsigned char, Same>(a, Bytes(b), n); }
int WideNarrowStrICmp(const char16_t* a, const char* b) { return CompareUnits<char16_t, unsigned char, FoldUpper>(a, Bytes(b), SIZE_MAX); }
int WideNarrowStrNICmp(const char16_t* a, const char* b, size_t n) { return CompareUnits<char16_t, unsigned char, FoldUpper>(a, Bytes(b), n); }

const char16_t* WideStrStr(const char16_t* text, const char16_t* pattern) { return FindUnits<char16_t, Same>(text, pattern); }
const char16_t* WideStrIStr(const char16_t* text, const char16_t* pattern) { return FindUnits<char16_t, FoldUpper>(text, pattern); }
const char16_t* WideFindNarrow(const char16_t* text, const char* pattern) { return FindUnits<unsigned char, Same>(text, Bytes(pattern)); }
const char16_t* WideFindNarrowNoCase(const char16_t* text, const char* pattern) { return FindUnits<unsigned char, FoldUpper>(text, Bytes(pattern)); }

int32_t WideStrToLong(const char16_t* text, const char16_t** end, int base)
{
    const char16_t* p = text;
    // Set at the outset so that each return without a digit reports nothing used. For a lone "+",
    // end stays at text and does not move past the sign.
    if (end)
        *end = text;
    if (base < 0 || base == 1 || base > 36)
        return 0;
    while (IsBlank(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // "0x" counts as a prefix only when a hexadecimal digit follows; otherwise
    // the 0 is the number and the x is where parsing stopped.
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        // The leading 0 is not skipped: it is read as an octal digit, so a plain "0" still counts
        // as a number. "010" gives 8.
        base = p[0] == '0' ? 8 : 10;
    }

    const char16_t* digitsStart = p;
    // Accumulate the magnitude up to just past the 32-bit range, then saturate.
    const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (int digit; (digit = DigitValue(*p)) < base; ++p) {
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Clamping at each step keeps the 64-bit product from overflowing however many digits
        // follow. The loop carries on after an overflow so that end lands behind the whole number.
        if (magnitude > limit) {
            overflow = true;
            magnitude = limit;
        }
    }
    if (p == digitsStart)
        return 0;
    if (end)
        *end = p;
    if (overflow)
        return negative ? INT32_MIN : INT32_MAX;
    // Negated in 64 bits because a magnitude of 2147483648 does not fit a positive int32_t;
    // "-2147483648" is within its limit and comes out exact.
    return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
}

int32_t WideToInt(const char16_t* text) { return WideStrToLong(text, nullptr, 10); }

size_t WideToNarrowN(char* dest, const char16_t* source, size_t n)
{
    size_t i = 0;
    // The high byte is simply dropped, so 0x0141 becomes 'A' (0x41); CJString::ConvertToNarrow
    // would put '*' there.
    for (; i < n && source[i]; ++i)
        dest[i] = static_cast<char>(source[i] & 0xFF);
    return i;
}

double WideToFloat(const char16_t* text)
{
    char narrow[256];
    // One less than the buffer, which leaves room for the terminator that WideToNarrowN does not
    // write.
    size_t n = WideToNarrowN(narrow, text, 255);
    narrow[n] = 0;

    // atof-style: blanks and a '+' are skipped here, from_chars takes the
    // rest without consulting the locale.
    const char* p = narrow;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    // from_chars takes no leading '+'. The '+' in "+-5" is kept on purpose: skipping it would let
    // the text read as -5, whereas now it gives 0.
    if (*p == '+' && p[1] != '-')
        ++p;
    // from_chars leaves value untouched when it finds no number, so this 0.0 is then the result.
    // Text after a number is ignored: "2.5x" gives 2.5.
    double value = 0.0;
    if (std::from_chars(p, narrow + n, value, std::chars_format::general).ec == std::errc::result_out_of_range)
        value = std::strtod(p, nullptr);  // huge or tiny: let the run-time pick inf or 0
    return value;
}
