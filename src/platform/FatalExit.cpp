#include "platform/FatalExit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

std::atomic<FatalSink> g_sink{nullptr};

}  // namespace

void FatalExit(int exitCode)
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (FatalSink sink = g_sink.load())
        sink(exitCode);
    std::_Exit(exitCode);
}

void SetFatalSink(FatalSink sink) { g_sink.store(sink); }

void AbortWithMessage(const char* reason)
{
    std::fprintf(stderr, "drova: %s\n", reason ? reason : "fatal error");
    FatalExit(255);
}

}  // namespace platform
