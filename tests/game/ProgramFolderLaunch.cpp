/*
 * Builds a throw-away program folder inside a temporary work folder and starts programs from it
 * under a controlled environment. Run, RunProgram and RunWith all lead to RunProgramWith, which
 * captures the output, waits up to a deadline and returns a Launch. Start returns the process id
 * at once instead and sends standard error to a file that StartedErrors reads, even while the
 * program runs. Both ways change this process's own environment and descriptors for the child to
 * inherit, so starts must not overlap on several threads.
 */
#include "game/ProgramFolderLaunch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/Process.h"
#include "platform/TempFolder.h"

namespace game_test {

namespace fs = std::filesystem;

namespace {

// The data folder's parent is also where the constructor looks for the launcher and the library.
const fs::path kBuiltData = DROVA_BUILT_DATA_DIR;
constexpr auto kLaunchTimeout = std::chrono::seconds(120);

// Sets an environment variable for the scope; restores it afterwards.
class ScopedEnvironment {
public:
    // An empty optional removes the variable, which differs from setting it to an empty string.
    ScopedEnvironment(const char* name, const std::optional<std::string>& value)
        : m_Name(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change to the environment. If m_Old stays empty the variable did not exist,
        // and the destructor unsets it instead of leaving an empty value.
        if (const char* old = std::getenv(name))
            m_Old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (m_Old)
            setenv(m_Name.c_str(), m_Old->c_str(), 1);
        else
            unsetenv(m_Name.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // An own copy, because the destructor needs the name after the caller's string may be gone:
    // SetSurroundings passes names out of a local list.
    std::string m_Name;
    std::optional<std::string> m_Old;
};

} // namespace

void CopyTreeKeepingTimes(const fs::path& from, const fs::path& to)
{
    fs::copy(from, to, fs::copy_options::recursive);
    // The copy above gives the new files fresh times, so a second pass sets them from the source.
    // For example from/Data/a becomes the relative path Data/a and then to/Data/a. Folders keep
    // the time of copying.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        if (entry.is_regular_file())
            fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
    }
}

// The initialisers read m_Work, so it must stay declared before the three paths in the class.
ProgramFolder::ProgramFolder()
    : m_Program(fs::path(m_Work.Path()) / "program")
    , m_Runtime(fs::path(m_Work.Path()) / "runtime")
    , m_Config(fs::path(m_Work.Path()) / "config")
{
    const fs::path bin = kBuiltData.parent_path();
    // EXPECT is used because the fatal ASSERT forms return from the function and cannot be used in
    // a constructor. If a file is missing, the copy below then throws.
    EXPECT_TRUE(fs::is_directory(kBuiltData)) << "the build makes " << kBuiltData;
    EXPECT_TRUE(fs::exists(bin / "drova")) << "the build makes the launcher beside the data";
    EXPECT_TRUE(fs::exists(bin / "libdrova.so"));
    fs::create_directories(m_Program);
    fs::copy_file(bin / "drova", m_Program / "drova");
    fs::copy_file(bin / "libdrova.so", m_Program / "libdrova.so");
    fs::copy(kBuiltData, Data(), fs::copy_options::recursive);
    MakeSettingsFolders();
}

ProgramFolder::ProgramFolder(const fs::path& source)
    : m_Program(fs::path(m_Work.Path()) / "program")
    , m_Runtime(fs::path(m_Work.Path()) / "runtime")
    , m_Config(fs::path(m_Work.Path()) / "config")
{
    CopyTreeKeepingTimes(source, m_Program);
    MakeSettingsFolders();
}

void ProgramFolder::MakeSettingsFolders()
{
    fs::create_directories(m_Runtime);
    fs::create_directories(m_Config);
    // Replaces the mode with 0700, as a runtime folder is expected to be open to its owner alone.
    fs::permissions(m_Runtime, fs::perms::owner_all);
}

Launch ProgramFolder::Run(const std::vector<std::string>& arguments) const
{
    return RunProgram(m_Program / "drova", arguments);
}

Launch ProgramFolder::RunProgram(const fs::path& program, const std::vector<std::string>& arguments) const
{
    return RunProgramWith(program, arguments, {});
}

Launch ProgramFolder::RunWith(
    const std::vector<std::string>& arguments, const std::vector<EnvironmentSetting>& settings) const
{
    return RunProgramWith(m_Program / "drova", arguments, settings);
}

namespace {

// The surroundings of every start, then the caller's changes.
std::vector<std::unique_ptr<ScopedEnvironment>> SetSurroundings(
    const fs::path& runtime, const fs::path& config, const std::vector<EnvironmentSetting>& settings)
{
    std::vector<std::unique_ptr<ScopedEnvironment>> set;
    const std::vector<EnvironmentSetting> usual = {
        { "XDG_RUNTIME_DIR", runtime.string() },
        { "XDG_CONFIG_HOME", config.string() },
        { "SDL_VIDEODRIVER", "dummy" },
        { "SDL_AUDIODRIVER", "dummy" },
        { "CI", "1" },
    };
    // The usual list comes first so that the caller's value wins for a name in both: "dummy" for
    // SDL_VIDEODRIVER followed by an empty optional leaves it unset for the child.
    for (const std::vector<EnvironmentSetting>* list : { &usual, &settings }) {
        // Held by pointer because ScopedEnvironment can be neither copied nor moved, which a
        // growing vector would need.
        for (const EnvironmentSetting& setting : *list)
            set.push_back(std::make_unique<ScopedEnvironment>(setting.m_Name.c_str(), setting.m_Value));
    }
    return set;
}

} // namespace

platform::ProcessId ProgramFolder::Start(
    const std::vector<std::string>& arguments, const std::vector<EnvironmentSetting>& settings) const
{
    // Must be kept in a named variable: dropping the result would put the old values back before
    // the child starts.
    const auto surroundings = SetSurroundings(m_Runtime, m_Config, settings);
    platform::LaunchOptions options;
    options.m_WorkingFolder = m_Work.Path();
    // The child inherits standard error: ours points at the file while it
    // starts.
    const std::string errors = (fs::path(m_Work.Path()) / "started-errors.txt").string();
    // O_TRUNC empties the file on each start, so StartedErrors speaks for the latest start only.
    // O_CLOEXEC closes this extra descriptor in the child, which keeps descriptor 2.
    const int file = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Text the test has already buffered must go to the real standard error before descriptor 2 is
    // pointed at the file.
    std::fflush(stderr);
    const int ours = dup(2);
    dup2(file, 2);
    const platform::ProcessId process = platform::LaunchProcess((m_Program / "drova").string(), arguments, options);
    // Put back straight after the launch, so that the test's own messages stay out of the file.
    // The child has its own descriptor and goes on writing after the close calls.
    dup2(ours, 2);
    close(ours);
    close(file);
    return process;
}

std::string ProgramFolder::StartedErrors() const
{
    return TempFolder::Read((fs::path(m_Work.Path()) / "started-errors.txt").string());
}

Launch ProgramFolder::RunProgramWith(const fs::path& program, const std::vector<std::string>& arguments,
    const std::vector<EnvironmentSetting>& settings) const
{
    const auto surroundings = SetSurroundings(m_Runtime, m_Config, settings);
    Launch launch;
    // The capture redirects this process's descriptors, which the child inherits. It has to be
    // ended on every path, so a failed start also runs on to the two calls at the end.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Beside the program folder, so that what a tool writes into its
    // current folder goes away with the test.
    platform::LaunchOptions options;
    options.m_WorkingFolder = m_Work.Path();
    const platform::ProcessId process = platform::LaunchProcess(program.string(), arguments, options);
    if (process != platform::kNoProcess) {
        const auto deadline = std::chrono::steady_clock::now() + kLaunchTimeout;
        while (platform::IsProcessRunning(process) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A program that overruns is killed and fails the test, and its status stays empty, so
        // callers comparing it with an exit code fail too.
        if (platform::IsProcessRunning(process)) {
            kill(process, SIGKILL);
            platform::WaitForProcess(process);
            ADD_FAILURE() << program << " was still running after " << kLaunchTimeout.count() << " s";
        } else {
            launch.m_Status = platform::GetProcessExitCode(process);
        }
    }
    launch.m_Errors = testing::internal::GetCapturedStderr();
    launch.m_Output = testing::internal::GetCapturedStdout();
    return launch;
}

} // namespace game_test
