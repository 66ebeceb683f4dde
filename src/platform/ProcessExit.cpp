/*
 * Sends both ways of ending the process through one replaceable hook.
 */
#include "platform/ProcessExit.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace platform {

namespace {
ProcessExitHook g_hook = nullptr;
}

void ExitProcess(int status)
{
    if (g_hook) {
        g_hook(status);
        return;
    }
    std::exit(status);
}

void AbandonProcess(int status)
{
    if (g_hook) {
        g_hook(status);
        return;
    }
    // _exit skips the flush of stdio buffers, so pending output would be lost without this.
    std::fflush(nullptr);
    _exit(status);
}

void SetProcessExitHook(ProcessExitHook hook)
{
    g_hook = hook;
}

}  // namespace platform
