// What the video layer needs from the environment before SDL starts: a
// display to open, and a place for the GL driver's shader cache inside the
// game's own folders (Mesa would otherwise write under the account's home
// folder).
#pragma once

#include <optional>
#include <string>

namespace platform {

// Why no window can be opened, when the environment names no display at all
// (no DISPLAY, no WAYLAND_DISPLAY) and no SDL video driver was chosen (the
// tests choose the dummy one); nothing otherwise.
std::optional<std::string> MissingDisplayReport();

// Words for a video start that failed: the display SDL was asked to open
// and SDL's reason.
std::string VideoStartFailureReport(const char* sdlError);

// Points Mesa's shader cache into settingsFolder when that folder exists,
// and turns the cache off when it does not; a choice the user made in the
// environment is left alone.
void PlaceShaderCache(const std::string& settingsFolder);

} // namespace platform
