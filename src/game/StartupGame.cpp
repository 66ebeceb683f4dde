#include "game/StartupGame.h"

#include "app/SplashPlayer.h"
#include "app/main/GameObjectFactory.h"
#include "foundation/math/Color.h"
#include "graphics/frames/screen/ScreenFrame.h"

CStartupGame::CStartupGame(CSplashPlayer* splash)
    : CGameBase(kMinimumStep, kFixedStep, kMaximumStep, splash, nullptr, nullptr)
{
}

CStartupGame::~CStartupGame() = default;

void CStartupGame::Update(float seconds) { CGameBase::Update(seconds); }

bool CStartupGame::Draw()
{
    // The screen keeps no picture of its own: a black fill is its clear.
    GetScreenFrame().FillWithColor(CColor(0, 0, 0, 255));
    DrawRootWindow();
    return CGameBase::Draw();
}

CGameBase* CreateGameObject()
{
    // The player lives only while the game is built. The company logo is
    // faded out before the loop starts, and the fade-in is asked for at once:
    // left alone, the screen would hold black for its 5 s before the game's
    // own picture came back.
    CSplashPlayer splash;
    CGameBase* game = new CStartupGame(&splash);
    splash.WaitAndFadeOut();
    GetScreenFrame().FadeIn(0.25f, 0);
    return game;
}

namespace {
// The framework sits below the game and cannot name this function: it is
// handed over as the process starts.
const bool g_registered = (RegisterGameObjectFactory(&CreateGameObject), true);
} // namespace
