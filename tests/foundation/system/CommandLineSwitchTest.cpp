/*
 * Checks how switches and their values are found in the stored command line text. The text comes
 * either from an argument vector, as at launch, or directly from SetCommandLineText; the lookups
 * then search that one stored text, so the fixture clears it after each test.
 */
#include "foundation/system/CommandLine.h"
#include "foundation/text/String.h"
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stores the command line the way the launcher does, from a program's
// argument vector, and empties it afterwards.
class CommandLineSwitch : public testing::Test {
protected:
    void TearDown() override { SetCommandLineText(""); }

    static void Start(std::vector<const char*> argv)
    {
        platform::SetCommandLineFromArguments(static_cast<int>(argv.size()), argv.data());
    }
};

TEST_F(CommandLineSwitch, SwitchMustEndAtWhitespaceOrTheEnd)
{
    Start({ "game.exe", "/NoJPEG" });
    EXPECT_STREQ(GetCommandLineText(), "/NoJPEG");
    EXPECT_TRUE(HasCommandLineSwitch("/nojpeg"));
    // A prefix of a word is no match, while case is ignored, as the check above shows.
    EXPECT_FALSE(HasCommandLineSwitch("/NoJ"));
    EXPECT_FALSE(HasCommandLineSwitch("game")); // the program's own name is not searched

    struct Case {
        const char* text;
        const char* name;
        bool expected;
    };
    const Case cases[] = {
        { "x /exitnow /exit", "/exit", true }, // a later occurrence counts
        { "x /exitnow", "/exit", false },
        { "x/exit", "/exit", false }, // not at the start of a word
        { "/exit\t/y", "/exit", true },
        { "/a\r\n/exit\n", "/EXIT", true },
        { "/exit", "", false },
        { "", "/exit", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetCommandLineText(c.text);
        EXPECT_EQ(HasCommandLineSwitch(c.name), c.expected);
    }
    EXPECT_FALSE(HasCommandLineSwitch(nullptr));
}

TEST_F(CommandLineSwitch, SwitchValues)
{
    Start({ "game.exe", "/Name", "two words", "/Next" });
    CJString value("old");
    // A value with a space survives the trip from the argument vector whole; in plain text an
    // unquoted value would end at the space.
    ASSERT_TRUE(FindCommandLineValue("/name", value));
    EXPECT_STREQ(value.GetCString(), "two words");

    struct Case {
        const char* text;
        bool found;
        const char* value;
    };
    // Spaces between name and value are skipped, and a quoted value may be empty yet found. A
    // quote that is never closed is dropped and the value ends at the first space, giving open.
    // Unlike the switch test, the name need not end at whitespace here: /Name=value yields =value.
    const Case cases[] = {
        { "x /Name", false, "" },
        { "x /Name   ", false, "" },
        { "/Name  plain rest", true, "plain" },
        { "/Name \"open ended", true, "open" },
        { "/Name \"\" rest", true, "" },
        { "/Name=value", true, "=value" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetCommandLineText(c.text);
        CJString out;
        EXPECT_EQ(FindCommandLineValue("/Name", out), c.found);
        EXPECT_STREQ(out.GetCString(), c.value);
    }
}

TEST_F(CommandLineSwitch, NumbersFromValues)
{
    Start({ "game.exe", "/ScreenWidth", "800", "/exit" });
    EXPECT_EQ(GetCommandLineInt("/ScreenWidth", 640), 800);
    EXPECT_EQ(GetCommandLineInt("/ScreenHeight", 640), 640);

    // Parsing stops at the first character that is not part of the number, so -12px gives -12 and
    // px gives 0, not the default. Too large a number is held at 2^31 - 1. The default is used
    // only when no value is found, as for /d.
    SetCommandLineText("/a -12px /b px /c 99999999999 /d");
    EXPECT_EQ(GetCommandLineInt("/a", 1), -12);
    EXPECT_EQ(GetCommandLineInt("/b", 1), 0);
    EXPECT_EQ(GetCommandLineInt("/c", 1), 2147483647);
    EXPECT_EQ(GetCommandLineInt("/d", 5), 5);
}

} // namespace
