/*
 * Checks both directions of command line handling: an argument array joined into one text, and a
 * text split into arguments. Joining skips the program name and quotes where needed; splitting
 * follows the backslash and quote rules of Windows command lines. The stored text outlives a test,
 * so the first test leaves it empty.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, TextIsBuiltFromArgumentsAfterTheProgram)
{
    const char* argv[] = {"/home/u/exit/drova", "/NoJPEG", "/Name", "two words", "", "tab\there", "say\"hi\""};
    platform::SetCommandLineFromArguments(7, argv);
    // Only the empty argument and those with a space or tab gain quotes; quotes inside an argument
    // are not escaped, so say"hi" is copied as it stands.
    EXPECT_STREQ(platform::GetCommandLineText(), "/NoJPEG /Name \"two words\" \"\" \"tab\there\" say\"hi\"");

    platform::SetCommandLineFromArguments(1, argv);
    EXPECT_STREQ(platform::GetCommandLineText(), "");
    platform::SetCommandLineText("x /exit");
    EXPECT_STREQ(platform::GetCommandLineText(), "x /exit");
    platform::SetCommandLineText("");
}

TEST(CommandLine, SplitArgumentsHonoursQuotesAndBackslashes)
{
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a \"two words\" b", {"a", "two words", "b"}},
        {"  \t a\r\nb  ", {"a", "b"}},
        {"x\"y z\"w", {"xy zw"}},           // quotes may open mid-word
        {"\"\" end", {"", "end"}},          // an empty quoted argument survives
        {"say \\\"hi\\\"", {"say", "\"hi\""}},  // \" is a literal quote
        {"\"C:\\dir\\\\\" next", {"C:\\dir\\", "next"}},  // \\" is one backslash, then the quote
        {"C:\\tools\\x.exe \\\\server", {"C:\\tools\\x.exe", "\\\\server"}},
        {"a\\\\\\\"b", {"a\\\"b"}},         // three backslashes and a quote
        {"\"unclosed quote", {"unclosed quote"}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SplitArguments(c.text), c.expected) << c.text;
    // Null gives an empty list, as empty text does.
    EXPECT_TRUE(platform::SplitArguments(nullptr).empty());
}

}  // namespace
