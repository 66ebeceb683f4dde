// The main window's own rows of its procedure, for the SDL events that are no
// input: paint, Alt+Enter, close, activation (the game and its rate meters).
// The input rows (keys, characters, mouse, the keyboard's clears) are the
// pump's; both run from inside the pump, event by event.
#pragma once

union SDL_Event;

// Handles the window rows of one SDL event; called for every event before
// the input translation.
void HandleMainWindowEvent(const SDL_Event& event);
