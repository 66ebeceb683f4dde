#include "platform/dialogs/DesktopMessageBox.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/dialogs/MessageDialog.h"

namespace platform {

bool AreDesktopMessageBoxesAllowed()
{
    if (std::getenv("CI"))
        return false;
    // The driver in use once video runs, else the one that will be asked for.
    const char* driver
        = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    return !IsHeadlessVideoDriver(driver);
}

bool ShowDesktopMessageBox(const char* title, const char* text, void* ownerWindow)
{
    if (!AreDesktopMessageBoxesAllowed())
        return false;
    SDL_Window* owner = static_cast<SDL_Window*>(ownerWindow);
    // A full-screen owner would hide the box.
    if (owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_FULLSCREEN))
        SDL_SetWindowFullscreen(owner, 0);
    if (ShowMessageDialog(title, text, owner))
        return true;
    // No system font: SDL's box, which may find the X server's core fonts or
    // a desktop dialog tool.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, owner) == 0;
}

} // namespace platform
