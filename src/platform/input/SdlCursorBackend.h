// The cursor backend of a desktop window: SDL's arrow, shown or hidden,
// warps mapped from back-buffer pixels into the letterboxed window, and the
// release of any grab.
#pragma once

#include <memory>

#include "platform/input/SystemCursor.h"

namespace platform {

// For an SDL_Window. A backend takes itself out of service when destroyed.
std::unique_ptr<CursorBackend> CreateSdlCursorBackend(void* sdlWindow);

} // namespace platform
