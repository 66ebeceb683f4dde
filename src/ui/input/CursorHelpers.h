// The system cursor as the toolkit drives it. The system keeps a display
// count and shows its cursor only while the count is 0 or more and a shape is
// set; these helpers keep that count at 0 (shown) or -1 (hidden) however
// often they are called. ShowArrowCursor itself is declared with the
// Foundation's cursor hooks, which these helpers fill in.
#pragma once

#include <cstdint>

// Moves the system pointer to a point of the main window's client area.
void SetCursorPosition(int32_t x, int32_t y);
// Removes the cursor shape and leaves the display count at -1.
void HideOSCursor();
// Ends any confinement of the pointer; true on success.
bool ReleaseCursorClip();

// Makes the Foundation's ShowArrowCursor and ClearCursor reach the system
// cursor. Done when the mouse state is built.
void InstallToolkitCursorHooks();
