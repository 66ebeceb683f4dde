// What the pump asks of the main window itself.
#pragma once

namespace platform {

// True while the SDL window (an SDL_Window*) is minimised; false for null.
bool IsSdlWindowMinimised(void* sdlWindow);

} // namespace platform
