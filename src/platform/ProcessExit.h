// The orderly end of the process (the quit path, the fatal end of the screen
// modes): unlike FatalExit it runs the exit-time destructors, which save
// state. Tests replace the hook to see the status and stay alive.
#pragma once

namespace platform {

using ProcessExitHook = void (*)(int status);

// Calls the hook; the default is std::exit. When a replacement returns, so
// does this call.
void ExitProcess(int status);

// Ends at once, without the exit-time destructors: for a start stopped
// before the game holds anything of the player's, which those destructors
// would save over what is on disk. Output is flushed first. Calls the hook
// instead when one is set.
void AbandonProcess(int status);

// Null restores std::exit.
void SetProcessExitHook(ProcessExitHook hook);

}  // namespace platform
