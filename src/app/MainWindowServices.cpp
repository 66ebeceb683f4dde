/*
 * Connects the lower subsystems to the running game through one install call. The callbacks look
 * up the current game each time they run, so they can be installed before a game exists and stay
 * harmless after it is gone.
 */
#include "app/MainWindowServices.h"

#include "app/GameBase.h"
#include "app/input/MessagePump.h"
#include "app/main/ScreenModes.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/screen/ScreenFrame.h"

namespace {

// The paint of a windowed screen: the game redraws the whole screen.
void PaintRunningGame()
{
    CGameBase* game = GetCurrentGame();
    if (!game)
        return;
    CRect rect;
    GetScreenFrame().GetRect(rect);
    game->OnResize(rect);
}

bool RunningGameKeepsRunningWhileInactive()
{
    const CGameBase* game = GetCurrentGame();
    return game && game->KeepsRunningWhileInactive();
}

}  // namespace

void CMainWindowServices::FitMainWindowToScreenSize()
{
    FitMainWindowToBackBuffer();
}

void CMainWindowServices::PumpWindowsMessages()
{
    GetMessagePump().PumpWindowsMessages();
}

void InstallMainWindowServices()
{
    // Static because only its address is handed over, so it must outlive this call.
    static CMainWindowServices services;
    SetFrameworkServices(&services);
    SetScreenPaintHandler(PaintRunningGame);
    GetMessagePump().SetKeepRunningWhileInactiveQuery(RunningGameKeepsRunningWhileInactive);
}
