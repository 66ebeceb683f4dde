// Connects a desktop window's input to the engine: its events feed the pump,
// its pointer is the system cursor, and the desktop clipboard mirrors the
// clipboard's text. Done once the main window exists; undone before it goes.
#pragma once

// sdlWindow is an SDL_Window*.
void AttachMainWindowInput(void* sdlWindow);
void DetachMainWindowInput();
