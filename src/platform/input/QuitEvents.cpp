#include "platform/input/QuitEvents.h"

#include <SDL2/SDL.h>

namespace platform {

bool IsQuitWaiting()
{
    if (!SDL_WasInit(SDL_INIT_EVENTS))
        return false;
    // SDL turns a caught signal into its quit event only while pumping.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

}  // namespace platform
