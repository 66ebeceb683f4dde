#include "app/main/MainWindow.h"

#include "app/input/MainWindowInput.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/system/FrameworkServices.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "platform/DisplayEnvironment.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"
#include "platform/gfx/SdlDevice.h"

#include <SDL2/SDL.h>

namespace {

// The title buffer held 52 bytes with its terminator.
constexpr size_t kTitleBytes = 51;
// The screen's default size; the first screen mode sets the real one before
// the window is shown.
constexpr int kFirstWidth = 800;
constexpr int kFirstHeight = 600;

SDL_Window* g_window = nullptr;

[[noreturn]] void FailToCreate(const char* text)
{
    ReportFatalDataError("FATAL ERROR", text);
    platform::FatalExit(-1);
}

}  // namespace

std::string MakeMainWindowTitle(const char* applicationName)
{
    std::string title = applicationName ? applicationName : "";
    if (title.size() <= kTitleBytes)
        return title;
    size_t end = kTitleBytes;
    // Back off continuation bytes so no character is split.
    while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80)
        --end;
    title.resize(end);
    return title;
}

void CreateMainWindow(const char* applicationName)
{
    if (g_window)
        return;
    // Without a display SDL would fall back to a window nobody sees.
    if (const std::optional<std::string> missing = platform::MissingDisplayReport())
        FailToCreate(missing->c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        FailToCreate(platform::VideoStartFailureReport(SDL_GetError()).c_str());
    // SDL cannot make a 0 x 0 window: it stays hidden until the first screen
    // mode has given it its size and place. It is made the way the screen's
    // renderer needs it, or SDL would make it again and lose that place.
    const std::string title = MakeMainWindowTitle(applicationName);
    const uint32_t rendererFlags = gfx::RendererWindowFlags();
    g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstWidth,
                                kFirstHeight, SDL_WINDOW_HIDDEN | rendererFlags);
    // A desktop without that kind of window (SDL's dummy driver) gets a plain one.
    if (!g_window && rendererFlags != 0)
        g_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstWidth,
                                    kFirstHeight, SDL_WINDOW_HIDDEN);
    if (!g_window)
        FailToCreate("Can't allocate my window");
    SetMainWindowHandle(g_window);
    AttachMainWindowInput(g_window);
    SetCloseMainWindowHook(PostMainWindowClose);
    platform::SetMessageBoxOwner(g_window);
}

void DestroyMainWindow()
{
    if (!g_window)
        return;
    // The device's renderer belongs to the window.
    ReleaseScreenDevice();
    platform::SetMessageBoxOwner(nullptr);
    SetCloseMainWindowHook(nullptr);
    DetachMainWindowInput();
    SetMainWindowHandle(nullptr);
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void PostMainWindowClose()
{
    if (!g_window)
        return;
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(g_window);
    SDL_PushEvent(&event);
}

void* GetMainSdlWindow()
{
    return g_window;
}
