// The launcher as the player starts it, headless, from a temporary program
// folder holding the launcher, the library and a copy of the data the build
// makes: "/exit" runs the engine start-up and the whole game's set-up (every
// library, both splashes, the loading screen, the level list) and ends with
// 0; afterwards only "Drova.CFG" and "Data/Cache/" are new, and a second
// start builds no cache again. Data the set-up cannot use ends the start
// with the fatal report that names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "game/ProgramFolderLaunch.h"
#include "platform/TempFolder.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

// What a file is: kind, size and modification time, so that a file written
// again shows even when its bytes are the same.
struct FileState {
    bool m_bFolder;
    uintmax_t m_Size;
    fs::file_time_type m_Time;
    bool operator==(const FileState&) const = default;
};
using FolderState = std::map<std::string, FileState>;

FolderState StateOf(const fs::path& root)
{
    FolderState state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        const bool folder = entry.is_directory();
        state[fs::relative(entry.path(), root).string()]
            = { folder, folder ? 0 : entry.file_size(), entry.last_write_time() };
    }
    return state;
}

std::set<std::string> NamesAdded(const FolderState& before, const FolderState& after)
{
    std::set<std::string> added;
    for (const auto& [name, state] : after)
        if (!before.count(name))
            added.insert(name);
    return added;
}

std::set<std::string> NamesChanged(const FolderState& before, const FolderState& after)
{
    std::set<std::string> changed;
    for (const auto& [name, state] : before) {
        const auto found = after.find(name);
        if (found == after.end() || (!state.m_bFolder && !(found->second == state)))
            changed.insert(name);
    }
    return changed;
}

class GameLaunch : public testing::Test {
protected:
    Launch Run(const std::vector<std::string>& arguments) { return m_Folder.Run(arguments); }

    // The folder of the first sequence of that name under Data/Resources.
    fs::path SequenceFolder(const std::string& name) const
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Program / "Data" / "Resources"))
            if (entry.is_directory() && entry.path().filename() == "-" + name)
                return entry.path();
        return {};
    }

    ProgramFolder m_Folder;
    fs::path m_Program = m_Folder.Path();
};

TEST_F(GameLaunch, ExitSwitchStartsEverythingAndLeavesOnlySettingsAndCaches)
{
    const FolderState before = StateOf(m_Program);
    const Launch first = Run({ "/exit" });
    EXPECT_EQ(first.m_Status, std::optional<int>(0)) << first.m_Errors;
    EXPECT_EQ(first.m_Errors.find("atal"), std::string::npos) << first.m_Errors;

    const FolderState afterFirst = StateOf(m_Program);
    std::set<std::string> unexpected;
    bool madeCaches = false;
    for (const std::string& name : NamesAdded(before, afterFirst)) {
        if (name == "Data/Cache" || name.rfind("Data/Cache/", 0) == 0)
            madeCaches = true;
        else if (name != "Drova.CFG" && name != "QelCurrentlyRunningMutex.lock")
            unexpected.insert(name);
    }
    // The lock file stays (removing a lock file races with the next start).
    EXPECT_TRUE(unexpected.empty()) << "new beside the settings, the lock and the caches: " << testing::PrintToString(unexpected);
    EXPECT_TRUE(madeCaches) << "the first start builds the frame caches";
    EXPECT_TRUE(afterFirst.count("Drova.CFG"));
    EXPECT_TRUE(NamesChanged(before, afterFirst).empty())
        << "files changed: " << testing::PrintToString(NamesChanged(before, afterFirst));

    // The settings file is written at every start; the caches are not.
    FolderState withoutSettings = afterFirst;
    withoutSettings.erase("Drova.CFG");
    const Launch second = Run({ "/exit" });
    EXPECT_EQ(second.m_Status, std::optional<int>(0)) << second.m_Errors;
    FolderState afterSecond = StateOf(m_Program);
    afterSecond.erase("Drova.CFG");
    EXPECT_TRUE(NamesAdded(withoutSettings, afterSecond).empty())
        << testing::PrintToString(NamesAdded(withoutSettings, afterSecond));
    EXPECT_TRUE(NamesChanged(withoutSettings, afterSecond).empty())
        << "built again: " << testing::PrintToString(NamesChanged(withoutSettings, afterSecond));
}

// The set-up's own checks, before "/exit" is reached: each defect, made in
// a fresh copy of the data, ends the start with status 255 and a report
// naming what is wrong.
TEST_F(GameLaunch, DataTheSetUpCannotUseEndsWithTheFatalReport)
{
    const fs::path data = m_Program / "Data";
    const fs::path pristine = m_Program.parent_path() / "pristine";
    fs::copy(data, pristine, fs::copy_options::recursive);
    struct Case {
        const char* m_pDefect;
        std::function<void(const fs::path& cursor)> m_Make;
        const char* m_pReported;
    };
    const Case cases[] = {
        { "a second MouseCursor sequence",
            [&](const fs::path& cursor) {
                fs::create_directories(data / "Resources" / "Copies");
                fs::copy(cursor, data / "Resources" / "Copies" / "-MouseCursor", fs::copy_options::recursive);
            },
            "Found two items with the same name" },
        { "no MouseCursor sequence", [](const fs::path& cursor) { fs::remove_all(cursor); }, "\"MouseCursor\"" },
        // A title layer that does not load (the library answers null the
        // first time) is reported, not skipped.
        { "a Splash overlay file holding a theme",
            [&](const fs::path&) {
                for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data / "Resources"))
                    if (entry.path().filename() == "Splash.FOO")
                        TempFolder::Write(entry.path().string(), "CJWindowClassicTheme\n{\n}\n");
            },
            "File contains invalid class type of CJWindowClassicTheme" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_pDefect);
        fs::remove_all(data);
        fs::copy(pristine, data, fs::copy_options::recursive);
        const fs::path cursor = SequenceFolder("MouseCursor");
        ASSERT_FALSE(cursor.empty()) << "the data holds the sequence MouseCursor";
        c.m_Make(cursor);
        const Launch launch = Run({ "/exit" });
        EXPECT_EQ(launch.m_Status, std::optional<int>(255)) << launch.m_Errors;
        EXPECT_NE(launch.m_Errors.find(c.m_pReported), std::string::npos) << launch.m_Errors;
    }
}

} // namespace
} // namespace game_test
