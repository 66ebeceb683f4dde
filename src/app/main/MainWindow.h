// The one main window: an SDL window titled with the application name, hidden
// until the first screen mode sizes and shows it, and registered as the main
// window handle the device presents into.
#pragma once

#include <string>

// Makes the window (once) and attaches its input. A failure is fatal
// ("FATAL ERROR", exit status 255).
void CreateMainWindow(const char* applicationName);
// Releases the screen's device (its renderer belongs to the window),
// detaches the input and destroys the window; for tests.
void DestroyMainWindow();

// Asks the window to close, as its close button does: the next pump runs the
// quit path. The Foundation's CloseMainWindow reaches it once the window
// exists.
void PostMainWindowClose();

// The SDL window (an SDL_Window*); null while there is none.
void* GetMainSdlWindow();

// The title the window gets: the name cut to at most 51 bytes without
// splitting a UTF-8 character.
std::string MakeMainWindowTitle(const char* applicationName);
