// Which renderer draws into the game's window: SDL's first choice with a
// graphics card, its software renderer on the plain window surface when the
// GL it would use rasterises on the CPU.
#include <gtest/gtest.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GfxTestSupport.h"
#include "platform/gfx/RendererChoice.h"

extern char** environ;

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

std::string FindOnPath(const char* program)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::string();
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

    std::string xvfbRun = FindOnPath("xvfb-run");
    if (xvfbRun.empty())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    // The same test program under xvfb-run, told to be the child, with
    // SDL's own choice of driver.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_RENDER_DRIVER=", 18) != 0
            && std::strncmp(*e, "SDL_FRAMEBUFFER_ACCELERATION=", 29) != 0
            && std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0)
            environment.push_back(*e);
    }
    environment.push_back("DROVA_RENDERER_CHOICE_CHILD=1");
    // Mesa's drivers keep allocations to the end of the process.
    environment.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string serverArgs = "-screen 0 320x240x24";
    std::string filter = "--gtest_filter=RendererChoiceXvfb.AWindowWithoutAGraphicsCardGetsTheSoftwareRenderer";
    // The first free display from 127 on.
    std::string dashA = "-a", dashN = "-n", first = "127", dashS = "-s";
    std::vector<char*> argv = {xvfbRun.data(), dashA.data(), dashN.data(), first.data(), dashS.data(),
        serverArgs.data(), self, filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, xvfbRun.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run under xvfb-run failed; its output is above";
}

} // namespace
