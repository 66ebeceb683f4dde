/*
 * Starts, polls and reaps child processes, and finds the running program's own location.
 * LaunchProcess has SpawnSetup describe the child's signals, descriptors and folder, then spawns
 * it and returns its id. IsProcessRunning and WaitForProcess reap an ended child and store its
 * exit code in a map guarded by one mutex. GetProcessExitCode only reads that map, so a caller
 * must poll or wait first.
 */
#include "platform/Process.h"

#include "platform/NativePath.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <unordered_map>

extern char** environ;

namespace platform {

namespace {

// Exit statuses of children already reaped, so the answer stays stable after
// waitpid has consumed them.
std::mutex g_exitMutex;
std::unordered_map<ProcessId, int> g_exitCodes;

// Frees the spawn attributes and file actions on every path out.
class SpawnSetup {
public:
    // Each init result is remembered, so the destructor destroys only what was really set up and
    // Prepare can refuse a half-made object.
    SpawnSetup()
    {
        m_FileActionsReady = posix_spawn_file_actions_init(&m_FileActions) == 0;
        m_AttributesReady = posix_spawnattr_init(&m_Attributes) == 0;
    }
    ~SpawnSetup()
    {
        if (m_FileActionsReady)
            posix_spawn_file_actions_destroy(&m_FileActions);
        if (m_AttributesReady)
            posix_spawnattr_destroy(&m_Attributes);
    }
    // A copy would destroy the same spawn objects twice.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    bool Prepare(const std::string& workingFolder, const std::string& outputPath)
    {
        if (!m_FileActionsReady || !m_AttributesReady)
            return false;
        // Signals we ignore or block must not stay ignored or blocked in a tool.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        // The flags switch the two signal sets on; without them posix_spawn would ignore both.
        if (posix_spawnattr_setsigmask(&m_Attributes, &none) != 0 ||
            posix_spawnattr_setsigdefault(&m_Attributes, &all) != 0 ||
            posix_spawnattr_setflags(&m_Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) != 0)
            return false;
        if (posix_spawn_file_actions_addopen(&m_FileActions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0)
            return false;
        // File actions run in the order they are added. The output file is opened before the
        // change of folder below, so a relative output path is taken from our current folder, not
        // the child's.
        if (!outputPath.empty() &&
            posix_spawn_file_actions_addopen(&m_FileActions, STDOUT_FILENO, outputPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644) != 0)
            return false;
        // The tool gets no handles of ours beyond the standard three.
        if (posix_spawn_file_actions_addclosefrom_np(&m_FileActions, STDERR_FILENO + 1) != 0)
            return false;
        if (!workingFolder.empty() &&
            posix_spawn_file_actions_addchdir_np(&m_FileActions, workingFolder.c_str()) != 0)
            return false;
        return true;
    }

    const posix_spawn_file_actions_t* FileActions() const { return &m_FileActions; }
    const posix_spawnattr_t* Attributes() const { return &m_Attributes; }

private:
    posix_spawn_file_actions_t m_FileActions{};
    posix_spawnattr_t m_Attributes{};
    bool m_FileActionsReady = false;
    bool m_AttributesReady = false;
};

// Turns a waitpid status into one number: exit(3) gives 3, and a child killed by signal 9 gives
// 128 + 9 = 137.
int ExitCodeFromStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

std::string ReadProgramPath()
{
    std::string path(256, '\0');
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return std::string();
        // readlink adds no terminator and cuts a long path without an error, so only a length
        // below the buffer size proves the path is whole. Exactly 256 characters in the first
        // buffer leads to a second try with 512.
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        // The link may have been cut short: try again with more room.
        path.resize(path.size() * 2);
    }
}

}  // namespace

// Read once: the program does not move while it runs, and the link would
// name a replaced program file as deleted.
std::string GetProgramPath()
{
    static const std::string s_Path = ReadProgramPath();
    return s_Path;
}

std::string GetProgramFolder()
{
    std::string path = GetProgramPath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // Keeps the slash itself: "/opt/game/run" becomes "/opt/game/".
    path.resize(slash + 1);
    return path;
}

bool SetCurrentFolder(std::string_view folder)
{
    std::string native = ToNativePath(folder);
    // The current folder belongs to the whole process, so this moves relative paths for every
    // thread.
    return !native.empty() && chdir(native.c_str()) == 0;
}

ProcessId LaunchProcess(std::string_view executable, const std::vector<std::string>& arguments,
                        const LaunchOptions& options)
{
    std::string program = ToNativePath(executable);
    if (program.empty())
        return kNoProcess;
    std::string workingFolder = ToNativePath(options.m_WorkingFolder);
    std::string outputPath = ToNativePath(options.m_StandardOutputPath);
    SpawnSetup setup;
    if (!setup.Prepare(workingFolder, outputPath))
        return kNoProcess;

    std::vector<char*> argv;
    // Room for the program name in front and the closing null that ends the list.
    argv.reserve(arguments.size() + 2);
    argv.push_back(program.data());
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    // A relative name with a '/' is looked up after the child has changed folder, so it counts
    // from the working folder when one is given.
    bool searchPath = program.find('/') == std::string::npos;
    int error = searchPath
                    ? posix_spawnp(&child, program.c_str(), setup.FileActions(), setup.Attributes(), argv.data(), environ)
                    : posix_spawn(&child, program.c_str(), setup.FileActions(), setup.Attributes(), argv.data(), environ);
    if (error != 0 || child <= 0)
        return kNoProcess;
    std::lock_guard<std::mutex> lock(g_exitMutex);
    // A reused process id must not answer with an earlier child's end.
    g_exitCodes.erase(child);
    return child;
}

bool IsProcessRunning(ProcessId process)
{
    // waitpid reads zero and negative ids as "any child" or a process group, which could reap a
    // child some other caller is waiting for.
    if (process <= 0)
        return false;
    // Held across waitpid, which does not block here, so other pollers see the reaping and the
    // stored code as one step.
    std::lock_guard<std::mutex> lock(g_exitMutex);
    if (g_exitCodes.count(process) != 0)
        return false;
    int status = 0;
    pid_t result;
    do {
        result = waitpid(process, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    if (result == 0)
        return true;
    // A waitpid error, such as an id that is not our child, stores nothing, so its exit code stays
    // empty.
    if (result == process)
        g_exitCodes[process] = ExitCodeFromStatus(status);
    return false;
}

std::optional<int> WaitForProcess(ProcessId process)
{
    if (process <= 0)
        return std::nullopt;
    {
        // Released before the blocking wait below, so a long-running child does not hold up polls
        // of other processes.
        std::lock_guard<std::mutex> lock(g_exitMutex);
        auto found = g_exitCodes.find(process);
        if (found != g_exitCodes.end())
            return found->second;
    }
    int status = 0;
    pid_t result;
    // A signal handler can interrupt the wait without the child having ended, so EINTR starts it
    // again.
    do {
        result = waitpid(process, &status, 0);
    } while (result < 0 && errno == EINTR);
    if (result != process)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(g_exitMutex);
    g_exitCodes[process] = ExitCodeFromStatus(status);
    return g_exitCodes[process];
}

std::optional<int> GetProcessExitCode(ProcessId process)
{
    std::lock_guard<std::mutex> lock(g_exitMutex);
    auto found = g_exitCodes.find(process);
    if (found == g_exitCodes.end())
        return std::nullopt;
    return found->second;
}

}  // namespace platform
