#include "app/main/ScreenModes.h"

#include "app/GameBase.h"
#include "app/main/MainWindow.h"
#include "app/main/QuitPath.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "graphics/frames/screen/DisplaySettings.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "platform/ProcessExit.h"

#include <SDL2/SDL.h>

#include <algorithm>


namespace {

bool g_fullScreenFailed = false;
bool g_windowedFailed = false;
// The style the window was last given, which FitMainWindowToScreenSize sizes
// for.
bool g_fullScreenStyle = false;

SDL_Window* Window()
{
    return static_cast<SDL_Window*>(GetMainSdlWindow());
}

}  // namespace

void EndWithNoValidScreenMode()
{
    CJString text("No valid screen mode can be initialized\n%s[LastError]\n\nCheck that you have the latest "
                  "video drivers installed.");
    text.ReplaceAll(CJString("%s[LastError]"), GetLastDeviceError());
    ReportFatalDataError("Fatal Error!", text.GetCString());
    DeleteRunningGame();
    platform::ExitProcess(0);
}

void FitMainWindowToBackBuffer()
{
    SDL_Window* window = Window();
    if (!window)
        return;
    // A full-screen window is the device's to size and place; only its
    // first showing needs a size and place of its own, which are also where
    // it returns to when it leaves full screen.
    const bool shown = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
    if (g_fullScreenStyle && shown)
        return;
    const CDisplaySettings& settings = GetDisplaySettings();
    if (!g_fullScreenStyle) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowResizable(window, SDL_FALSE);
    }
    // Size and place are set before the window is first shown: it appears
    // whole, centred on the display it opens on. The screen device shows it
    // with its first picture, so it never shows an empty window first.
    SDL_SetWindowSize(window, int(settings.m_BackBufferWidth), int(settings.m_BackBufferHeight));
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    const int centred = int(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    SDL_SetWindowPosition(window, centred, centred);
}

void SetFullScreenMode()
{
    if (g_fullScreenFailed) {
        if (g_windowedFailed) {
            EndWithNoValidScreenMode();
            return;
        }
        SetWindowedMode(0);
        return;
    }
    g_fullScreenStyle = true;
    FitMainWindowToBackBuffer();
    if (IsDirect3DDeviceReady() && !GetScreenFrame().SetFullScreen(true)) {
        g_fullScreenFailed = true;
        if (!g_windowedFailed)
            SetWindowedMode(0);
        else
            EndWithNoValidScreenMode();
    }
}

void SetWindowedMode(int noFallback)
{
    // Leaving full screen gives the desktop its own mode back.
    if (SDL_Window* window = Window())
        SDL_SetWindowFullscreen(window, 0);
    g_fullScreenStyle = false;
    FitMainWindowToBackBuffer();
    if (IsDirect3DDeviceReady() && !GetScreenFrame().SetFullScreen(false)) {
        if (g_fullScreenFailed) {
            EndWithNoValidScreenMode();
            return;
        }
        if (!noFallback) {
            g_windowedFailed = true;
            SetFullScreenMode();
        }
    }
}

void ToggleScreenMode()
{
    if (GetScreenFrame().IsFullScreen())
        SetWindowedMode(0);
    else
        SetFullScreenMode();
    if (CGameBase* game = GetCurrentGame())
        game->OnScreenModeChanged();
}

void ResetScreenModeFailures()
{
    g_fullScreenFailed = false;
    g_windowedFailed = false;
    g_fullScreenStyle = false;
}
