/*
 * Turns SDL's window, Alt+Enter and quit events into calls on the game, the screen frame and the
 * quit path. HandleMainWindowEvent sorts by event type and hands window events to
 * HandleWindowEvent, which drops those of other windows. The move and size handler writes the
 * pump's m_Minimised flag and the focus handler reads it, so both judge activity by the same
 * state.
 */
#include "app/main/MainWindowProc.h"

#include "app/GameBase.h"
#include "app/input/MessagePump.h"
#include "app/main/MainWindow.h"
#include "app/main/QuitPath.h"
#include "app/main/ScreenModes.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"

#include <SDL2/SDL.h>

namespace {

// The game hears of activation only once it is whole.
CGameBase* ConstructedGame()
{
    return IsGameUnderConstruction() ? nullptr : GetCurrentGame();
}

void OnActivation(bool active)
{
    // Focus gained by a window still marked minimised counts as inactive.
    const bool activeNow = active && !GetMessagePump().GetState().m_Minimised;
    // The keyboard's clears and the cursor's release follow as the pump
    // dispatches the same event.
    if (CGameBase* game = ConstructedGame()) {
        game->OnActivate(activeNow);
        CGameBase::ResetRateMeters();
    }
}

void OnMoveOrSize(bool minimised)
{
    MainWindowInputState& state = GetMessagePump().GetState();
    // Stored before the game is looked up, so the flag stays right while there is no game to tell.
    state.m_Minimised = minimised;
    if (CGameBase* game = ConstructedGame())
        game->OnActivate(state.IsActiveNow());
}

void OnPaint()
{
    if (IsDirect3DDeviceReady() && !GetScreenFrame().IsFullScreen())
        GetScreenFrame().NotifyGameOfPaint(nullptr);
}

bool IsAltEnterUp(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode code = key.keysym.sym;
    return (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

void HandleWindowEvent(const SDL_WindowEvent& window)
{
    SDL_Window* main = static_cast<SDL_Window*>(GetMainSdlWindow());
    if (!main || window.windowID != SDL_GetWindowID(main))
        return;
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        OnActivation(window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Move and size events do not say whether the window is minimised, so SDL's flags are
        // asked.
        OnMoveOrSize((SDL_GetWindowFlags(main) & SDL_WINDOW_MINIMIZED) != 0);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        OnMoveOrSize(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        OnMoveOrSize(false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        OnPaint();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        RunQuitPath();
        break;
    default:
        break;
    }
}

}  // namespace

void HandleMainWindowEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
    case SDL_KEYUP:
        // Acting on the release toggles once per press: a held key repeats only its key-down.
        if (IsAltEnterUp(event.key) && IsDirect3DDeviceReady())
            ToggleScreenMode();
        break;
    case SDL_QUIT:
        RunQuitPath();
        break;
    default:
        break;
    }
}
