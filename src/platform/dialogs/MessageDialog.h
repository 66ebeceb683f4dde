// A message dialog of our own: a small SDL window with the title, the text
// and an OK button, drawn with a system TrueType font. It needs nothing of
// the desktop beyond what SDL's video driver needs, so it appears on X11 and
// Wayland alike, also where the X server has no core fonts (SDL's own box
// needs them).
#pragma once

namespace platform {

// Shows the dialog over the owner window (an SDL_Window, or null for none)
// and returns once the player has dismissed it: the OK button, Enter, Space,
// Escape or closing the window; a quit request (SIGINT, SIGTERM) ends it too.
// Until then the other windows' input is dropped, as for any modal box; close
// and quit requests are kept and posted again afterwards. Any grab of the pointer is released meanwhile and the
// pointer shown. False, having shown nothing, when there is no usable video
// driver, no font or no window.
bool ShowMessageDialog(const char* title, const char* text, void* ownerWindow);

// SDL's drivers that draw nowhere ("dummy", "offscreen"): a dialog on them
// would wait for a click that cannot come.
bool IsHeadlessVideoDriver(const char* driver);

} // namespace platform
