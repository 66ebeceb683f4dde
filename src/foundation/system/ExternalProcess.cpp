/*
 * Turns a launch request into an argument vector and options for the platform layer, and returns
 * the child's id as the handle that IsProcessRunning polls.
 */
#include "foundation/system/ExternalProcess.h"

#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/Process.h"

bool LaunchProcess(const char* exe, const char* arguments, uint32_t showMode, ProcessHandle* process,
    const char* workingFolder, bool bareArguments)
{
    // Stored before the checks, so every failure path leaves no handle.
    if (process)
        *process = kNoProcessHandle;
    if (!exe || exe[0] == 0)
        return false;

    std::vector<std::string> argv;
    if (arguments && arguments[0] != 0) {
        // The text -o "a b" becomes two arguments when split, otherwise one with its quotes kept.
        if (bareArguments)
            argv = platform::SplitArguments(arguments);
        else
            argv.emplace_back(arguments);
    }
    platform::LaunchOptions options;
    options.m_Hidden = showMode == 1;
    if (workingFolder)
        options.m_WorkingFolder = workingFolder;

    platform::ProcessId child = platform::LaunchProcess(exe, argv, options);
    if (child == platform::kNoProcess)
        return false;
    if (process)
        *process = child;
    return true;
}

bool IsProcessRunning(ProcessHandle process)
{
    return platform::IsProcessRunning(process);
}
