#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

void WriteToStderrWhenAsked(const char* text, void*)
{
    static const bool enabled = std::getenv("DROVA_DEBUG_OUTPUT") != nullptr;
    if (enabled)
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

void SetDebugSink(DebugSink sink, void* context)
{
    g_sink = sink ? sink : WriteToStderrWhenAsked;
    g_context = sink ? context : nullptr;
}

}  // namespace platform
