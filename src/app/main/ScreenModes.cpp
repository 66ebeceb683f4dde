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
    const CDisplaySettings& settings = GetDisplaySettings();
    if (!g_fullScreenStyle) {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowResizable(window, SDL_FALSE);
    }
    SDL_SetWindowSize(window, int(settings.m_BackBufferWidth), int(settings.m_BackBufferHeight));
    if (!g_fullScreenStyle)
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window);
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
