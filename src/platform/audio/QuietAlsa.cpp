#include "platform/audio/QuietAlsa.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/DebugOutput.h"

namespace platform::audio {

namespace {

// ALSA's own declarations, so that its headers are not needed to build.
using ErrorHandler
    = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void ToDebugOutput(const char* file, int line, const char* function, int error, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::string message = "ALSA: ";
    message += text;
    if (error != 0)
        message += " (error " + std::to_string(error) + ")";
    message += "\n";
    (void)file;
    (void)line;
    (void)function;
    OutputDebugText(message.c_str());
}

SetErrorHandler FindSetErrorHandler()
{
    // Kept open for the life of the process: ALSA keeps the handler, and the
    // library must not go while SDL has not loaded it yet.
    static void* s_library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!s_library)
        return nullptr;
    return reinterpret_cast<SetErrorHandler>(dlsym(s_library, "snd_lib_error_set_handler"));
}

} // namespace

bool QuietenAlsaErrors()
{
    const SetErrorHandler set = FindSetErrorHandler();
    return set && set(&ToDebugOutput) == 0;
}

void RestoreAlsaErrors()
{
    if (const SetErrorHandler set = FindSetErrorHandler())
        set(nullptr);
}

} // namespace platform::audio
