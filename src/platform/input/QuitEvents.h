// A quit waiting in the desktop's event queue (SIGINT and SIGTERM become
// one, and so does the close of the last window), for long work that runs
// outside the message loop. Main thread only: it gathers the desktop's
// events first, and leaves them queued for the message loop.
#pragma once

namespace platform {

// False before the window system's events are up.
bool IsQuitWaiting();

}  // namespace platform
