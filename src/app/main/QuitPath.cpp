#include "app/main/QuitPath.h"

#include "app/GameBase.h"
#include "platform/Clock.h"
#include "platform/ProcessExit.h"
#include "platform/input/QuitEvents.h"
#include "sound/SoundDevice.h"

namespace {

bool g_constructing = false;
bool g_quitPending = false;
// Pumping the desktop's events costs more than opening a small file.
constexpr uint32_t kPollIntervalMs = 20;
uint32_t g_lastPoll = 0;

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
    // A game still being built holds nothing of the player's, and deleting
    // half of it is unsafe: the process ends as it stands.
    if (g_constructing) {
        platform::AbandonProcess(0);
        g_quitPending = true;  // the exit hook of a test returned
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

void PollQuitDuringConstruction()
{
    if (!g_constructing)
        return;
    const uint32_t now = platform::GetTickCount32();
    if (!g_quitPending && now - g_lastPoll < kPollIntervalMs)
        return;
    g_lastPoll = now;
    if (g_quitPending || platform::IsQuitWaiting())
        platform::AbandonProcess(0);
}
