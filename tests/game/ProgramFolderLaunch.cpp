#include "game/ProgramFolderLaunch.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Process.h"

namespace game_test {

namespace fs = std::filesystem;

namespace {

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
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_Name;
    std::optional<std::string> m_Old;
};

} // namespace

void CopyTreeKeepingTimes(const fs::path& from, const fs::path& to)
{
    fs::copy(from, to, fs::copy_options::recursive);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        if (entry.is_regular_file())
            fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
    }
}

ProgramFolder::ProgramFolder()
    : m_Program(fs::path(m_Work.Path()) / "program")
    , m_Runtime(fs::path(m_Work.Path()) / "runtime")
    , m_Config(fs::path(m_Work.Path()) / "config")
{
    const fs::path bin = kBuiltData.parent_path();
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
    fs::permissions(m_Runtime, fs::perms::owner_all);
}

Launch ProgramFolder::Run(const std::vector<std::string>& arguments) const
{
    return RunProgram(m_Program / "drova", arguments);
}

Launch ProgramFolder::RunProgram(const fs::path& program, const std::vector<std::string>& arguments) const
{
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", m_Runtime.string());
    ScopedEnvironment config("XDG_CONFIG_HOME", m_Config.string());
    ScopedEnvironment video("SDL_VIDEODRIVER", "dummy");
    ScopedEnvironment audio("SDL_AUDIODRIVER", "dummy");
    ScopedEnvironment boxes("CI", "1");
    Launch launch;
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
