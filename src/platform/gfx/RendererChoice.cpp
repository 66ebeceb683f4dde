#include "platform/gfx/RendererChoice.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace gfx {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

// The GL_RENDERER string of the context current on this thread (a GL
// renderer makes its own current), or empty.
std::string CurrentGlRenderer()
{
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

} // namespace

bool IsSoftwareGlRenderer(const char* glRenderer)
{
    if (!glRenderer)
        return false;
    // Mesa's rasterisers, also where another driver layers over them
    // ("zink (llvmpipe ...)", "virgl (llvmpipe ...)"), and the names other
    // GL stacks give theirs.
    static constexpr std::string_view kSoftwareNames[]
        = { "llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer" };
    const std::string name = AsciiLower(glRenderer);
    for (std::string_view software : kSoftwareNames) {
        if (name.find(software) != std::string::npos)
            return true;
    }
    return false;
}

RendererPlan PlanWindowRenderer(uint32_t sdlFlags, const char* glRenderer, bool driverNamedByUser)
{
    if (driverNamedByUser || (sdlFlags & SDL_RENDERER_SOFTWARE) != 0)
        return RendererPlan::KeepFirstChoice;
    return IsSoftwareGlRenderer(glRenderer) ? RendererPlan::UseSoftwareOnWindowSurface
                                            : RendererPlan::KeepFirstChoice;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window, uint32_t flags)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer)
        return SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        return renderer;
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool isGl = SDL_strncasecmp(info.name, "opengl", 6) == 0;
    const std::string glRenderer = isGl ? CurrentGlRenderer() : std::string();
    if (PlanWindowRenderer(info.flags, isGl ? glRenderer.c_str() : nullptr, named && *named)
        != RendererPlan::UseSoftwareOnWindowSurface)
        return renderer;
    SDL_DestroyRenderer(renderer);
    // The window surface is made with the software renderer; an environment
    // setting of the hint still wins, so the other ways can be measured.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    renderer = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_SOFTWARE);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, flags);
}

} // namespace gfx
