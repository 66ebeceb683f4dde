// The system pointer as the engine drives it: a shape (the arrow or none)
// and a display count, shown only while the shape is the arrow and the count
// is 0 or more, the way the desktop the engine was written for counts its
// show and hide calls. The backend applies the result: SDL with a window,
// a recording backend in headless runs (the default).
#pragma once

#include <cstdint>

namespace platform {

enum class CursorShape : uint8_t { None, Arrow };

// Where the desktop says the pointer is, relative to the main window.
enum class PointerPlace : uint8_t { OverWindow, Elsewhere, Unknown };

class CursorBackend {
public:
    virtual ~CursorBackend() = default;
    // Shows the arrow or hides the pointer.
    virtual void ApplyVisibility(bool visible) = 0;
    // Moves the pointer to a back-buffer pixel of the main window.
    virtual void Warp(int32_t x, int32_t y) = 0;
    // Ends any grab or confinement of the pointer; true on success.
    virtual bool ReleaseGrab() = 0;
    // Where the pointer is, asked of the desktop rather than taken from the
    // last move it reported; over the window, x and y are its back-buffer
    // pixel. Unknown where there is no real pointer (headless drivers).
    virtual PointerPlace QueryPosition(int32_t& x, int32_t& y) = 0;
};

// Starts as the arrow with count 0 (shown).
void SetSystemCursorShape(CursorShape shape);
CursorShape GetSystemCursorShape();
// Raises (true) or lowers (false) the display count by one; the new count.
int32_t ChangeCursorShowCount(bool show);
int32_t GetCursorShowCount();
bool IsSystemCursorVisible();

// Moves the pointer to a back-buffer pixel of the main window.
void WarpCursor(int32_t x, int32_t y);
// Ends any grab or confinement of the pointer; true on success.
bool ReleaseCursorGrab();
// The pointer's place and, over the main window, its position, asked of the
// desktop.
PointerPlace QueryCursorPosition(int32_t& x, int32_t& y);

// The backend is not owned; null returns to the recording backend. The
// current visibility is applied to a new backend at once.
void SetCursorBackend(CursorBackend* backend);
CursorBackend& GetCursorBackend();
// Shape arrow, count 0, for tests.
void ResetSystemCursor();

} // namespace platform
