/*
 * Pins down how CJString turns numbers into text and back. The substitution tests fill a
 * placeholder inside an existing template, the Append and Format tests build text from numbers or
 * a printf-style format, and the last test parses text into numbers. EstimateFormattedLength is
 * checked apart from Format through a small variadic helper, because its result is a length to
 * reserve and not a limit on the text. Most tests walk a table of cases and compare the complete
 * resulting string.
 */
#include "StringTestSupport.h"

#include <climits>
#include <cstdarg>
#include <string>

namespace {

TEST(StringFormat, SubstituteIntBuildsTheConversionFromFlagsAndWidth)
{
    struct Case {
        const char* text;
        int32_t value, flagMode, width;
        const char* expected;
        // Expected return value. It is false when no integer placeholder was found, even though
        // the text may still have changed, as %% becoming % in the last row shows.
        bool replaced;
    };
    // Flag mode 1 pads with zeros and mode 0 with spaces, so 7 in width 3 gives 007 or two spaces
    // and a 7. Width 0 adds no padding.
    const Case cases[] = {
        {"Lives: %d", 7, 1, 3, "Lives: 007", true},
        {"Lives: %d", 7, 0, 3, "Lives:   7", true},
        {"100%% %d", 5, 0, 0, "100% 5", true},
        {"%u left, %d", 4, 0, 0, "%u left, 4", true},  // %d is preferred over an earlier %u
        {"%u left", 4, 0, 0, "4 left", true},
        {"%i", -2, 0, 0, "-2", true},
        {"none %% here", 1, 0, 0, "none % here", false},
    };
    for (const Case& c : cases) {
        CJString text(c.text);
        EXPECT_EQ(text.SubstituteInt(c.value, c.flagMode, c.width), c.replaced) << c.text;
        EXPECT_TRUE(IsNarrowText(text, c.expected)) << c.text;
    }
}

TEST(StringFormat, SubstituteFloatBuildsTheConversionFromWidthAndPrecision)
{
    struct Case {
        int32_t flagMode, width, precision;
        const char* expected;
    };
    // Width and precision choose the conversion together. Both 0 selects %g, while width -1 leaves
    // the width out and makes the precision count significant digits, so 2.5 keeps its form where
    // %0.2f gives 2.50. In the last row the width of 6 covers the point and the decimal too.
    const Case cases[] = {
        {0, 0, 0, "2.5"},     // %g
        {0, 4, 0, "   2"},    // %4.f: no decimals (2.5 rounds to even)
        {0, 0, 2, "2.50"},    // %0.2f
        {0, -1, 2, "2.5"},    // %.2g
        {1, 6, 1, "0002.5"},  // %06.1f
    };
    for (const Case& c : cases) {
        // The brackets make padding visible and show that text on both sides of the placeholder
        // survives.
        CJString text("[%f]");
        EXPECT_TRUE(text.SubstituteFloat(2.5, c.flagMode, c.width, c.precision));
        EXPECT_TRUE(IsNarrowText(text, (std::string("[") + c.expected + "]").c_str()))
            << c.flagMode << ' ' << c.width << ' ' << c.precision;
    }
    CJString onlyG("x %g");
    EXPECT_TRUE(onlyG.SubstituteFloat(0.25, 0, 0, 0));
    EXPECT_TRUE(IsNarrowText(onlyG, "x 0.25"));
}

TEST(StringFormat, AppendedNumbersGoToTheFirstPlaceholder)
{
    CJString text("Build ");
    // The text has no placeholder of its own, so the appended one is the first and the number
    // lands at the end.
    text.AppendFormattedInt(63);
    EXPECT_TRUE(IsNarrowText(text, "Build 63"));

    // A template that already holds a placeholder takes the number there and
    // keeps the appended one.
    CJString holder("%d apples ");
    holder.AppendFormattedInt(3);
    EXPECT_TRUE(IsNarrowText(holder, "3 apples %d"));

    CJString speed("v=");
    speed.AppendFormattedFloat(1.5f, 0, 0, 2);
    EXPECT_TRUE(IsNarrowText(speed, "v=1.50"));
}

TEST(StringFormat, GroupedIntegersGroupOnlyTheDigits)
{
    struct Case {
        int32_t value;
        const char* expected;
    };
    // The sign must not count as a digit: -123456 has seven characters, and grouping by characters
    // would put a comma right after the minus. INT_MIN is included because its magnitude does not
    // fit in int32_t, so a plain negation would overflow.
    const Case cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {100000, "100,000"}, {1234567, "1,234,567"},
        {-123, "-123"}, {-1234, "-1,234"}, {-123456, "-123,456"}, {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) {
        CJString text("old");
        text.FormatIntGrouped(c.value);
        EXPECT_TRUE(IsNarrowText(text, c.expected)) << c.value;
    }
}

TEST(StringFormat, SetIntCoversTheFullRangeAndOtherBases)
{
    CJString text;
    text.SetInt(INT_MIN);
    EXPECT_TRUE(IsNarrowText(text, "-2147483648"));
    // Base 2 shows the 32-bit pattern of -1 without a sign, unlike base 10 above.
    text.SetInt(-1, 2);
    EXPECT_TRUE(IsNarrowText(text, "11111111111111111111111111111111"));
    text.SetInt(255, 16);
    EXPECT_TRUE(IsNarrowText(text, "ff"));
}

TEST(StringFormat, FormatKeepsTheWholeTextWhateverTheEstimate)
{
    CJString text;
    // A %f is estimated at 64 characters, as the estimate test below expects, so this
    // 308-character result has to outgrow the first reservation without being cut.
    text.Format("%f", 1e300);
    EXPECT_EQ(std::string(text.GetCString()).size(), 308u);  // 301 digits, '.', 6 decimals
    EXPECT_EQ(text.GetCString()[0], '1');

    text.Format("%.3s|%s", "abcdef", "xyz");
    EXPECT_TRUE(IsNarrowText(text, "abc|xyz"));

    // A 16-bit string becomes 8-bit.
    CJString wide(u"\u0100wide");
    wide.Format("n=%d", 12);
    EXPECT_TRUE(IsNarrowText(wide, "n=12"));

    // An argument that points into the string's own buffer stays valid.
    CJString self("abc");
    self.Format("%s-%s", self.GetCString(), self.GetCString());
    EXPECT_TRUE(IsNarrowText(self, "abc-abc"));

    CJString empty("was here");
    empty.Format("%s", "");
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(StringFormat, AppendFormatWidensIntoSixteenBitText)
{
    CJString text(u"\u03A9=");
    text.AppendFormat("%d%%", 50);
    EXPECT_TRUE(IsWideText(text, u"\u03A9=50%"));

    CJString self("ab");
    self.AppendFormat("%s", self.GetCString());
    EXPECT_TRUE(IsNarrowText(self, "abab"));
}

// Wraps the variadic arguments in a va_list, which EstimateFormattedLength takes. Argument types
// must match the format exactly, since the scan reads them by conversion kind.
uint32_t Estimate(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    uint32_t estimate = EstimateFormattedLength(format, arguments);
    va_end(arguments);
    return estimate;
}

TEST(StringFormat, EstimateCountsEachConversionByItsKind)
{
    EXPECT_EQ(Estimate("abc"), 3u);
    EXPECT_EQ(Estimate("%d", 1), 32u);
    // Literal characters count one each, so this is 64 for the float, 1 for the bar and 1 for %c.
    EXPECT_EQ(Estimate("%f|%c", 1.0, 'x'), 64u + 1 + 1);
    EXPECT_EQ(Estimate("%s", "hello"), 5u);
    EXPECT_EQ(Estimate("%.2s", "hello"), 2u);
    EXPECT_EQ(Estimate("%40d", 1), 40u);  // a width above the count replaces it
    // The # flag adds 2 to the 32 of an integer.
    EXPECT_EQ(Estimate("%#x", 1u), 34u);
    // The star consumes 50 as the width, which exceeds 32 and replaces it. Only then do 1 and "ab"
    // line up with %d and %s, giving 53.
    EXPECT_EQ(Estimate("%*d|%s", 50, 1, "ab"), 50u + 1 + 2);  // '*' takes its argument
    EXPECT_EQ(Estimate("%lld %s", 1LL, "abc"), 32u + 1 + 3);  // 64-bit arguments stay in step
    EXPECT_EQ(Estimate("%%"), 1u);
    EXPECT_EQ(Estimate("%s", static_cast<const char*>(nullptr)), 6u);
    // The nine literal characters count, and the lone % adds nothing.
    EXPECT_EQ(Estimate("trailing %"), 9u);  // the scan never passes the end
}

TEST(StringFormat, TextToNumbers)
{
    // Leading spaces are skipped and parsing stops at the first character that cannot continue the
    // number. Text without a number gives 0, so a caller cannot tell it from a real zero.
    EXPECT_EQ(CJString("  -42abc").ToInt(), -42);
    EXPECT_EQ(CJString("abc").ToInt(), 0);
    EXPECT_EQ(CJString(u"\u0100").ToInt(), 0);
    EXPECT_EQ(CJString(u"17").ToInt(), 17);
    EXPECT_FLOAT_EQ(CJString("2.25xyz").ToFloat(), 2.25f);
    EXPECT_FLOAT_EQ(CJString("x2").ToFloat(), 0.0f);
    EXPECT_FLOAT_EQ(CJString(u"-0.5").ToFloat(), -0.5f);
}

}  // namespace
