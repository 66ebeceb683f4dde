#include "game/StartupGame.h"

#include "app/SplashPlayer.h"
#include "app/main/GameObjectFactory.h"
#include "foundation/system/FatalDataError.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

CStartupGame::CStartupGame(std::unique_ptr<CSplashPlayer> title)
    : CGameBase(kMinimumStep, kFixedStep, kMaximumStep, title.get(), nullptr, nullptr)
    , m_pTitle(std::move(title))
{
}

CStartupGame::~CStartupGame()
{
    // The theme goes with the libraries the game base disposes of.
    if (m_pTheme && GetDefaultSkinTheme() == m_pTheme)
        SetDefaultSkinTheme(nullptr);
}

void CStartupGame::Update(float seconds)
{
    CountUpdateForRateMeters();
    GetMouseState()->AdvanceCursorAnimation(seconds);
    // The window's close request runs the quit path from the next pump,
    // outside this update: the quit path deletes the game.
    if (GetKeyboardState()->WasKeyPressedWithModifiers(kKeyEscape))
        CloseMainWindow();
    CGameBase::Update(seconds);
}

bool CStartupGame::Draw()
{
    CountDrawForRateMeter();
    CScreenFrame& screen = GetScreenFrame();
    // The title picture is drawn exactly as the splash player showed it:
    // the screen cleared, the picture centred with the "Normal" blit.
    if (m_pTitle)
        m_pTitle->DrawSplash(&screen);
    else
        screen.Clear();
    CScreenWindow* root = GetRootWindow();
    if (root && root->HasChildren())
        DrawRootWindow();
    // Outside the window (or while inactive) the desktop's arrow shows
    // instead; drawing ours too would leave it stuck at the edge.
    CMouseState* mouse = GetMouseState();
    if (!mouse->IsSystemCursorMode())
        mouse->DrawCursor(&screen);
    return CGameBase::Draw();
}

CGameBase* CreateGameObject()
{
    // The player outlives the start-up: the game keeps drawing the title
    // picture it made (with the overlay layer drawn into its own copy).
    auto* game = new CStartupGame(std::make_unique<CSplashPlayer>());
    game->Initialise(game->GetTitlePlayer());
    return game;
}

namespace {
// The framework sits below the game and cannot name this function: it is
// handed over as the process starts.
const bool g_registered = (RegisterGameObjectFactory(&CreateGameObject), true);
} // namespace
