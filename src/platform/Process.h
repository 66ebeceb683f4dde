// The running program's own location, the current folder, and external tools
// started and polled by the editors. Tools are always started from an
// explicit argument vector, never through a shell, so no file name can add
// arguments or commands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The absolute path of the running executable; "" when it cannot be read.
std::string GetProgramPath();

// The folder of the running executable with its trailing '/'; "" on failure.
std::string GetProgramFolder();

// Makes the folder the current one ('\' read as '/'). False on failure.
bool SetCurrentFolder(std::string_view folder);

// A started child process: its process id, or 0 for none.
using ProcessId = int;
constexpr ProcessId kNoProcess = 0;

struct LaunchOptions {
    // The engine asks for a hidden start of console tools. There is no
    // console window to hide here, so it changes nothing; kept so callers
    // can pass their intent through.
    bool m_Hidden = false;
    // The child's current folder; empty keeps ours.
    std::string m_WorkingFolder;
    // When set, the child's standard output goes to this file (created or
    // truncated); otherwise it shares ours.
    std::string m_StandardOutputPath;
};

// Starts the executable with argv = { executable, arguments... }. A name
// without '/' (after reading '\' as '/') is searched for in PATH. The child's
// standard input is /dev/null and it inherits no descriptors beyond the three
// standard ones. Returns kNoProcess when the program could not be started.
ProcessId LaunchProcess(std::string_view executable, const std::vector<std::string>& arguments,
                        const LaunchOptions& options = {});

// True while the child runs. Once it has ended, the child is reaped, its exit
// code kept for GetProcessExitCode, and the answer is false from then on.
// False for kNoProcess and for ids that are not our children.
bool IsProcessRunning(ProcessId process);

// Blocks until the child has ended, reaps it and returns its exit status as
// GetProcessExitCode does; empty for kNoProcess and for ids that are not
// our children.
std::optional<int> WaitForProcess(ProcessId process);

// The exit status of a child that IsProcessRunning saw end: its exit code, or
// 128 + the signal number when a signal ended it. Empty while it still runs
// or when its end was not observed.
std::optional<int> GetProcessExitCode(ProcessId process);

}  // namespace platform
