/*
 * Checks the comparison methods of a string class that holds either 8-bit or 16-bit text. Every
 * variant is wrapped in one function type, so a single table can run them all and state the exact
 * result of each. Exact values matter because the kind of result and the direction of case folding
 * depend on the widths of both texts and on whether the comparison is bounded.
 */
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <functional>

#include "StringTestSupport.h"

namespace {

using CompareFn = std::function<int(const CJString&, const CJString&)>;

const CompareFn kCompare = [](const CJString& a, const CJString& b) { return a.Compare(b); };
// The variants that take raw characters receive the 8-bit text of b, so the rows using them give b
// as an 8-bit literal.
const CompareFn kCompareChars = [](const CJString& a, const CJString& b) { return a.CompareChars(b.GetCString()); };
const CompareFn kCompareNoCase = [](const CJString& a, const CJString& b) { return a.CompareNoCase(b); };
const CompareFn kCompareNoCaseChars = [](const CJString& a, const CJString& b) {
    return a.CompareNoCaseChars(b.GetCString());
};
CompareFn CompareN(uint32_t n)
{
    // Captures n by value, so the returned function stays valid after this call ends.
    return [n](const CJString& a, const CJString& b) { return a.CompareN(b, n); };
}
CompareFn CompareNChars(uint32_t n)
{
    return [n](const CJString& a, const CJString& b) { return a.CompareNChars(b.GetCString(), n); };
}
CompareFn CompareNoCaseN(uint32_t n)
{
    return [n](const CJString& a, const CJString& b) { return a.CompareNoCaseN(b, n); };
}
CompareFn CompareNoCaseNChars(uint32_t n)
{
    return [n](const CJString& a, const CJString& b) { return a.CompareNoCaseNChars(b.GetCString(), n); };
}

// Exact results: case-sensitive 8-bit pairs give -1/0/1, everything else the
// difference of the first unequal (folded) characters.
TEST(StringCompare, ResultsFollowTheFoldingAndWidthRules)
{
    struct Case {
        const char* name;
        // The literal picks the width: "" makes 8-bit text and u"" makes 16-bit text, even when
        // empty.
        CJString a;
        CJString b;
        CompareFn compare;
        int expected;
    };
    // An empty side gives plain -1 or 1 whatever the width or variant. Bytes compare as unsigned,
    // so 0xE9 (233) is above 'a' (97). For "abcd" and "abxx" with a bound of 3, the 8-bit pair
    // gives -1 and the wide pair 'c' - 'x' = -21. Unbounded 8-bit pairs fold to lower case, so '_'
    // against 'a' is 95 - 97 = -2; wide, mixed or bounded ones fold to upper case, 95 - 65 = 30.
    const Case cases[] = {
        {"empty vs empty", "", "", kCompare, 0},
        {"empty vs a", "", "a", kCompare, -1},
        {"a vs empty", "a", "", kCompare, 1},
        {"wide empty vs a", u"", "a", kCompare, -1},
        {"empty vs a, bounded", "", "a", CompareNoCaseN(3), -1},
        {"8-bit pair gives a sign", "abc", "abz", kCompare, -1},
        {"8-bit pair, unsigned bytes", "\xE9", "a", kCompare, 1},
        {"8-bit pair, prefix", "ab", "abc", kCompareChars, -1},
        {"0xE9 vs U+00E9", "\xE9", u"\u00E9", kCompare, 0},
        {"U+00E9 vs 0xE9", u"\u00E9", "\xE9", kCompare, 0},
        {"wide pair gives a difference", u"a", u"d", kCompare, -3},
        {"mixed gives a difference", "d", u"a", kCompare, 3},
        {"wide vs chars", u"\u0100", "a", kCompareChars, 0x100 - 'a'},
        {"bounded equal prefix", "abcd", "abxx", CompareN(2), 0},
        {"bounded 8-bit sign", "abcd", "abxx", CompareNChars(3), -1},
        {"bounded wide difference", u"abcd", u"abxx", CompareN(3), 'c' - 'x'},
        {"no case, equal", "Hello", "hELLO", kCompareNoCase, 0},
        {"no case, wide equal", u"Hello", "hELLO", kCompareNoCase, 0},
        {"8-bit '_' vs 'a' folds to lower", "_", "a", kCompareNoCase, '_' - 'a'},
        {"8-bit '_' vs 'A' folds to lower", "_", "A", kCompareNoCaseChars, '_' - 'a'},
        {"wide '_' vs 'a' folds to upper", u"_", u"a", kCompareNoCase, '_' - 'A'},
        {"mixed '_' vs 'a' folds to upper", "_", u"a", kCompareNoCase, '_' - 'A'},
        {"bounded 8-bit '_' vs 'a' folds to upper", "_", "a", CompareNoCaseN(1), '_' - 'A'},
        {"bounded chars '_' vs 'a' folds to upper", "_", "a", CompareNoCaseNChars(5), '_' - 'A'},
        {"bounded no case stops at n", "abCD", "ABcx", CompareNoCaseN(3), 0},
        {"bounded wide chars", u"ab", "AC", CompareNoCaseNChars(2), 'B' - 'C'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.compare(c.a, c.b), c.expected) << c.name;
}

TEST(StringCompare, BoundedFormsWithZeroCountAreEqual)
{
    const CJString a("abc");
    const CJString b("xyz");
    const CJString wide(u"\u0100");
    // With a count of 0 no character is looked at, so different texts and even different widths
    // are equal.
    for (const CompareFn& compare : {CompareN(0), CompareNChars(0), CompareNoCaseN(0), CompareNoCaseNChars(0)}) {
        EXPECT_EQ(compare(a, b), 0);
        EXPECT_EQ(compare(wide, a), 0);
    }
}

TEST(StringCompare, NullTextCountsAsEmpty)
{
    // A null pointer acts like "", so only the string's own text decides the result: 0 when it is
    // empty, otherwise 1. The bound of 4 below makes no difference.
    EXPECT_EQ(CJString().CompareChars(nullptr), 0);
    EXPECT_EQ(CJString("a").CompareChars(nullptr), 1);
    EXPECT_EQ(CJString("a").CompareNoCaseChars(nullptr), 1);
    EXPECT_EQ(CJString().CompareNChars(nullptr, 4), 0);
    EXPECT_TRUE(CJString("x") == "x");
    EXPECT_FALSE(CJString("x") == CJString("y"));
}

}  // namespace
