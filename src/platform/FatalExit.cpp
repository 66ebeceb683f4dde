#include "platform/FatalExit.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void AbortWithMessage(const char* reason)
{
    std::fprintf(stderr, "drova: %s\n", reason ? reason : "fatal error");
    std::fflush(stderr);
    std::_Exit(255);
}

}  // namespace platform
