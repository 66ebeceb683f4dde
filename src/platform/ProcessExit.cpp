#include "platform/ProcessExit.h"

#include <cstdlib>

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

void SetProcessExitHook(ProcessExitHook hook)
{
    g_hook = hook;
}

}  // namespace platform
