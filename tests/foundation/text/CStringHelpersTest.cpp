/*
 * Pins down a set of free functions on zero-terminated strings: whitespace scans, prefix and
 * suffix stripping, in-place filters, searches and comparisons without case, hex and decimal
 * conversion, and a heap copy. Most tests run a table through one loop, with a trace message that
 * names the failing row. The rows concentrate on the edges: empty text, matches at the very end,
 * size limits, and bytes above 0x7F, which keep their value when case is folded.
 */
#include "foundation/text/CStringHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(CStringHelpers, WhitespaceSetAndDigitTableAreShared)
{
    EXPECT_STREQ(GetWhitespaceChars(), "\t \r\n");
    // Compares the two pointers, not the characters: repeated calls must hand out the same array.
    EXPECT_EQ(GetWhitespaceChars(), GetWhitespaceChars());
    EXPECT_STREQ(GetHexDigits(), "0123456789ABCDEF");
    for (char c : std::string("\t \r\n"))
        EXPECT_TRUE(IsWhitespaceChar(c));
    // A scan that relies on this function alone would run past the end of the text, so it has to
    // test for the terminator separately.
    EXPECT_TRUE(IsWhitespaceChar('\0')) << "the terminator is found like any set member";
    // Vertical tab, form feed and byte 0xA0 count as ordinary characters here. 0xA0 is also
    // negative where char is signed.
    for (char c : std::string("a\v\f_\xA0"))
        EXPECT_FALSE(IsWhitespaceChar(c)) << int(c);
}

TEST(CStringHelpers, WhitespaceScansStopAtTheTerminator)
{
    struct Case {
        const char* text;
        bool allWhitespace;
        // Both offsets equal the text length when there is no such character, so the scans then
        // return a pointer to the terminator.
        size_t firstNonSpace;
        size_t firstSpace;
    };
    const Case cases[] = {
        { "", true, 0, 0 },
        { " \t\r\n", true, 4, 0 },
        { "  ab c", false, 2, 0 },
        { "abc", false, 0, 3 },
        { "ab\tc", false, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsAllWhitespace(c.text), c.allWhitespace);
        EXPECT_EQ(SkipWhitespace(c.text), c.text + c.firstNonSpace);
        EXPECT_EQ(SkipToWhitespace(c.text), c.text + c.firstSpace);
    }
}

TEST(CStringHelpers, StripPrefixAndSuffixIgnoreCase)
{
    struct Case {
        const char* text;
        const char* affix;
        bool prefix;
        bool stripped;
        const char* result;
    };
    // An empty prefix counts as stripped, but an empty suffix does not. An affix longer than the
    // text fails and leaves the text as it was, and one equal to the whole text leaves an empty
    // string.
    const Case cases[] = {
        { "data/x", "DATA/", true, true, "x" },
        { "data/x", "", true, true, "data/x" },
        { "dat", "DATA/", true, false, "dat" },
        { "data/x", "data/x", true, true, "" },
        { "xdata/", "data/", true, false, "xdata/" },
        { "picture.TGA", ".tga", false, true, "picture" },
        { "picture.TGA", "", false, false, "picture.TGA" },
        { "tga", ".tga", false, false, "tga" },
        { ".tga", ".TGA", false, true, "" },
        { "picture.tgx", ".tga", false, false, "picture.tgx" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << (c.prefix ? " prefix " : " suffix ") << c.affix);
        // The functions edit their argument, so the literal has to be copied to writable memory
        // first.
        char buffer[32];
        std::strcpy(buffer, c.text);
        bool result = c.prefix ? StripPrefixNoCase(buffer, c.affix) : StripSuffixNoCase(buffer, c.affix);
        EXPECT_EQ(result, c.stripped);
        EXPECT_STREQ(buffer, c.result);
    }
}

TEST(CStringHelpers, InPlaceEditing)
{
    // The escape ends at 0xC9 because Z is not a hex digit.
    char text[] = "A-1 b_2 C\xC9Z";
    KeepOnlyCharsInPlace(text, "ACZb12\xC9");
    EXPECT_STREQ(text, "A1b2C\xC9Z");
    MakeLowerChars(text);
    EXPECT_STREQ(text, "a1b2c\xC9z") << "only ASCII letters fold";
    ReplaceCharInPlace(text, '1', '_');
    ReplaceCharInPlace(text, 'q', 'x');
    EXPECT_STREQ(text, "a_b2c\xC9z");
    // An empty set keeps no character at all.
    KeepOnlyCharsInPlace(text, "");
    EXPECT_STREQ(text, "");
}

TEST(CStringHelpers, FindNoCase)
{
    struct Case {
        const char* text;
        const char* what;
        int position; // -1: not found
    };
    // An empty search text is found at 0, except in an empty text, where the result is null. In
    // "aaab" the try at 0 matches "aa" and fails on the third character, so the search must go on
    // from 1 and not skip what it has compared; "shshipX" tests the same with a match at 2.
    const Case cases[] = {
        { "BigShip", "ship", 3 },
        { "BigShip", "SHIPS", -1 },
        { "BigShip", "", 0 },
        { "", "", -1 },
        { "", "a", -1 },
        { "abab", "BA", 1 },
        { "aaa", "aaaa", -1 },
        { "shshipX", "SHIP", 2 },
        { "aaab", "AAB", 1 },
        // Only ASCII letters fold.
        { "\xC4\xD6", "\xE4", -1 },
        { "\xC4\xD6", "\xD6", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.what);
        const char* found = FindNoCase(c.text, c.what);
        if (c.position < 0)
            EXPECT_EQ(found, nullptr);
        else
            EXPECT_EQ(found, c.text + c.position);
    }
}

TEST(CStringHelpers, CompareNoCaseChars)
{
    EXPECT_EQ(CompareNoCaseChars("Hello", "hELLO"), 0);
    EXPECT_EQ(CompareNoCaseChars("", ""), 0);
    // The result is the difference of the first unequal folded characters, not just a sign: here
    // -1, and in the next case 0 - 'c' = -99.
    EXPECT_EQ(CompareNoCaseChars("abc", "ABD"), 'c' - 'd');
    EXPECT_EQ(CompareNoCaseChars("ab", "abc"), -'c');
    // '_' is 95, between 'Z' (90) and 'a' (97), so the folding direction decides the sign: 95 - 97
    // = -2 here, while folding to upper case would give 95 - 65 = 30.
    EXPECT_EQ(CompareNoCaseChars("_", "A"), '_' - 'a') << "folds to lower case";
}

TEST(CStringHelpers, CompareIgnoringWhitespace)
{
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Whitespace at either end is ignored and a run inside the text equals any other run. It still
    // separates words, so "BigShip" and "Big Ship" differ.
    const Case cases[] = {
        { "Big  Ship ", " big ship", true },
        { "BigShip", "Big Ship", false },
        { "Big Ship", "BigShip", false },
        { "", "", true },
        { "", " \t\r\n", true },
        { "a", "", false },
        { "Big", "Big Ship", false },
        { "big\tship", "BIG \r\n SHIP", true },
        { "big ship", "big shop", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        EXPECT_EQ(CompareNoCaseIgnoringWhitespace(c.a, c.b) == 0, c.equal);
        // Swapping the arguments must not change whether they are equal.
        EXPECT_EQ(CompareNoCaseIgnoringWhitespace(c.b, c.a) == 0, c.equal);
    }

    // Lengths end the texts early, as a terminator would.
    EXPECT_EQ(CompareNoCaseIgnoringWhitespaceN("Ship  yard", "SHIP", 6, 4), 0);
    // Six characters of the first text end in two ignored spaces; the seventh brings in the 'y'.
    EXPECT_NE(CompareNoCaseIgnoringWhitespaceN("Ship  yard", "SHIP", 7, 4), 0);
    EXPECT_EQ(CompareNoCaseIgnoringWhitespaceN("abc", "xyz", 0, 0), 0);
    // A length beyond the text does no harm to the result, as the terminator ends it first.
    EXPECT_EQ(CompareNoCaseIgnoringWhitespaceN("ab", "ab  ", 100, 100), 0);
}

TEST(CStringHelpers, HexRoundTrip)
{
    const uint8_t bytes[] = { 0x0A, 0xFF, 0x00, 0x5C };
    // Two digits for each of four bytes, plus the terminator.
    char text[9];
    HexEncode(text, bytes, 2);
    EXPECT_STREQ(text, "0AFF");
    HexEncode(text, bytes, 4);
    EXPECT_STREQ(text, "0AFF005C");
    // With no bytes to encode, the terminator is still written and replaces the earlier text.
    HexEncode(text, bytes, 0);
    EXPECT_STREQ(text, "");

    struct Case {
        const char* hex;
        // Counts output bytes, not hex digits: with a limit of 1, "0aff005c" yields just 0x0A.
        size_t limit;
        size_t written;
    };
    const Case cases[] = {
        { "0aff", 4, 2 },
        { "0AfF5", 4, 2 }, // odd trailing digit ignored
        { "0aff005c", 1, 1 },
        { "", 4, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        // The filler differs from all the expected bytes, so a write past the decoded length shows
        // up.
        uint8_t out[4] = { 0xEE, 0xEE, 0xEE, 0xEE };
        HexDecode(out, c.hex, c.limit);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], i < c.written ? bytes[i] : 0xEE) << "byte " << i;
    }
}

TEST(CStringHelpers, DecimalText)
{
    struct Case {
        int64_t value;
        const char* text;
    };
    const Case cases[] = {
        { 0, "0" },
        { -42, "-42" },
        { INT64_MAX, "9223372036854775807" },
        { INT64_MIN, "-9223372036854775808" },
    };
    for (const Case& c : cases) {
        // INT64_MIN takes 20 characters with its sign, and the terminator makes 21. Its magnitude
        // does not fit a positive int64_t, which makes it the hard case both ways.
        char buffer[21];
        EXPECT_EQ(Int64ToDecimalText(c.value, buffer), buffer);
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(DecimalTextToInt64(c.text), c.value);
    }
    // Leading spaces and a plus sign are accepted, and reading stops at the first character that
    // is not a digit. Without digits the result is 0, the same as for "0".
    EXPECT_EQ(DecimalTextToInt64("  +17xyz"), 17);
    EXPECT_EQ(DecimalTextToInt64("x17"), 0);
}

TEST(CStringHelpers, AllocateDStringCopiesToTheHeap)
{
    EXPECT_EQ(AllocateDString(nullptr), nullptr);
    const char original[] = "level 3";
    char* copy = AllocateDString(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_STREQ(copy, original);
    // The copy belongs to the caller and is released with free, not delete.
    std::free(copy);
}

} // namespace
