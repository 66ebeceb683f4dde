// The credits run's start from the menu and its end: by a key or a button
// after its first second, or once the ship has flown through the exit gate
// after the last credit.
#include "game/core/DrovaGame.h"
#include "game/frontend/CreditsRun.h"
#include "game/sprites/PlayerShip.h"
#include "game/world/VirtualFrame.h"
#include "ui/input/MouseState.h"

namespace {

// The run plays at Normal.
constexpr uint32_t kCreditsDifficulty = 2;
constexpr uint32_t kCreditsLevel = 0;

} // namespace

void CDrovaGame::StartCreditsRun()
{
    CCreditsRun& run = GetCreditsRun();
    SetAutopilot(true);
    LeaveMenuMode();
    SetDifficulty(kCreditsDifficulty);
    StartNewGame(kCreditsLevel);
    SetTitleTimer(0.0f);
    run.m_Groups.RemoveAllGroups();
    run.m_Groups.Load(CCreditsRun::kCreditsFileName);
    run.m_NextGroup = CCreditsRun::kNoGroup;
    run.m_CurrentGroup = CCreditsRun::kNoGroup;
    run.m_PreviousGroup = CCreditsRun::kNoGroup;
    // The autopilot shoots; a mace from an earlier game would only swing.
    if (CPlayerShip* ship = GetPlayerShip())
        ship->DeleteMace();
    if (CGameSprite* ship = GetShip())
        run.m_CameraPoint = run.m_CreditPoint = ship->GetPositionValue();
    if (CVirtualFrame* playfield = GetPlayfield())
        playfield->CenterOn(run.m_CameraPoint.x, run.m_CameraPoint.y);
    GetMouseState()->HideCursor();
    run.m_Timer = CCreditsRun::kIgnoreInputSeconds;
}

void CDrovaGame::EndCreditsRun()
{
    CCreditsRun& run = GetCreditsRun();
    if (!(run.m_Timer < 0.0f))
        return;
    run.m_Groups.RemoveAllGroups();
    ReturnToMenu();
    SetAutopilot(false);
    EndStep();
}
