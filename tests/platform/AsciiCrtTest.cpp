/*
 * Checks ASCII-only case folding in string compares, 64-bit integers written as text and read
 * back, and debug text sent to a sink. Compare results are judged by sign alone, since no
 * particular magnitude is promised. The sink stays set between calls, so the test that installs it
 * also clears it before ending.
 */
#include "platform/AsciiCrt.h"
#include "platform/DebugOutput.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Reduces a compare result to -1, 0 or 1: 7 gives 1 - 0 = 1, and -7 gives 0 - 1 = -1.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(AsciiCrt, CaseInsensitiveCompareFoldsOnlyAsciiToLower)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"", "", 0},
        {"ABC", "abc", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        // '_' sits between 'Z' and 'a': lower-case folding puts it before letters.
        {"_", "A", -1},
        // Bytes above 127 never fold and compare unsigned.
        {"\xC9", "\xE9", -1},
        {"\xE9", "a", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(platform::AsciiStrICmp(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
        // Swapping the operands must flip the sign.
        EXPECT_EQ(Sign(platform::AsciiStrICmp(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(AsciiCrt, BoundedCompareStopsAfterN)
{
    EXPECT_EQ(platform::AsciiStrNICmp("abcX", "ABCy", 3), 0);
    EXPECT_NE(platform::AsciiStrNICmp("abcX", "ABCy", 4), 0);
    EXPECT_EQ(platform::AsciiStrNICmp("a", "b", 0), 0);
    EXPECT_LT(platform::AsciiStrNICmp("ab", "abc", 10), 0);
}

TEST(AsciiCrt, Int64TextRoundTripsExtremes)
{
    char buffer[70];
    const int64_t values[] = {0, 1, -1, 1234567890123LL, INT64_MAX, INT64_MIN};
    for (int64_t v : values) {
        platform::Int64ToText(v, buffer, 10);
        EXPECT_EQ(std::string(buffer), std::to_string(v));
        EXPECT_EQ(platform::TextToInt64(buffer), v);
    }
    EXPECT_STREQ(platform::Int64ToText(255, buffer, 16), "ff");
    // Base 16 writes the two's complement bits without a sign, so -1 becomes sixteen f digits.
    EXPECT_STREQ(platform::Int64ToText(-1, buffer, 16), "ffffffffffffffff");
    // Leading blanks and a sign are taken, and reading stops at the first character that is no
    // digit.
    EXPECT_EQ(platform::TextToInt64("  \t-42xyz"), -42);
    EXPECT_EQ(platform::TextToInt64("+7"), 7);
    EXPECT_EQ(platform::TextToInt64("x7"), 0);
}

TEST(DebugOutput, SinkCapturesTextAsGiven)
{
    std::string captured;
    platform::SetDebugSink([](const char* text, void* context) { *static_cast<std::string*>(context) += text; },
                           &captured);
    platform::OutputDebugText("one ");
    platform::OutputDebugText(nullptr);
    platform::OutputDebugText("two\n");
    EXPECT_TRUE(platform::IsDebugOutputHeard());
    // The sink points at a local string, so it must go before that string does.
    platform::SetDebugSink(nullptr, nullptr);
    platform::OutputDebugText("not captured");
    EXPECT_EQ(captured, "one two\n");
    // Without a sink the text is heard only where stderr was asked for.
    EXPECT_EQ(platform::IsDebugOutputHeard(), std::getenv("DROVA_DEBUG_OUTPUT") != nullptr);
}

}  // namespace
