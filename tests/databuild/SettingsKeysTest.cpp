// The settings keys the check lists: every key of the settings file once,
// with the default the game itself takes (the sound settings' constants,
// the ship's built-in bindings, the keys as the sources spell them), and
// the check's listing and its look at a settings file beside the folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "DataTables.h"
#include "check/CheckReport.h"
#include "check/CheckSteps.h"
#include "check/SettingsKeys.h"
#include "foundation/system/IniSettings.h"
#include "game/sprites/PlayerControl.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/ShipControls.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "sound/SoundSettings.h"

namespace fs = std::filesystem;

namespace {

// Compares the rows of ReadSettingsKeys with what the program itself holds: the sound constants,
// the bindings of freshly made ship controls, and the text of the source tree. FindKey is the
// lookup the first two of these use. The bindings test points the shared options section at a
// temporary file, so it saves the section first and puts it back at the end. The last test runs
// CheckSettingsKeys over a small made-up folder and compares its output.
constexpr const char* kOptions = "Options";
// The leading space is part of the section's name, and FindKey compares names exactly, so trimming
// it would make every binding lookup miss.
constexpr const char* kBindings = " Control Configuration";

// Returns nullptr when no row matches. The pointer points into the caller's vector, so callers
// keep that vector in a local for as long as they use the row.
const SSettingsKey* FindKey(
    const std::vector<SSettingsKey>& keys, const std::string& section, const std::string& key)
{
    for (const SSettingsKey& row : keys) {
        if (row.m_Section == section && row.m_Key == key)
            return &row;
    }
    return nullptr;
}

TEST(SettingsKeys, TheTableHoldsEveryKeyOnce)
{
    std::map<std::string, int> perSection;
    std::set<std::string> seen;
    for (const SSettingsKey& key : ReadSettingsKeys()) {
        ++perSection[key.m_Section];
        // Section and key are joined, so the same key in two sections is no duplicate; only a
        // repeat within one section makes insert report false.
        EXPECT_TRUE(seen.insert(key.m_Section + "/" + key.m_Key).second) << key.m_Key;
        EXPECT_FALSE(key.m_Default.empty()) << key.m_Key;
    }
    EXPECT_EQ(perSection[kOptions], 20);
    EXPECT_EQ(perSection["Controls"], 1);
    EXPECT_EQ(perSection[kBindings], 4);
    // Reading a count above adds a missing section to the map with 0, so this size only rules out
    // a fourth section; the counts catch a missing one.
    EXPECT_EQ(perSection.size(), 3u);
}

TEST(SettingsKeys, SoundDefaultsAreTheSoundSettingsOwn)
{
    const std::vector<SSettingsKey> keys = ReadSettingsKeys();
    const struct {
        const char* m_pKey;
        double m_Default;
    } kSound[] = {
        { kMasterVolumeKey, kDefaultMasterVolume },
        { kEffectsVolumeKey, kDefaultEffectsFactor },
        { kMusicVolumeKey, kDefaultMusicVolume },
        { kMasterMuteKey, 0 },
        { kEffectsMuteKey, 0 },
        { kMusicMuteKey, 0 },
    };
    for (const auto& sound : kSound) {
        const SSettingsKey* row = FindKey(keys, kOptions, sound.m_pKey);
        ASSERT_NE(row, nullptr) << sound.m_pKey;
        // Compared as numbers, so "1" and "1.0" are equal, but without tolerance.
        EXPECT_EQ(std::stod(row->m_Default), sound.m_Default) << sound.m_pKey;
    }
}

// The ship's controls made over an empty settings file take their built-in
// bindings; their keys and values are the table's.
TEST(SettingsKeys, BindingsAndControllerAreTheShipsOwn)
{
    TempFolder folder;
    const CIniSection saved = GetOptionsIniSection();
    const std::string file = folder.File("Drova.CFG");
    // Nothing has been written to this file yet, so no saved binding can replace a built-in one.
    GetOptionsIniSection().SetFileName(file.c_str());
    platform::ClearProfileCache();
    const std::vector<SSettingsKey> keys = ReadSettingsKeys();
    {
        // The inner block destroys the controls before the file is read below, so what they write
        // back is there to find.
        const std::unique_ptr<CPlayerControls> controls = MakeShipControls();
        for (uint32_t i = 0; i < kShipControlCount; ++i) {
            const PlayerControl* control = controls->GetControl(i);
            ASSERT_NE(control, nullptr);
            const std::string key
                = std::string(control->m_Name.GetCString()) + " " + control->m_Group.GetCString();
            const SSettingsKey* row = FindKey(keys, kBindings, key);
            ASSERT_NE(row, nullptr) << "\"" << key << "\"";
            const ControlBinding& binding = control->m_Binding;
            char value[64];
            std::snprintf(value, sizeof value, "%d,%d,%u,%u", binding.m_Key, binding.m_SecondKey,
                binding.m_JoystickButtons, binding.m_MouseButtons);
            EXPECT_EQ(row->m_Default, value) << key;
        }
    }
    // The controls write their controller back: none, stored one up.
    const SSettingsKey* controller = FindKey(keys, kOptions, "Controler ID Number");
    ASSERT_NE(controller, nullptr);
    // The 99 comes back if the key was not written, so a missing write shows up as a mismatch.
    EXPECT_EQ(std::to_string(platform::GetProfileInt(file, kOptions, "Controler ID Number", 99)),
        controller->m_Default);
    GetOptionsIniSection() = saved;
    platform::ClearProfileCache();
}

// A misspelt key in the table would list a setting the game never reads.
TEST(SettingsKeys, TheSourcesSpellEveryKey)
{
    std::string sources;
    for (const auto& entry :
        fs::recursive_directory_iterator(fs::path(GetDataTablesFolder()).parent_path() / "src")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".cpp" || extension == ".h")
            sources += TempFolder::Read(entry.path().string());
    }
    ASSERT_FALSE(sources.empty());
    for (const SSettingsKey& key : ReadSettingsKeys()) {
        // Binding keys are put together at run time from a control's name and group, so the joined
        // text need not stand in any source.
        if (key.m_Section != kBindings) {
            EXPECT_NE(sources.find("\"" + key.m_Key + "\""), std::string::npos) << key.m_Key;
        }
    }
}

TEST(SettingsKeys, TheCheckListsThemAndHoldsTheSettingsBesideTheFolderToThem)
{
    TempFolder folder;
    fs::create_directories(folder.File("Data"));
    TempFolder::Write(folder.File("Drova.CFG"),
        "[Options]\nFull Screen=0\nFull Sreen=1\n[ Control Configuration]\n"
        "Pause General=69,0,0,0\n");
    std::ostringstream problems;
    std::ostringstream listing;
    CCheckReport report(problems);
    CheckSettingsKeys(folder.File("Data"), report, &listing);
    EXPECT_EQ(problems.str(),
        "settings: Drova.CFG beside the data folder sets \"Full Sreen\" of [Options] (line 3), which the "
        "game "
        "never reads\n");
    EXPECT_NE(listing.str().find("[Options]\n  \"Full Screen\" = 1  "), std::string::npos) << listing.str();
    EXPECT_NE(listing.str().find("  \"SFx Voume\" = 1.0  "), std::string::npos) << listing.str();
    EXPECT_NE(listing.str().find("[ Control Configuration]\n"), std::string::npos) << listing.str();
}

} // namespace
