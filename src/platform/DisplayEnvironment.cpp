/*
 * Reads and sets the environment variables that matter when video starts: two functions turn them
 * into text for the user, the third sets one of Mesa's cache variables. Nothing is kept between
 * calls, and setenv changes the whole process, so the cache has to be placed before the GL driver
 * reads its settings.
 */
#include "platform/DisplayEnvironment.h"

#include <sys/stat.h>

#include <cstdlib>

namespace platform {

namespace {

// A variable set to an empty string counts as unset.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0];
}

} // namespace

std::optional<std::string> MissingDisplayReport()
{
    if (IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
        return std::nullopt;
    return std::string("There is no display to open the game's window on: DISPLAY is not set (start the game "
                       "from a desktop session, or set SDL_VIDEODRIVER to run it without one)");
}

std::string VideoStartFailureReport(const char* sdlError)
{
    std::string text = "The display cannot be opened";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    // The driver goes first: with SDL_VIDEODRIVER=x11 and DISPLAY=:0 only the driver is named.
    if (driver && driver[0])
        text += std::string(" with the video driver \"") + driver + "\"";
    else if (display && display[0])
        text += std::string(" (DISPLAY=") + display + ")";
    if (sdlError && sdlError[0])
        text += std::string(": ") + sdlError;
    return text;
}

void PlaceShaderCache(const std::string& settingsFolder)
{
    // Presence alone counts here, unlike in IsSet, so even an empty value is kept.
    if (std::getenv("MESA_SHADER_CACHE_DIR") || std::getenv("MESA_SHADER_CACHE_DISABLE"))
        return;
    struct stat info { };
    if (!settingsFolder.empty() && stat(settingsFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::string folder = settingsFolder;
        if (folder.back() != '/')
            folder += '/';
        setenv("MESA_SHADER_CACHE_DIR", (folder + "shader-cache").c_str(), 1);
    } else {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    }
}

} // namespace platform
