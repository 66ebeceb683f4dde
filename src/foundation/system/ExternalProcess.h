// Starting external tools (image converters and the like) and polling them.
// A tool is started from an argument vector, never through a shell, so no
// file name handed to it can add arguments or commands.
#pragma once

#include <cstdint>

// A started tool; kNoProcessHandle for none.
using ProcessHandle = int32_t;
constexpr ProcessHandle kNoProcessHandle = 0;

// Starts exe with the arguments text. Without bareArguments the whole text is
// one argument, whatever quotes or spaces it holds; with bareArguments it is
// split the way a C start-up splits a command line (quotes group words, a
// backslash before a quote escapes it). Null or empty arguments pass none.
// showMode 1 asked for a hidden window, which has no meaning here. The tool
// starts in workingFolder (null: ours). The handle is stored through process
// when given (kNoProcessHandle on failure). True when the tool was started.
bool LaunchProcess(const char* exe, const char* arguments, uint32_t showMode, ProcessHandle* process,
    const char* workingFolder, bool bareArguments);

// True while the tool runs; false once it has ended, and for no process.
bool IsProcessRunning(ProcessHandle process);
