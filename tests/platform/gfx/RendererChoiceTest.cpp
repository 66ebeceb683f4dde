// Which renderer draws into the game's window: SDL's first choice with a
// graphics card, its software renderer on the plain window surface when the
// GL it would use rasterises on the CPU.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "XvfbChildRun.h"
#include "platform/gfx/RendererChoice.h"

namespace {

using namespace gfxtest;

TEST(RendererChoice, SoftwareGlRenderersAreKnownByTheirNames)
{
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // GL_RENDERER strings as the drivers report them.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Apple Software Renderer", true},
        // Layered drivers over a CPU rasteriser, and the case of the name.
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"virgl (LLVMPIPE (LLVM 14.0.0, 128 bits))", true},
        // Graphics cards, also those whose compiler is LLVM.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (NVIDIA GeForce RTX 3070)", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gfx::IsSoftwareGlRenderer(c.glRenderer), c.software) << c.glRenderer;
    EXPECT_FALSE(gfx::IsSoftwareGlRenderer(nullptr));
}

TEST(RendererChoice, OnlyAGlRendererOnTheCpuIsReplaced)
{
    using gfx::RendererPlan;
    struct Case {
        const char* name;
        uint32_t flags;
        const char* glRenderer;
        bool driverNamed;
        RendererPlan plan;
    };
    const uint32_t gpu = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    const Case cases[] = {
        {"GL over llvmpipe", gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", false, RendererPlan::UseSoftwareOnWindowSurface},
        {"GL on a graphics card", gpu, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false,
            RendererPlan::KeepFirstChoice},
        {"a renderer that is no GL", gpu, nullptr, false, RendererPlan::KeepFirstChoice},
        {"already SDL's software renderer", SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE, nullptr, false,
            RendererPlan::KeepFirstChoice},
        {"GL over llvmpipe named by the user", gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", true,
            RendererPlan::KeepFirstChoice},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gfx::PlanWindowRenderer(c.flags, c.glRenderer, c.driverNamed), c.plan) << c.name;
}

// Under a virtual X server (Mesa's llvmpipe behind GLX) a window made the
// way the main window is made gets SDL's software renderer, and what the
// device presents reaches the window's pixels.
TEST(RendererChoiceXvfb, AWindowWithoutAGraphicsCardGetsTheSoftwareRenderer)
{
    constexpr uint32_t kWidth = 64;
    constexpr uint32_t kHeight = 48;
    if (std::getenv("DROVA_RENDERER_CHOICE_CHILD")) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Window* window = SDL_CreateWindow(
            "choice", 0, 0, int(kWidth), int(kHeight), SDL_WINDOW_SHOWN | gfx::RendererWindowFlags());
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::unique_ptr<gfx::Api> api = gfx::CreateSdlApi(gfx::SdlApiOptions());
        ASSERT_TRUE(api);
        std::unique_ptr<gfx::Device> device;
        ASSERT_EQ(api->CreateDevice(WindowedParams(kWidth, kHeight, window), device), gfx::Result::Ok)
            << SDL_GetError();
        EXPECT_STREQ(gfx::GetSdlDeviceInfo(device.get())->GetRendererName(), "software");

        PrepareLikeScreen(*device, kWidth, kHeight);
        SetBlend(*device, false);
        const std::vector<gfx::Vertex> quad = Quad(0, 0, float(kWidth), float(kHeight), 0xFF2080C0u);
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, quad.data(), gfx::kVertexStride),
            gfx::Result::Ok);
        device->EndScene();
        ASSERT_EQ(device->Present(), gfx::Result::Ok);
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr) << SDL_GetError();
        uint32_t centre = 0;
        ASSERT_EQ(SDL_LockSurface(shown), 0);
        const uint8_t* row = static_cast<const uint8_t*>(shown->pixels) + size_t(shown->pitch) * (kHeight / 2);
        std::memcpy(&centre, row + size_t(kWidth / 2) * shown->format->BytesPerPixel, sizeof centre);
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(centre, shown->format, &r, &g, &b);
        SDL_UnlockSurface(shown);
        EXPECT_EQ(int(r), 0x20);
        EXPECT_EQ(int(g), 0x80);
        EXPECT_EQ(int(b), 0xC0);
        device.reset();
        api.reset();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }

    const std::string xvfbRun = FindXvfbRun();
    if (xvfbRun.empty())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    // The same test under xvfb-run with SDL's own choice of driver, on the
    // first free display from 127 on.
    XvfbChildRun run;
    run.m_TestName = "RendererChoiceXvfb.AWindowWithoutAGraphicsCardGetsTheSoftwareRenderer";
    run.m_ChildVariable = "DROVA_RENDERER_CHOICE_CHILD";
    run.m_ServerArguments = "-screen 0 320x240x24";
    run.m_DroppedPrefixes = { "SDL_VIDEODRIVER=", "SDL_RENDER_DRIVER=", "SDL_FRAMEBUFFER_ACCELERATION=" };
    run.m_FirstDisplay = "127";
    EXPECT_EQ(RunUnderXvfb(xvfbRun, run), 0) << "the run under xvfb-run failed; its output is above";
}

} // namespace
