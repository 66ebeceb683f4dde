// The launcher as the player starts it, headless, from a temporary program
// folder holding the launcher, the library and a copy of the data the build
// makes: "/exit" runs the engine start-up and the game's set-up and ends
// with 0; afterwards only "Drova.CFG" and "Data/Cache/" are new, and a second
// start builds no cache again. Data the set-up cannot use ends the start
// with the fatal report that names it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuiltData = DROVA_BUILT_DATA_DIR;
constexpr auto kLaunchTimeout = std::chrono::seconds(120);

// Sets an environment variable for the scope; restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value)
        : m_Name(name)
    {
        if (const char* old = std::getenv(name))
            m_Old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment()
    {
        if (m_Old)
            setenv(m_Name.c_str(), m_Old->c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    std::optional<std::string> m_Old;
};

struct Launch {
    std::optional<int> m_Status;
    std::string m_Errors;
};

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

class StartupGameLaunch : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path bin = kBuiltData.parent_path();
        ASSERT_TRUE(fs::is_directory(kBuiltData)) << "the build makes " << kBuiltData;
        ASSERT_TRUE(fs::exists(bin / "drova")) << "the build makes the launcher beside the data";
        ASSERT_TRUE(fs::exists(bin / "libdrova.so"));
        fs::create_directories(m_Program);
        fs::copy_file(bin / "drova", m_Program / "drova");
        fs::copy_file(bin / "libdrova.so", m_Program / "libdrova.so");
        fs::copy(kBuiltData, m_Program / "Data", fs::copy_options::recursive);
        fs::create_directories(m_Runtime);
        fs::create_directories(m_Config);
        fs::permissions(m_Runtime, fs::perms::owner_all);
    }

    // Starts the launcher and waits for its end; SIGKILL after the timeout.
    Launch Run(const std::vector<std::string>& arguments)
    {
        // Its own lock and settings folders: other tests may run a game too.
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", m_Runtime.string());
        ScopedEnvironment config("XDG_CONFIG_HOME", m_Config.string());
        ScopedEnvironment video("SDL_VIDEODRIVER", "dummy");
        ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
        // Message boxes go to the standard error instead of waiting.
        ScopedEnvironment boxes("CI", "1");
        Launch launch;
        testing::internal::CaptureStderr();
        const platform::ProcessId process = platform::LaunchProcess((m_Program / "drova").string(), arguments);
        if (process != platform::kNoProcess) {
            const auto deadline = std::chrono::steady_clock::now() + kLaunchTimeout;
            while (platform::IsProcessRunning(process) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (platform::IsProcessRunning(process)) {
                kill(process, SIGKILL);
                platform::WaitForProcess(process);
                ADD_FAILURE() << "the launcher was still running after " << kLaunchTimeout.count() << " s";
            } else {
                launch.m_Status = platform::GetProcessExitCode(process);
            }
        }
        launch.m_Errors = testing::internal::GetCapturedStderr();
        return launch;
    }

    // The folder of the first sequence of that name under Data/Resources.
    fs::path SequenceFolder(const std::string& name) const
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_Program / "Data" / "Resources"))
            if (entry.is_directory() && entry.path().filename() == "-" + name)
                return entry.path();
        return {};
    }

    TempFolder m_Work;
    fs::path m_Program = fs::path(m_Work.Path()) / "program";
    fs::path m_Runtime = fs::path(m_Work.Path()) / "runtime";
    fs::path m_Config = fs::path(m_Work.Path()) / "config";
};

TEST_F(StartupGameLaunch, ExitSwitchStartsEverythingAndLeavesOnlySettingsAndCaches)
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
        else if (name != "Drova.CFG")
            unexpected.insert(name);
    }
    EXPECT_TRUE(unexpected.empty()) << "new beside the settings and caches: " << testing::PrintToString(unexpected);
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
TEST_F(StartupGameLaunch, DataTheSetUpCannotUseEndsWithTheFatalReport)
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
