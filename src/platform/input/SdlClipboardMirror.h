// The desktop clipboard behind the clipboard's text formats, through SDL.
// SDL's clipboard needs its video running, so the window layer installs the
// mirror once the main window exists.
#pragma once

namespace platform {

void InstallSdlClipboardMirror();
void RemoveSdlClipboardMirror();

} // namespace platform
