// CJString searches: characters, line counts and sub-texts.
#include <cstring>

#include "foundation/text/CStringHelpers.h"
#include "foundation/text/String.h"
#include "foundation/text/WideCString.h"
#include "platform/AsciiCrt.h"

namespace {

// Plain char may be signed; as unsigned bytes, characters 128 to 255 keep their value when
// compared with a char16_t.
const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

// Index of the first occurrence of pattern in text, -1 when none. Only the
// rare pairing of a 16-bit pattern with 8-bit text comes here: a pattern
// character above 255 simply never matches.
template <class T, class P>
int32_t FindUnits(const T* text, const P* pattern, bool ignoreCase)
{
    auto fold = [ignoreCase](int c) { return ignoreCase ? platform::AsciiToUpper(c) : c; };
    for (const T* t = text; *t; ++t) {
        uint32_t i = 0;
        // Testing t[i] keeps a partial match at the end of the text from running past the
        // terminator.
        while (pattern[i] && t[i] && fold(t[i]) == fold(pattern[i]))
            ++i;
        if (!pattern[i])
            return static_cast<int32_t>(t - text);
    }
    return -1;
}

template <class T>
int32_t IndexIn(const T* text, const T* found)
{
    return found ? static_cast<int32_t>(found - text) : -1;
}

// The search at or after start shared by Find and FindNoCase; start is below
// the length and the pattern is not empty.
int32_t FindFrom(const CJString& text, const CJString& pattern, uint32_t start, bool ignoreCase)
{
    int32_t found;
    if (text.IsWide()) {
        const char16_t* t = text.GetWideCString() + start;
        if (pattern.IsWide())
            found = IndexIn(t, ignoreCase ? WideStrIStr(t, pattern.GetWideCString()) : WideStrStr(t, pattern.GetWideCString()));
        else
            found = IndexIn(t, ignoreCase ? WideFindNarrowNoCase(t, pattern.GetCString()) : WideFindNarrow(t, pattern.GetCString()));
    } else {
        const char* t = text.GetCString() + start;
        if (pattern.IsWide())
            found = FindUnits(Bytes(t), pattern.GetWideCString(), ignoreCase);
        else
            found = IndexIn(t, ignoreCase ? FindNoCase(t, pattern.GetCString()) : std::strstr(t, pattern.GetCString()));
    }
    // The search ran on the text from start on, so start is added back: start 4 and a hit 2
    // further on give 6. A miss must stay -1.
    return found < 0 ? -1 : found + static_cast<int32_t>(start);
}

}  // namespace

// Forward covers start to the end, backward covers start down to 0. A start at or past the length
// finds nothing either way, so a caller passing length - 1 for an empty text gets -1, since that
// wraps to the largest uint32_t.
int32_t CJString::FindChar(char16_t ch, uint32_t start, bool forward) const
{
    uint32_t length = GetLength();
    if (start >= length)
        return -1;
    if (IsWide()) {
        const char16_t* text = GetWideCString();
        if (forward) {
            for (uint32_t i = start; i < length; ++i)
                if (text[i] == ch)
                    return static_cast<int32_t>(i);
        } else {
            // The test reads i before lowering it, so start 2 visits 2, 1, 0 and the wrapped index
            // is not used.
            for (uint32_t i = start + 1; i-- > 0;)
                if (text[i] == ch)
                    return static_cast<int32_t>(i);
        }
        return -1;
    }
    // memchr looks only at the low byte, so without this 0x0141 would be found as 'A' (0x41).
    if (ch > 255)
        return -1;
    const unsigned char* text = Bytes(GetCString());
    if (forward) {
        const void* found = std::memchr(text + start, ch, length - start);
        return found ? static_cast<int32_t>(static_cast<const unsigned char*>(found) - text) : -1;
    }
    for (uint32_t i = start + 1; i-- > 0;)
        if (text[i] == ch)
            return static_cast<int32_t>(i);
    return -1;
}

uint32_t CJString::CountChar(char16_t ch, uint32_t start) const
{
    uint32_t length = GetLength();
    uint32_t count = 0;
    if (IsWide()) {
        const char16_t* text = GetWideCString();
        for (uint32_t i = start; i < length; ++i)
            count += text[i] == ch;
    } else {
        const unsigned char* text = Bytes(GetCString());
        for (uint32_t i = start; i < length; ++i)
            count += text[i] == ch;
    }
    return count;
}

// The last line counts even without a line end: empty text gives 1, "a\nb" gives 2 and "a\nb\n"
// gives 3.
uint32_t CJString::CountLines(uint32_t start) const { return CountChar(u'\n', start) + 1; }

int32_t CJString::Find(const CJString& pattern, uint32_t start) const
{
    // Tested before the empty pattern, so even an empty pattern gives -1 at or past the end, and
    // in an empty text. It also ensures the start below the length that FindFrom needs.
    if (start >= GetLength())
        return -1;
    if (pattern.IsEmpty())
        return static_cast<int32_t>(start);
    return FindFrom(*this, pattern, start, false);
}

int32_t CJString::FindChars(const char* pattern, uint32_t start) const
{
    if (start >= GetLength())
        return -1;
    if (!pattern || !*pattern)
        return static_cast<int32_t>(start);
    // The pointer found is measured from the beginning of the whole text, so the index needs no
    // start added, unlike in FindFrom.
    if (IsWide())
        return IndexIn(GetWideCString(), WideFindNarrow(GetWideCString() + start, pattern));
    return IndexIn(GetCString(), std::strstr(GetCString() + start, pattern));
}

int32_t CJString::FindNoCase(const CJString& pattern, uint32_t start) const
{
    if (start >= GetLength())
        return -1;
    if (pattern.IsEmpty())
        return static_cast<int32_t>(start);
    return FindFrom(*this, pattern, start, true);
}
