// Whether the desktop places and sizes a window when asked: a window
// manager does on X11 and the compositor always does on Wayland, but a bare
// X server (a virtual one, a kiosk) runs none, and a full-screen request then
// changes nothing but SDL's own idea of the window.
#pragma once

namespace platform {

// For an SDL_Window. True unless the window is on an X server that no
// window manager serves (and when that cannot be told).
bool IsWindowPlacedByDesktop(void* sdlWindow);

} // namespace platform
