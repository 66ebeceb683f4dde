/*
 * Routes diagnostic text to one process-wide sink, which is never null, so sending needs no test
 * of it. The default sink writes to stderr on request.
 */
#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

bool AskedForStderr()
{
    // The environment is read once, so later changes to the variable have no effect.
    static const bool enabled = std::getenv("DROVA_DEBUG_OUTPUT") != nullptr;
    return enabled;
}

void WriteToStderrWhenAsked(const char* text, void*)
{
    if (AskedForStderr())
        std::fputs(text, stderr);
}

DebugSink g_sink = WriteToStderrWhenAsked;
void* g_context = nullptr;

}  // namespace

void OutputDebugText(const char* text)
{
    if (text)
        g_sink(text, g_context);
}

bool IsDebugOutputHeard()
{
    return g_sink != WriteToStderrWhenAsked || AskedForStderr();
}

void SetDebugSink(DebugSink sink, void* context)
{
    g_sink = sink ? sink : WriteToStderrWhenAsked;
    g_context = sink ? context : nullptr;
}

}  // namespace platform
