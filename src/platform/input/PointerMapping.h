// Pointer positions between the window and the back buffer. The device shows
// the back buffer scaled to fit the window and centred (letterboxed), so the
// events' window pixels are mapped to back-buffer pixels, and warps back.
#pragma once

#include <cstdint>

namespace platform {

// The sizes that decide the mapping. The output is the renderer's drawable
// in its own pixels, which differs from the window's size on high-density
// displays.
struct PointerGeometry {
    int32_t m_WindowWidth = 0;
    int32_t m_WindowHeight = 0;
    int32_t m_OutputWidth = 0;
    int32_t m_OutputHeight = 0;
    uint32_t m_FrameWidth = 0;
    uint32_t m_FrameHeight = 0;
};

// The back buffer at (x, y) of the output, each back-buffer pixel scale
// output pixels wide.
struct Letterbox {
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Scale = 1.0f;
};

// The largest scale at which the back buffer fits the output whole, centred:
// bars beside or above and below it where the aspects differ. The output is
// the drawable's real size, as the renderer reports it.
Letterbox ComputeLetterbox(int32_t outputWidth, int32_t outputHeight, uint32_t frameWidth, uint32_t frameHeight);

// Where the back buffer lands in the output, in output pixels.
struct LetterboxRect {
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
};
LetterboxRect PlaceLetterbox(const Letterbox& box, uint32_t frameWidth, uint32_t frameHeight);

// Identity when any size is 0. Points outside the picture map outside the
// back buffer (negative or past its size), as the desktop reports them.
void MapWindowToFrame(const PointerGeometry& geometry, int32_t& x, int32_t& y);
// To the window pixel whose area holds the back-buffer pixel's centre.
void MapFrameToWindow(const PointerGeometry& geometry, int32_t& x, int32_t& y);

// The back-buffer size that the screen shows in the main window; 0 x 0 (the
// default) maps window pixels one to one.
void SetPointerFrameSize(uint32_t width, uint32_t height);

// The geometry of an SDL window (SDL_Window*) with its drawable in pixels and
// the back-buffer size set above.
PointerGeometry GetWindowPointerGeometry(void* sdlWindow);

} // namespace platform
