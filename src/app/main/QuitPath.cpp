#include "app/main/QuitPath.h"

#include "app/GameBase.h"
#include "platform/ProcessExit.h"
#include "sound/SoundDevice.h"

namespace {

bool g_constructing = false;
bool g_quitPending = false;

}  // namespace

void DeleteRunningGame()
{
    CGameBase* game = GetCurrentGame();
    if (game && !g_constructing)
        delete game;
    SetCurrentGame(nullptr);
}

void RunQuitPath()
{
    if (g_constructing) {
        g_quitPending = true;
        return;
    }
    GetSoundDevice().StopAllSounds();
    DeleteRunningGame();
    platform::ExitProcess(0);
}

void BeginGameConstruction()
{
    g_constructing = true;
    g_quitPending = false;
}

void EndGameConstruction()
{
    g_constructing = false;
    if (g_quitPending) {
        g_quitPending = false;
        RunQuitPath();
    }
}

bool IsGameUnderConstruction()
{
    return g_constructing;
}
