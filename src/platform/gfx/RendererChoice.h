// Which of SDL's renderers draws the game into its window. With a graphics
// card it is the one SDL picks first. Without one SDL's first pick is still
// OpenGL, over a GL that rasterises on the CPU (Mesa's llvmpipe on a virtual
// X server), and that is the dearest way to the screen: its threads wake for
// every frame and the picture is copied twice. SDL's own software renderer
// drawing straight into the window's shared-memory surface does the same work
// on the game's thread alone. Measured in play at 800x600 under a virtual X
// server: 64% of a core over llvmpipe, 36% for the software renderer with its
// surface uploaded as a GL texture (SDL's framebuffer acceleration), 12%
// for the software renderer into the plain window surface.
#pragma once

#include <cstdint>

struct SDL_Renderer;
struct SDL_Window;

namespace gfx {

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareGlRenderer(const char* glRenderer);

enum class RendererPlan {
    KeepFirstChoice,
    // SDL's software renderer, its window surface a plain shared-memory
    // image rather than a GL texture.
    UseSoftwareOnWindowSurface,
};

// What to do with the renderer SDL made first. sdlFlags are its
// SDL_RendererInfo flags; glRenderer its GL_RENDERER string (null when it is
// no GL renderer); driverNamedByUser: SDL_HINT_RENDER_DRIVER names a driver,
// a choice that is kept.
RendererPlan PlanWindowRenderer(uint32_t sdlFlags, const char* glRenderer, bool driverNamedByUser);

// The renderer for the game's window, with the flags SDL_CreateRenderer
// takes; null when none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window, uint32_t flags);

} // namespace gfx
