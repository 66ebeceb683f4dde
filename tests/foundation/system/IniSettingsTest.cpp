/*
 * Checks typed reading and writing of settings files, the \x01 marker characters in names and
 * values, and the file names that settings sections use. Each test writes a small file, calls the
 * settings functions on its path and then compares the result with the file or with the platform's
 * profile functions. Those functions keep a cache, which the fixture clears after each test and
 * which a test clears itself to see what really reached the disk.
 */
#include "foundation/system/IniSettings.h"
#include "foundation/text/String.h"
#include "platform/FileAttributes.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Settings files in a private folder, always named by a path with a folder
// part so they never land in the user's settings folder.
class IniSettings : public testing::Test {
protected:
    void TearDown() override { platform::ClearProfileCache(); }

    std::string Make(const std::string& text)
    {
        std::string path = m_Folder.File("Settings.INI");
        TempFolder::Write(path, text);
        return path;
    }

    TempFolder m_Folder;
};

TEST_F(IniSettings, WritesReachAFileMarkedReadOnly)
{
    const std::string path = Make("; kept comment\n[Options]\nOther=keep\n");
    const char* file = path.c_str();
    struct Write {
        // A plain function pointer; the lambdas below capture nothing, so they convert to it and
        // one loop can drive every typed writer.
        bool (*write)(const char* file);
        const char* key;
        const char* stored;
    };
    // The stored text shows each conversion: floats are written with six significant digits, so
    // 1/3 becomes 0.333333, booleans become 1 or 0, and the marker before On is dropped.
    const Write writes[] = {
        { [](const char* f) { return WriteIniInt(f, "Options", "Width", -800); }, "Width", "-800" },
        { [](const char* f) { return WriteIniFloat(f, "Options", "Gamma", 1.25f); }, "Gamma", "1.25" },
        { [](const char* f) { return WriteIniFloat(f, "Options", "Third", 1.0f / 3.0f); }, "Third",
            "0.333333" },
        { [](const char* f) { return WriteIniString(f, "Options", "Name", "\x01On"); }, "Name", "On" },
        { [](const char* f) { return WriteIniBool(f, "Options", "Mute", true); }, "Mute", "1" },
        { [](const char* f) { return WriteIniBool(f, "Options", "Shown", false); }, "Shown", "0" },
    };
    for (const Write& write : writes) {
        SCOPED_TRACE(write.key);
        // Set again for each write, because the previous write left the file writable.
        ASSERT_TRUE(platform::SetReadOnly(path, true));
        EXPECT_TRUE(write.write(file));
        EXPECT_FALSE(platform::IsReadOnly(path));
        // Without this the check could be answered from the cache instead of the file.
        platform::ClearProfileCache();
        EXPECT_EQ(platform::GetProfileString(path, "Options", write.key, "missing"), write.stored);
    }
    const std::string text = TempFolder::Read(path);
    // Writing keys must leave comments and other keys in place.
    EXPECT_NE(text.find("; kept comment"), std::string::npos);
    EXPECT_NE(text.find("Other=keep"), std::string::npos);
}

TEST_F(IniSettings, MarkersAreStrippedFromEveryNameOnWrite)
{
    const std::string path = Make("");
    // The section loses its leading spaces and both markers, the key its two and the value its
    // three, so the file holds plain Options, Key and v.
    EXPECT_TRUE(WriteIniString(path.c_str(), "  \x01Opt\x01ions", "\x01Ke\x01y", "\x01v\x01\x01"));
    EXPECT_EQ(platform::GetProfileString(path, "Options", "Key", "missing"), "v");

    // Split because a is a hex digit: written together, \x01a would be the single character 0x1A.
    CJString text("\x01"
                  "a\x01");
    EXPECT_TRUE(StripIniMarkers(text));
    EXPECT_STREQ(text.GetCString(), "a");
    // The result says whether anything was removed, so a second pass over the clean text returns
    // false.
    EXPECT_FALSE(StripIniMarkers(text));
    CJString empty;
    EXPECT_FALSE(StripIniMarkers(empty));
}

TEST_F(IniSettings, ReadsTypedValuesWithDefaults)
{
    const std::string path = Make("[Options]\nTwo=2\nZero=0\nQuarter=2.25\nWord=abc\n");
    const char* file = path.c_str();
    // Any non-zero number reads as true, not just 1.
    EXPECT_TRUE(ReadIniBool(file, "Options", "Two", false));
    EXPECT_FALSE(ReadIniBool(file, "Options", "Zero", true));
    EXPECT_TRUE(ReadIniBool(file, "Options", "Missing", true));
    EXPECT_FALSE(ReadIniBool(file, "Options", "Missing", false));
    EXPECT_EQ(ReadIniInt(file, "Options", "Two", 7), 2);
    EXPECT_EQ(ReadIniInt(file, "Options", "Missing", 7), 7);
    EXPECT_EQ(ReadIniFloat(file, "Options", "Quarter", 0.5f), 2.25f);
    EXPECT_EQ(ReadIniFloat(file, "Options", "Missing", 0.5f), 0.5f);
    // The key exists, so its text is converted and gives 0; the default stands in only for a
    // missing key.
    EXPECT_EQ(ReadIniFloat(file, "Options", "Word", 0.5f), 0.0f);
    // The default passes through "%g": six significant digits survive.
    EXPECT_EQ(ReadIniFloat(file, "Options", "Missing", 1.0f / 3.0f), 0.333333f);
    // Leading whitespace of the section name is skipped.
    EXPECT_EQ(ReadIniInt(file, "  Options", "Two", 7), 2);
    EXPECT_EQ(ReadIniInt(file, "\t Options", "Two", 7), 2);
}

// The buffer carries the default in and the result out. If the default contains a marker, a stored
// value comes back with a marker before each character, so xy becomes \x01x\x01y. The result is
// then cut to size - 1 characters: size 4 keeps \x01x\x01, size 1 leaves only the terminator. A
// plain default adds no markers, and a missing key returns the default without its trailing
// spaces.
TEST_F(IniSettings, ReadStringSpreadsMarkersWhenTheDefaultHasThem)
{
    const std::string path = Make("[Options]\nPair=xy\n");
    struct Case {
        const char* key;
        const char* defaultValue;
        uint32_t size;
        const char* expected;
    };
    const Case cases[] = {
        { "Pair",
            "\x01"
            "A\x01"
            "B",
            32, "\x01x\x01y" },
        { "Pair",
            "\x01"
            "A\x01"
            "B",
            4, "\x01x\x01" },
        { "Pair",
            "\x01"
            "A\x01"
            "B",
            2, "\x01" },
        { "Pair",
            "\x01"
            "A\x01"
            "B",
            1, "" },
        { "Pair", "plain", 32, "xy" },
        { "Pair", "plain", 2, "x" },
        { "Missing",
            "\x01"
            "A\x01"
            "B",
            32,
            "\x01"
            "A\x01"
            "B" },
        { "Missing", "dflt  ", 32, "dflt" },
        { "\x01Pa\x01ir", "", 32, "xy" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " size " << c.size);
        char buffer[40];
        // Filled with a visible character so that a missing terminator shows up as a wrong or
        // overlong string.
        std::memset(buffer, '#', sizeof buffer);
        std::strcpy(buffer, c.defaultValue);
        ReadIniString(path.c_str(), "Options", c.key, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected);
        // Being shorter than the size proves that the terminator also lies inside it.
        EXPECT_LT(std::strlen(buffer), c.size);
    }
}

TEST_F(IniSettings, OptionsSectionAndFileNames)
{
    CIniSection section;
    EXPECT_STREQ(section.m_Path, ".\\Config.INI");
    EXPECT_STREQ(section.m_Section, "Options");
    EXPECT_EQ(section.m_Extra, 0u);
    EXPECT_STREQ(GetOptionsIniSection().m_Section, "Options");

    const std::string longName(300, 'n');
    // A name of 300 characters is cut to 255 and still terminated.
    section.SetFileName(longName.c_str());
    EXPECT_EQ(std::strlen(section.m_Path), 255u);

    const std::string path = Make("[Options]\nSFx Mute=0\n");
    section.SetFileName(path.c_str());
    // The section's own writer must get past the read-only mark just as the free functions do.
    ASSERT_TRUE(platform::SetReadOnly(path, true));
    EXPECT_TRUE(section.WriteConfigBool("SFx Mute", true));
    EXPECT_TRUE(ReadIniBool(path.c_str(), "Options", "SFx Mute", false));

    CJString name;
    EXPECT_STREQ(GetDefaultIniFileName(name).GetCString(), ".\\Config.INI");
    // The escapes stand for a dot and two backslashes; the doubled separator is part of the
    // expected name.
    EXPECT_STREQ(MakeGameIniFileName(name, "Game", true).GetCString(), ".\\\\Game.CFG");
    EXPECT_STREQ(MakeGameIniFileName(name, "Game", false).GetCString(), "GameCD.INI");
}

} // namespace
