/*
 * Checks the global check-box options: how they are listed, what they are called, and how their
 * values travel to and from an ini file. The fixture points the shared options section at a file
 * in a temporary folder, and the tests write real text there, load it and read it back. An option
 * is in the list for as long as it lives. Values changed by a test have to be put back, because
 * the built-in options outlive it.
 */
#include "foundation/system/IniSettings.h"
#include "foundation/system/TinkerOptions.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Points the options section at a private file for the test's duration.
class TinkerOptions : public testing::Test {
protected:
    void SetUp() override
    {
        // Copied before SetFileName replaces it, so TearDown can restore it.
        m_SavedPath = GetOptionsIniSection().m_Path;
        m_File = m_Folder.File("Game.CFG");
        GetOptionsIniSection().SetFileName(m_File.c_str());
    }
    void TearDown() override
    {
        GetOptionsIniSection().SetFileName(m_SavedPath.c_str());
        // Drops what was cached from the temporary file, so the next test starts from what is on
        // disk.
        platform::ClearProfileCache();
    }

    TempFolder m_Folder;
    std::string m_File;
    std::string m_SavedPath;
};

TEST_F(TinkerOptions, BuiltInOptionsAreRegisteredWithTheirGroups)
{
    struct Expected {
        CTinkerCheckBox* option;
        const char* label;
        const char* group;
        const char* shortId;
    };
    const Expected options[] = {
        { &GetEnableLoadingMessagesOption(), "Enable Loading Messages", "Debug", "" },
        { &GetDrawSafeZoneRectOption(), "Draw safe zone rect", "Toolkit", "ds" },
        { &GetSkipBlitXDrawPrimitiveOption(), "Skip BlitX DrawPrimitive", "Performance", "" },
    };
    for (const Expected& e : options) {
        SCOPED_TRACE(e.label);
        bool registered = false;
        // The whole list is searched, so the test does not depend on the order of registration.
        for (uint32_t i = 0; i < GetTinkerOptionCount(); ++i)
            registered |= GetTinkerOption(i) == e.option;
        EXPECT_TRUE(registered);
        CJString text;
        e.option->GetLabel(text);
        EXPECT_STREQ(text.GetCString(), e.label);
        e.option->GetShortId(text);
        EXPECT_STREQ(text.GetCString(), e.shortId);
        EXPECT_STREQ(e.option->GetGroup().GetCString(), e.group);
        EXPECT_FALSE(e.option->GetValue());
    }
    // The index one past the end gives null.
    EXPECT_EQ(GetTinkerOption(GetTinkerOptionCount()), nullptr);
}

TEST_F(TinkerOptions, ValueComesFromTheConfigurationFile)
{
    TempFolder::Write(m_File, "[Options]\nEnable Loading Messages=1\nDraw safe zone rect=1\n");
    LoadAllTinkerOptionsFromIni();
    EXPECT_TRUE(GetEnableLoadingMessagesOption().GetValue());
    EXPECT_FALSE(GetDrawSafeZoneRectOption().GetValue()); // no key: never read

    CJString text;
    GetEnableLoadingMessagesOption().GetValueText(text);
    EXPECT_STREQ(text.GetCString(), "Yes");
    // Toggle returns the new value, here true turned to false.
    EXPECT_FALSE(GetEnableLoadingMessagesOption().Toggle());
    GetEnableLoadingMessagesOption().GetValueText(text);
    EXPECT_STREQ(text.GetCString(), "No");
    // The file gets 0 or 1, while the text for display is Yes or No.
    GetEnableLoadingMessagesOption().SaveToIni();
    EXPECT_EQ(platform::GetProfileString(m_File, "Options", "Enable Loading Messages", ""), "0");

    // A missing key keeps the current value.
    TempFolder::Write(m_File, "[Options]\n");
    // The file was rewritten directly, so the cached "0" from the save above must go before the
    // next load.
    platform::ClearProfileCache();
    // Set to true because both the last saved value and the initial one are false; only a value
    // that was kept can pass.
    GetEnableLoadingMessagesOption().SetValue(true);
    GetEnableLoadingMessagesOption().LoadFromIni();
    EXPECT_TRUE(GetEnableLoadingMessagesOption().GetValue());
    GetEnableLoadingMessagesOption().SetValue(false);

    // Options without a key leave the file alone.
    GetDrawSafeZoneRectOption().Toggle();
    GetDrawSafeZoneRectOption().SaveToIni();
    // Restores the value. The save ran while the option was on, so a written key would have shown
    // up in the file.
    GetDrawSafeZoneRectOption().Toggle();
    EXPECT_EQ(TempFolder::Read(m_File), "[Options]\n");
}

TEST_F(TinkerOptions, TemporaryOptionsLeaveTheList)
{
    const uint32_t before = GetTinkerOptionCount();
    {
        // Constructing the option enters it at the end of the list, so its index is the old count.
        // Leaving the block destroys it and takes it out again.
        CTinkerCheckBox option("Temporary", nullptr, "Test", true, nullptr);
        EXPECT_EQ(GetTinkerOptionCount(), before + 1);
        EXPECT_EQ(GetTinkerOption(before), &option);
        EXPECT_TRUE(option.GetValue());
        option.LoadFromIni(); // no key: nothing read
        EXPECT_TRUE(option.GetValue());
    }
    EXPECT_EQ(GetTinkerOptionCount(), before);
}

} // namespace
