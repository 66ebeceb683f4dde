// Integer lists ("r,g,b,a", "x,y") read without scanf must give exactly what
// sscanf with "%d,%d,..." gives, values not reached included.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "foundation/text/String.h"
#include "objects/properties/IntListText.h"

namespace {

constexpr int32_t kUntouched = 0x5A5A5A5A;

struct Scan {
    int stored;
    int32_t values[4];
};

Scan WithScanf(const char* text, uint32_t count)
{
    static const char* const kFormats[] = { "", "%d", "%d,%d", "%d,%d,%d", "%d,%d,%d,%d" };
    Scan scan { 0, { kUntouched, kUntouched, kUntouched, kUntouched } };
    int v[4] = { kUntouched, kUntouched, kUntouched, kUntouched };
    const int result = std::sscanf(text, kFormats[count], &v[0], &v[1], &v[2], &v[3]);
    scan.stored = result < 0 ? 0 : result;
    for (int i = 0; i < 4; ++i)
        scan.values[i] = v[i];
    return scan;
}

Scan WithScanIntList(const char* text, uint32_t count)
{
    Scan scan { 0, { kUntouched, kUntouched, kUntouched, kUntouched } };
    scan.stored = static_cast<int>(ScanIntList(text, scan.values, count));
    return scan;
}

void ExpectSameAsScanf(const std::string& text)
{
    for (uint32_t count = 1; count <= 4; ++count) {
        const Scan expected = WithScanf(text.c_str(), count);
        const Scan got = WithScanIntList(text.c_str(), count);
        EXPECT_EQ(got.stored, expected.stored) << '"' << text << "\" count " << count;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got.values[i], expected.values[i]) << '"' << text << "\" count " << count << " value " << i;
    }
}

} // namespace

TEST(IntListText, MatchesScanfOnTheCasesFilesHold)
{
    const char* const cases[] = {
        "10,200,30,128", "255,255,255", "-3,48", "0,0", "7", "",
        // whitespace before a number is skipped, before a comma it stops
        " 1, 2,\t3,\n4", "1 ,2", "\v\f\r5,6",
        // signs, and a sign without digits
        "+1,-2,+0,-0", "-", "+,1", "1,-", "1,+x", "--1", "+-1",
        // what follows a number ends it
        "12abc,3", "1,2x,3", "1;2", "1,,2", ",1", "1,2,3,4,5", "0x1F,2", "1.5,2", "1e3,4",
        // 32-bit wrap and 64-bit saturation, as the C library stores them
        "2147483647,2147483648,-2147483648,-2147483649", "4294967295,4294967296,-4294967296",
        "9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809",
        "99999999999999999999999,-99999999999999999999999", "00000000000000000000000000012,-0000000007",
        // bytes above 127 are no whitespace and no digits
        "\xA0" "1,2", "1,\xB2", "*1,2",
    };
    for (const char* text : cases)
        ExpectSameAsScanf(text);
}

TEST(IntListText, MatchesScanfOnRandomText)
{
    // Text built from the characters that matter to the grammar.
    const char alphabet[] = "0123456789,,,+- \t\n\v9x";
    std::mt19937 random(20240517);
    std::uniform_int_distribution<int> pick(0, sizeof(alphabet) - 2);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += alphabet[pick(random)];
        ExpectSameAsScanf(text);
        if (testing::Test::HasFailure())
            break;
    }
}

TEST(IntListText, WideTextIsNarrowedFirst)
{
    CJString text(u"12,\u0416,3");  // the wide character reads as '*'
    int32_t values[3] = { kUntouched, kUntouched, kUntouched };
    EXPECT_EQ(ScanIntList(text, values, 3), 1u);
    EXPECT_EQ(values[0], 12);
    EXPECT_EQ(values[1], kUntouched);

    CJString narrowable(u"-4, 5");
    ASSERT_TRUE(narrowable.IsWide());
    int32_t pair[2] = { 0, 0 };
    EXPECT_EQ(ScanIntList(narrowable, pair, 2), 2u);
    EXPECT_EQ(pair[0], -4);
    EXPECT_EQ(pair[1], 5);
}
