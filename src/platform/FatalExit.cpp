/*
 * Ends the process, or throws instead while the calling thread has a recoverable scope open. The
 * sink is shared by all threads, the scope depth is not.
 */
#include "platform/FatalExit.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

std::atomic<FatalSink> g_sink{nullptr};
// A count rather than a flag, so closing an inner scope leaves the outer one in force.
thread_local int t_recoverableDepth = 0;

}  // namespace

void FatalExit(int exitCode)
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (t_recoverableDepth > 0)
        throw RecoverableFatal{exitCode};
    if (FatalSink sink = g_sink.load())
        sink(exitCode);
    std::_Exit(exitCode);
}

void SetFatalSink(FatalSink sink) { g_sink.store(sink); }

RecoverableFatalScope::RecoverableFatalScope() { ++t_recoverableDepth; }

RecoverableFatalScope::~RecoverableFatalScope() { --t_recoverableDepth; }

bool IsFatalRecoverable() { return t_recoverableDepth > 0; }

void AbortWithMessage(const char* reason)
{
    std::fprintf(stderr, "drova: %s\n", reason ? reason : "fatal error");
    FatalExit(255);
}

}  // namespace platform
