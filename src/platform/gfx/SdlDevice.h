// The device over SDL's 2D renderer. Everything is drawn into a target
// texture of exactly the back-buffer size, or of the picture size the params
// give; Present shows that texture scaled and letterboxed in the window, as
// one image. Quads that are axis-aligned rectangles of one
// colour (blits and fills, most of what the screen draws) go through SDL's
// rectangle copy and fill, which sample texel for texel on every renderer;
// turned rectangles of one colour (the game's sprites) through its rotated
// copy, which the software renderer draws several times faster than
// triangles; everything else through SDL_RenderGeometry, lines through SDL's
// line calls.
// The projection is applied here, on our side, and a half-pixel shift turns
// the device convention (pixel centres on integer positions) into SDL's
// (centres at +0.5), so a quad from 10 to 20 covers the pixels 10 to 19 on
// every renderer.
//
// With a window the renderer is whatever SDL picks when there is a graphics
// card, else SDL's software renderer (RendererChoice.h); without a window
// (headless) it is SDL's software renderer on a surface,
// and tests read the back buffer back. This device is never lost, and a
// reset keeps its textures.
//
// A window is shown at most once per refresh of its display: vsync where
// the renderer has it, else each present waits its turn. Draws are queued
// until the present, and a frame that draws exactly what the window already
// shows is not drawn or shown again: a still screen costs next to nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/Device.h"

namespace gfx {

struct SdlApiOptions {
    // A desktop size to report instead of asking SDL (0 asks SDL).
    uint32_t desktopWidth = 0;
    uint32_t desktopHeight = 0;
    // Texture sizes are rounded up to powers of two (the way the screen's
    // textures have always been laid out) and capped by the renderer's
    // largest texture and by maxTextureSize when that is not 0.
    bool powerOfTwoTextures = true;
    uint32_t maxTextureSize = 0;
    // How a present waits for its turn; null is the platform's sleep.
    void (*sleep)(uint32_t milliseconds) = nullptr;
};

// Null when SDL's video cannot start.
std::unique_ptr<Api> CreateSdlApi(const SdlApiOptions& options);

// What tests and tools ask of the SDL device beyond the device calls.
class SdlDeviceInfo {
public:
    // The drawn picture (the target texture) as ARGB words, row after row,
    // alpha forced to 0xFF (the back buffer has no alpha). False when it
    // cannot be read.
    virtual bool ReadBackBuffer(std::vector<uint32_t>& out, uint32_t& width, uint32_t& height) = 0;
    // SDL's name of the renderer in use ("software", "opengl", ...).
    virtual const char* GetRendererName() const = 0;
    // Every Present call.
    virtual uint32_t GetPresentCount() const = 0;
    // The presents that drew their frame and showed it (the others found the
    // window already showing it).
    virtual uint32_t GetShownFrameCount() const = 0;

protected:
    ~SdlDeviceInfo() = default;
};

// The SDL view of a device made by the SDL Api, or null for any other device.
SdlDeviceInfo* GetSdlDeviceInfo(Device* device);

// The SDL window flags a window must be made with so that the renderer SDL
// picks first for it takes the window as it is: SDL makes a window again
// when its renderer needs OpenGL and the window was not made for it, and the
// new window loses its place on the screen.
uint32_t RendererWindowFlags();

} // namespace gfx
