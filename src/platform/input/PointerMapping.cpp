#include "platform/input/PointerMapping.h"

#include <SDL2/SDL_video.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

uint32_t g_frameWidth = 0;
uint32_t g_frameHeight = 0;

bool IsComplete(const PointerGeometry& g)
{
    return g.m_WindowWidth > 0 && g.m_WindowHeight > 0 && g.m_OutputWidth > 0 && g.m_OutputHeight > 0
        && g.m_FrameWidth > 0 && g.m_FrameHeight > 0;
}

// Saturates instead of overflowing for points far outside.
int32_t ToPixel(double value)
{
    return int32_t(std::clamp(std::floor(value), -2147483648.0, 2147483647.0));
}

// A window pixel [from, to) that shows any of the picture maps into it: in
// a shrunk picture the last pixel's centre may lie just past the picture's
// edge, and the edge pixel must still be reached.
int32_t ReachEdge(int32_t mapped, double from, double to, float start, uint32_t size, float scale)
{
    const double end = double(start) + double(size) * scale;
    if (to <= start || from >= end)
        return mapped;
    return std::clamp<int32_t>(mapped, 0, int32_t(size) - 1);
}

} // namespace

Letterbox ComputeLetterbox(int32_t outputWidth, int32_t outputHeight, uint32_t frameWidth, uint32_t frameHeight)
{
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0 || frameWidth == 0 || frameHeight == 0)
        return box;
    const float bw = float(frameWidth);
    const float bh = float(frameHeight);
    box.m_Scale = std::min(float(outputWidth) / bw, float(outputHeight) / bh);
    box.m_X = (float(outputWidth) - bw * box.m_Scale) * 0.5f;
    box.m_Y = (float(outputHeight) - bh * box.m_Scale) * 0.5f;
    return box;
}

LetterboxRect PlaceLetterbox(const Letterbox& box, uint32_t frameWidth, uint32_t frameHeight)
{
    return LetterboxRect{box.m_X, box.m_Y, float(frameWidth) * box.m_Scale, float(frameHeight) * box.m_Scale};
}

void MapWindowToFrame(const PointerGeometry& g, int32_t& x, int32_t& y)
{
    if (!IsComplete(g))
        return;
    const Letterbox box = ComputeLetterbox(g.m_OutputWidth, g.m_OutputHeight, g.m_FrameWidth, g.m_FrameHeight);
    // By the window pixel's centre: the picture's edges fall inside the
    // window's first and last pixels (a fraction of a pixel in), and a
    // corner pointer must reach the picture's corner pixel.
    const double outputX = (double(x) + 0.5) * g.m_OutputWidth / g.m_WindowWidth;
    const double outputY = (double(y) + 0.5) * g.m_OutputHeight / g.m_WindowHeight;
    x = ReachEdge(ToPixel((outputX - box.m_X) / box.m_Scale), double(x) * g.m_OutputWidth / g.m_WindowWidth,
        double(x + 1.0) * g.m_OutputWidth / g.m_WindowWidth, box.m_X, g.m_FrameWidth, box.m_Scale);
    y = ReachEdge(ToPixel((outputY - box.m_Y) / box.m_Scale), double(y) * g.m_OutputHeight / g.m_WindowHeight,
        double(y + 1.0) * g.m_OutputHeight / g.m_WindowHeight, box.m_Y, g.m_FrameHeight, box.m_Scale);
}

void MapFrameToWindow(const PointerGeometry& g, int32_t& x, int32_t& y)
{
    if (!IsComplete(g))
        return;
    const Letterbox box = ComputeLetterbox(g.m_OutputWidth, g.m_OutputHeight, g.m_FrameWidth, g.m_FrameHeight);
    const double outputX = (double(x) + 0.5) * box.m_Scale + box.m_X;
    const double outputY = (double(y) + 0.5) * box.m_Scale + box.m_Y;
    x = ToPixel(outputX * g.m_WindowWidth / g.m_OutputWidth);
    y = ToPixel(outputY * g.m_WindowHeight / g.m_OutputHeight);
}

void SetPointerFrameSize(uint32_t width, uint32_t height)
{
    g_frameWidth = width;
    g_frameHeight = height;
}

PointerGeometry GetWindowPointerGeometry(void* sdlWindow)
{
    PointerGeometry g;
    SDL_Window* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window)
        return g;
    SDL_GetWindowSize(window, &g.m_WindowWidth, &g.m_WindowHeight);
    // The drawable in pixels, as the device letterboxes into it: the
    // renderer's output size would answer its target's size while the
    // screen is drawn into one.
    SDL_GetWindowSizeInPixels(window, &g.m_OutputWidth, &g.m_OutputHeight);
    g.m_FrameWidth = g_frameWidth;
    g.m_FrameHeight = g_frameHeight;
    return g;
}

} // namespace platform
