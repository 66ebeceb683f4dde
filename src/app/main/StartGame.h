// The library's entry point and the main loop. StartGame takes the launcher's
// block, refuses a second instance, opens the main window, makes the program
// folder current, checks that it can be written, has the game object built
// and then runs the main loop until the quit path ends the process.
#pragma once

#include <cstdint>
#include <optional>

struct LauncherArguments;

// The launcher's one call; returns only when the game never started: -1 when
// another instance runs, 0 when the program folder cannot be written.
extern "C" int StartGame(LauncherArguments* block);

// StartGame's steps before the loop. Empty when the game is built and the
// loop should run; otherwise the value StartGame returns.
std::optional<int> StartGameInit(LauncherArguments* block);

// One pass of the main loop: pump, work out whether the application is
// active, tell the game, and step it when it is active (or keeps running
// while inactive). Timed by the "Everything" monitor.
void RunMainLoopPass();
// count passes; for tests.
void RunMainLoopPasses(uint32_t count);

// Tests run StartGameInit in a folder of their own instead of the test
// program's; empty restores the executable's folder.
void SetStartFolderOverride(const char* folder);

// The name of the single-instance lock; tests give each run its own
// XDG_RUNTIME_DIR instead of another name.
inline constexpr const char* kInstanceLockName = "QelCurrentlyRunningMutex";
