/*
 * Implements scanning, in-place editing, caseless comparison and hex conversion over terminated
 * strings. The scanning functions share one whitespace set, and the caseless ones written out here
 * fold each character through a single helper, so they agree on what counts as equal. The editing
 * functions never lengthen the text, so they work inside the caller's buffer. Only AllocateDString
 * allocates, and its caller owns the copy.
 */
#include "foundation/text/CStringHelpers.h"

#include <cstdlib>
#include <cstring>

#include "foundation/system/PerformanceMonitor.h"
#include "platform/AsciiCrt.h"
#include "platform/FatalExit.h"

namespace {

const char* const g_whitespaceChars = "\t \r\n";
const char* const g_hexDigits = "0123456789ABCDEF";

// Whitespace that is not the terminator: the test every scanning loop uses.
bool IsSpaceInText(char c)
{
    return c != 0 && IsWhitespaceChar(c);
}

int Lowered(char c)
{
    // The cast keeps bytes from 128 up positive where char is signed, so they reach the folding as
    // 128 to 255.
    return platform::AsciiToLower(static_cast<unsigned char>(c));
}

} // namespace

int HexDigitValue(int c)
{
    // The tests run in ASCII order, digits before capitals before small letters: '7' gives 7, 'C'
    // gives 2 + 10 = 12 and 'f' gives 5 + 10 = 15.
    if (c < 'A')
        return c - '0';
    if (c < 'a')
        return c - 'A' + 10;
    return c - 'a' + 10;
}

const char* GetWhitespaceChars()
{
    return g_whitespaceChars;
}

const char* GetHexDigits()
{
    return g_hexDigits;
}

bool IsWhitespaceChar(char c)
{
    return std::strchr(g_whitespaceChars, c) != nullptr;
}

bool IsAllWhitespace(const char* text)
{
    for (; *text; ++text) {
        if (!IsWhitespaceChar(*text))
            return false;
    }
    return true;
}

const char* SkipWhitespace(const char* text)
{
    while (IsSpaceInText(*text))
        ++text;
    return text;
}

const char* SkipToWhitespace(const char* text)
{
    // The terminator is tested first because IsWhitespaceChar is true for it, which would
    // otherwise hide the reason for stopping.
    while (*text && !IsWhitespaceChar(*text))
        ++text;
    return text;
}

bool StripPrefixNoCase(char* text, const char* prefix)
{
    size_t length = std::strlen(prefix);
    if (platform::AsciiStrNICmp(text, prefix, length) != 0)
        return false;
    // Source and destination overlap, which memmove allows and memcpy does not. The extra 1 moves
    // the terminator along.
    if (length > 0)
        std::memmove(text, text + length, std::strlen(text + length) + 1);
    return true;
}

bool StripSuffixNoCase(char* text, const char* suffix)
{
    size_t suffixLength = std::strlen(suffix);
    size_t textLength = std::strlen(text);
    // Without the length test, start would point before the text when the suffix is longer.
    if (suffixLength == 0 || textLength < suffixLength)
        return false;
    char* start = text + textLength - suffixLength;
    if (platform::AsciiStrICmp(start, suffix) != 0)
        return false;
    *start = 0;
    return true;
}

void KeepOnlyCharsInPlace(char* text, const char* allowed)
{
    // out never gets ahead of in, so no character is overwritten before it has been read.
    char* out = text;
    for (const char* in = text; *in; ++in) {
        if (std::strchr(allowed, *in))
            *out++ = *in;
    }
    *out = 0;
}

void MakeLowerChars(char* text)
{
    for (; *text; ++text)
        *text = static_cast<char>(Lowered(*text));
}

void ReplaceCharInPlace(char* text, char oldChar, char newChar)
{
    for (; *text; ++text) {
        if (*text == oldChar)
            *text = newChar;
    }
}

const char* FindNoCase(const char* text, const char* what)
{
    const size_t length = std::strlen(what);
    if (length == 0)
        return *text ? text : nullptr;
    // Only a place that starts with the first character is compared on: a
    // list box's type-ahead searches every name of a long list with it. A
    // first character that is no letter is found by strchr; a letter's two
    // cases differ in bit 5 alone.
    const int first = Lowered(what[0]);
    // Setting bit 5 folds only a letter's capital onto it: for 'k' (0x6B), just 0x4B and 0x6B pass
    // the test below.
    const bool letter = first >= 'a' && first <= 'z';
    for (const char* p = text; *p; ++p) {
        if (!letter) {
            // Jumps straight to the next candidate; if the rest fails to match there, the loop's
            // ++p resumes one character after it.
            p = std::strchr(p, what[0]);
            if (!p)
                return nullptr;
        } else if ((static_cast<unsigned char>(*p) | 0x20) != first) {
            continue;
        }
        // The text's end (0) differs from every character of what.
        size_t i = 1;
        while (i < length && Lowered(p[i]) == Lowered(what[i]))
            ++i;
        if (i == length)
            return p;
    }
    return nullptr;
}

int CompareNoCaseChars(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        int ca = Lowered(*a);
        int cb = Lowered(*b);
        // Equal characters end the loop only at 0, when both texts finish together. If one is
        // shorter, its 0 differs from the other's character and the shorter text sorts first.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

int CompareNoCaseIgnoringWhitespace(const char* a, const char* b)
{
    return CompareNoCaseIgnoringWhitespaceN(a, b, std::strlen(a), std::strlen(b));
}

int CompareNoCaseIgnoringWhitespaceN(const char* a, const char* b, size_t lengthA, size_t lengthB)
{
    size_t ia = 0;
    size_t ib = 0;
    // A text ends at its given length or at its terminator, whichever comes first, so a length
    // beyond the terminator does no harm.
    auto endA = [&] { return ia >= lengthA || a[ia] == 0; };
    auto endB = [&] { return ib >= lengthB || b[ib] == 0; };
    auto skipA = [&] {
        while (!endA() && IsSpaceInText(a[ia]))
            ++ia;
    };
    auto skipB = [&] {
        while (!endB() && IsSpaceInText(b[ib]))
            ++ib;
    };

    skipA();
    skipB();
    while (!endA() && !endB()) {
        bool spaceA = IsSpaceInText(a[ia]);
        bool spaceB = IsSpaceInText(b[ib]);
        if (spaceA && spaceB) {
            // Runs of any length on both sides match as one space.
            skipA();
            skipB();
            continue;
        }
        // Here at most one side is whitespace, and it counts as a space whatever it is. "a b"
        // against "ab" therefore yields 32 - 98 = -66.
        int ca = spaceA ? ' ' : Lowered(a[ia]);
        int cb = spaceB ? ' ' : Lowered(b[ib]);
        if (ca != cb)
            return ca - cb;
        ++ia;
        ++ib;
    }
    // Whitespace left on one side must go before the end test, so that "ab  " equals "ab".
    skipA();
    skipB();
    if (endA() && endB())
        return 0;
    // One text is a prefix of the other, and the shorter one sorts first.
    return endA() ? -1 : 1;
}

void HexEncode(char* dest, const uint8_t* src, size_t n)
{
    // Each byte becomes two digits, 0xA7 giving "A7", so dest needs room for 2n + 1 characters.
    for (size_t i = 0; i < n; ++i) {
        *dest++ = g_hexDigits[src[i] >> 4];
        *dest++ = g_hexDigits[src[i] & 0x0F];
    }
    *dest = 0;
}

void HexDecode(uint8_t* dest, const char* hex, size_t n)
{
    size_t pairs = std::strlen(hex) / 2;
    // The cap keeps a long text from writing past n bytes; with a short one, the bytes of dest
    // after the last pair stay untouched.
    if (pairs > n)
        pairs = n;
    for (size_t i = 0; i < pairs; ++i) {
        int high = HexDigitValue(static_cast<unsigned char>(hex[2 * i]));
        int low = HexDigitValue(static_cast<unsigned char>(hex[2 * i + 1]));
        // For "7F" this is 7 * 16 + 15 = 127.
        dest[i] = static_cast<uint8_t>((high * 16 + low) & 0xFF);
    }
}

char* Int64ToDecimalText(int64_t value, char* buffer)
{
    return platform::Int64ToText(value, buffer, 10);
}

int64_t DecimalTextToInt64(const char* text)
{
    return platform::TextToInt64(text);
}

static CPerformanceMonitor g_allocateDStringMonitor("AllocateDString", 0, 1.0f);

char* AllocateDString(const char* text)
{
    CPerformanceMonitorScope scope(g_allocateDStringMonitor);
    if (!text)
        return nullptr;
    // The extra 1 makes memcpy carry the terminator too.
    size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (!copy)
        platform::AbortWithMessage("Out of memory copying a text.");
    std::memcpy(copy, text, size);
    return copy;
}
