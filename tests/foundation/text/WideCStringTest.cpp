/*
 * Checks the 16-bit counterparts of the C string functions against results worked out by hand:
 * copying, comparing, searching, number parsing and narrowing. Some functions take an 8-bit string
 * as one operand, and there the bytes must count as unsigned. Expected values are exact
 * differences, positions and consumed lengths, not just signs or success.
 */
#include "foundation/text/WideCString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <string>

namespace {

TEST(WideCString, LengthAndCopies)
{
    EXPECT_EQ(WideStrLen(u""), 0u);
    EXPECT_EQ(WideStrLen(u"a\u0100c"), 3u);

    char16_t buffer[6];
    EXPECT_EQ(WideStrCpy(buffer, u"abc"), buffer);
    EXPECT_EQ(std::u16string(buffer), u"abc");

    // The '#' fill makes untouched places visible, so that a write past n would show.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    WideStrNCpy(buffer, u"ab", 5);
    EXPECT_EQ(std::u16string(buffer, 6), std::u16string(u"ab\0\0\0#", 6));  // padded to n
    // Only three units are written. The two zeros after them are left from the padding of the call
    // before.
    WideStrNCpy(buffer, u"abcdef", 3);
    EXPECT_EQ(std::u16string(buffer, 6), std::u16string(u"abc\0\0#", 6));  // no terminator
}

TEST(WideCString, ComparesGiveTheDifference)
{
    EXPECT_EQ(WideStrCmp(u"abc", u"abc"), 0);
    // The shorter text has ended, so its terminator is compared: 0 - 'c'.
    EXPECT_EQ(WideStrCmp(u"ab", u"abc"), -'c');
    EXPECT_EQ(WideStrCmp(u"\u0100", u"a"), 0x100 - 'a');
    EXPECT_EQ(WideStrNCmp(u"abX", u"abY", 2), 0);
    EXPECT_EQ(WideStrNCmp(u"abX", u"abY", 3), 'X' - 'Y');
    EXPECT_EQ(WideStrNCmp(u"a", u"b", 0), 0);
    EXPECT_EQ(WideStrICmp(u"Hello", u"hELLO"), 0);
    // '_' is 95 and 'A' is 65, giving 30. Folding to lower case would give 95 - 97 = -2 and
    // reverse the order.
    EXPECT_EQ(WideStrICmp(u"_", u"a"), '_' - 'A');  // folds to upper case
    EXPECT_EQ(WideStrNICmp(u"abcX", u"ABCY", 3), 0);

    EXPECT_EQ(WideNarrowStrCmp(u"\u00E9", "\xE9"), 0);  // bytes are unsigned
    EXPECT_EQ(WideNarrowStrCmp(u"a", "ab"), -'b');
    EXPECT_EQ(WideNarrowStrNCmp(u"abX", "abY", 2), 0);
    EXPECT_EQ(WideNarrowStrICmp(u"ShIp", "sHiP"), 0);
    EXPECT_EQ(WideNarrowStrICmp(u"\u00E9", "\xC9"), 0xE9 - 0xC9);  // ASCII folding only
    EXPECT_EQ(WideNarrowStrNICmp(u"abX", "ABY", 2), 0);
    EXPECT_EQ(WideNarrowStrNICmp(u"a", "b", 0), 0);
}

TEST(WideCString, SearchesReturnTheFirstOccurrence)
{
    // "Big" fills 0 to 2, U+0100 is at 3, "Ship" begins at 4 and "ship" at 9. Case-sensitive
    // searches therefore land on 9 and the others on 4.
    const char16_t* text = u"Big\u0100Ship ship";
    EXPECT_EQ(WideStrStr(text, u"ship"), text + 9);
    EXPECT_EQ(WideStrStr(text, u"\u0100S"), text + 3);
    EXPECT_EQ(WideStrStr(text, u""), text);
    EXPECT_EQ(WideStrStr(text, u"ships"), nullptr);
    EXPECT_EQ(WideStrIStr(text, u"SHIP"), text + 4);
    EXPECT_EQ(WideFindNarrow(text, "ship"), text + 9);
    EXPECT_EQ(WideFindNarrow(text, ""), text);
    EXPECT_EQ(WideFindNarrowNoCase(text, "SHIP"), text + 4);
    EXPECT_EQ(WideFindNarrowNoCase(text, "shipS"), nullptr);
    const char16_t* accented = u"x\u00E9";
    EXPECT_EQ(WideFindNarrow(accented, "\xE9"), accented + 1);  // bytes are unsigned
}

TEST(WideCString, StrToLongFollowsStrtol)
{
    struct Case {
        const char16_t* text;
        int base;
        int32_t value;
        size_t used;  // characters consumed
    };
    // The used count includes leading blanks, sign and prefix: "  -42x" gives 2 + 1 + 2 = 5. "zz"
    // in base 36 is 35 * 36 + 35 = 1295. Values out of range are clamped, but all their digits are
    // still consumed.
    const Case cases[] = {
        {u"  -42x", 10, -42, 5},
        {u"+7", 10, 7, 2},
        {u"0x1F", 0, 31, 4},
        {u"0X1f", 16, 31, 4},
        {u"1f", 16, 31, 2},
        {u"017", 0, 15, 3},
        {u"019", 0, 1, 2},   // 9 is no octal digit
        {u"0x", 16, 0, 1},   // "0x" without a digit: the 0 is the number
        {u"zz", 36, 1295, 2},
        {u"abc", 10, 0, 0},  // no digits: nothing used
        {u"-", 10, 0, 0},
        {u"99999999999", 10, INT32_MAX, 11},
        {u"-2147483648", 10, INT32_MIN, 11},
        {u"-99999999999", 10, INT32_MIN, 12},
        {u"12", 1, 0, 0},    // invalid base
    };
    for (const Case& c : cases) {
        // Starts as null, so the call must set it even when nothing is consumed; the subtraction
        // below relies on that.
        const char16_t* end = nullptr;
        EXPECT_EQ(WideStrToLong(c.text, &end, c.base), c.value) << c.base;
        EXPECT_EQ(static_cast<size_t>(end - c.text), c.used) << c.base;
    }
    EXPECT_EQ(WideToInt(u" 0x10"), 0);  // base 10: the x stops it
    EXPECT_EQ(WideToInt(u"-123abc"), -123);
}

TEST(WideCString, NarrowingAndFloats)
{
    char narrow[8] = "#######";
    // U+0141 keeps only its low byte 0x41, which is 'A'. The third '#' shows that exactly two
    // bytes were written.
    EXPECT_EQ(WideToNarrowN(narrow, u"a\u0141c", 2), 2u);
    EXPECT_EQ(std::string(narrow, 3), std::string("aA#"));  // low bytes, no terminator
    // Five are allowed, but copying stops at the end of the text, and the result is the number
    // copied.
    EXPECT_EQ(WideToNarrowN(narrow, u"xy", 5), 2u);

    EXPECT_DOUBLE_EQ(WideToFloat(u" 2.5"), 2.5);
    EXPECT_DOUBLE_EQ(WideToFloat(u"-1e3xyz"), -1000.0);
    EXPECT_DOUBLE_EQ(WideToFloat(u"+0.25"), 0.25);
    EXPECT_DOUBLE_EQ(WideToFloat(u"abc"), 0.0);
    // Too large for a double, so the result is infinity and not a clamped number.
    EXPECT_TRUE(std::isinf(WideToFloat(u"1e999")));
}

}  // namespace
