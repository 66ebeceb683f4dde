// The message box a player sees on the desktop: our own dialog, or SDL's box
// where we have no font to draw one with. Test and CI runs never get one:
// the variable CI (set to anything) and SDL's headless video drivers
// ("dummy", "offscreen") leave the text to stderr alone.
#pragma once

namespace platform {

// True when boxes may be shown here at all (see above).
bool AreDesktopMessageBoxesAllowed();

// Shows the box over the owner (an SDL_Window, or null) and returns once the
// player has dismissed it. False when none could be shown.
bool ShowDesktopMessageBox(const char* title, const char* text, void* ownerWindow);

} // namespace platform
