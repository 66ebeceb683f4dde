/*
 * Reads the minimised state from SDL's window flags at each call, keeping no copy.
 */
#include "platform/input/WindowState.h"

#include <SDL2/SDL_video.h>

namespace platform {

bool IsSdlWindowMinimised(void* sdlWindow)
{
    if (!sdlWindow)
        return false;
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(sdlWindow)) & SDL_WINDOW_MINIMIZED) != 0;
}

} // namespace platform
