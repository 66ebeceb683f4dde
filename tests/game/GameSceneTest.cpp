// The game object over the data the build makes, as StartGame builds it:
// what its set-up leaves behind (both splashes and the loading screen shown,
// menu mode with the start-up track, the windows under the "Drova" theme with
// "Big White", the looping "DirCursor", the world's objects and every level
// of the data in the level list), its picture during play (the fill colour
// with the toolkit's windows and the drawn cursor over it), Escape during
// play asking for the config menu, and a new game played through the data's
// first level into the second.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "app/GameBase.h"
#include "app/SplashPlayer.h"
#include "foundation/math/Color.h"
#include "foundation/system/FatalDataError.h"
#include "game/BuiltDataScene.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/LoadingFeedback.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/RadarFrame.h"
#include "game/sprites/WorldBounds.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

namespace game_test {
namespace {

constexpr float kTick = 1.0f / 30.0f;

int g_CloseRequests = 0;
void CountCloseRequest() { ++g_CloseRequests; }

class GameScene : public BuiltDataScene {
protected:
    void TearDown() override
    {
        SetCloseMainWindowHook(nullptr);
        BuiltDataScene::TearDown();
    }
};

TEST_F(GameScene, TheFactoryBuildsTheGameAndItsSetUpLeavesItReadyInMenuMode)
{
    const uint32_t loadingRunBefore = GetLoadingFeedback().GetLastRunTick();
    ASSERT_NE(BuildThroughTheFactory(), nullptr);
    CDrovaGame& game = *Game();
    ASSERT_TRUE(game.IsSetUpDone());
    EXPECT_EQ(GetCurrentGame(), &game);
    EXPECT_EQ(GetDrovaGame(), &game);
    // The engine start-up asked for the company logo; the loading screen ran.
    ASSERT_EQ(m_Services.m_Splashes.size(), 1u);
    EXPECT_EQ(m_Services.m_Splashes[0].frame, "CompanyLogo");
    EXPECT_GT(GetLoadingFeedback().GetLastRunTick(), loadingRunBefore);
    EXPECT_GT(GetLoadingFeedback().GetShownFrame(), 0u);

    EXPECT_TRUE(game.IsMenuMode());
    ASSERT_FALSE(m_Services.m_MusicAsked.empty());
    EXPECT_EQ(m_Services.m_MusicAsked.back(), "Mystery.wav");
    CScreenWindow* root = game.GetRootWindow();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTheme(), DrovaTheme());
    EXPECT_EQ(GetDefaultSkinTheme(), DrovaTheme());
    EXPECT_EQ(GetDefaultFont(), BigWhite());
    EXPECT_EQ(game.GetDebugFont(), BigWhite());
    EXPECT_EQ(GetToolkitState().m_pIconFrames, &GetFrameList());

    CMouseState* mouse = GetMouseState();
    EXPECT_EQ(mouse->GetCursorSequence(), GetSequenceByName(GetSequenceList(), "DirCursor"));
    EXPECT_TRUE(mouse->IsCursorVisible());
    // Looping: the animation comes back to its start instead of stopping.
    if (mouse->GetCursorSequence()->GetFrameCount() >= 2) {
        const float frames = float(mouse->GetCursorSequence()->GetFrameCount());
        mouse->AdvanceCursorAnimation(frames / mouse->GetCursorSequence()->GetFramesPerSecond() + 0.01f);
        EXPECT_LT(mouse->GetCursorAnimationPosition(), frames - 1.0f);
    }

    // The world: the playfield over the screen, the ship, both gates, the
    // radar, every level of the data by its number.
    ASSERT_NE(game.GetPlayfield(), nullptr);
    EXPECT_EQ(GetWorldBounds().right, CDrovaGame::kWorldWidth);
    EXPECT_EQ(GetWorldBounds().bottom, CDrovaGame::kWorldHeight);
    EXPECT_NE(game.GetPlayerShip(), nullptr);
    EXPECT_NE(game.GetExitJumpGate(), nullptr);
    EXPECT_NE(game.GetEntryGate(), nullptr);
    EXPECT_NE(game.GetRadar(), nullptr);
    for (uint32_t level = 1; level <= CDrovaGame::kLastLevel; ++level)
        EXPECT_NE(game.GetListedLevel(level), nullptr) << level;
    EXPECT_EQ(game.GetFillColour().GetPixel32(), CColor(0, 0, 0, 255).GetPixel32());
}

// The title "Splash" goes up through the game's splash player once the
// world's first pictures are in (its layer and look: DataGoldenTest), the
// rest loads behind it, and it fades out before the menus.
TEST_F(GameScene, TheTitleSplashShowsWhileTheRestLoads)
{
    StartTheGame();
    ASSERT_NE(TitlePlayer(), nullptr);
    EXPECT_GT(TitlePlayer()->GetShownAt(), 0u);
    const CRect& title = TitlePlayer()->GetDestinationRect();
    EXPECT_EQ(title.right - title.left, 800);
    EXPECT_EQ(title.bottom - title.top, 600);
    EXPECT_EQ(TitlePlayer()->GetShownFrame(), nullptr) << "faded out";
}

// Escape during play asks for the config menu; it closes nothing.
TEST_F(GameScene, EscapeDuringPlayAsksForTheConfigMenuAndClosesNothing)
{
    CDrovaGame& game = StartTheGame();
    int configMenus = 0;
    game.TestHooks().m_OpenConfigMenu = [&configMenus] { ++configMenus; };
    g_CloseRequests = 0;
    SetCloseMainWindowHook(&CountCloseRequest);
    PlayNewGame(1);
    RunGameFrame();
    KeyDown(SDL_SCANCODE_ESCAPE);
    RunGameFrame();
    KeyUp(SDL_SCANCODE_ESCAPE);
    RunGameFrame();
    EXPECT_EQ(configMenus, 1);
    EXPECT_EQ(g_CloseRequests, 0);
}

// The whole game over the data: level 1 as the data lays it out, the ship
// out of the entry gate, flown onto every crystal and into the exit gate;
// the tally, then level 2.
TEST_F(GameScene, ANewGamePlaysTheDatasFirstLevelIntoTheSecond)
{
    CDrovaGame& game = StartTheGame();
    PlayNewGame(1);
    const CLevelInfo& data = *game.GetListedLevel(1);
    EXPECT_STREQ(game.GetLevelInfo().m_LevelName, data.m_LevelName);
    EXPECT_EQ(game.GetSpriteList(SpriteListId::Ezt).GetCount(), data.m_EztCount);
    EXPECT_GT(game.GetSpriteList(SpriteListId::Backdrop).GetCount(), 250u);
    const uint32_t debris = game.GetSpriteList(SpriteListId::Debris).GetCount();
    EXPECT_GE(debris, data.m_MinDebris);
    EXPECT_LE(debris, data.m_MaxDebris);
    CPlayerShip& ship = *game.GetPlayerShip();
    // A minute of game time at most; the ship goes where the level needs it.
    uint32_t updates = 0;
    for (; updates < 1800 && game.GetLevelNumber() == 1; ++updates) {
        if (ship.IsAlive() && !ship.IsInGate()) {
            CGameSprite* crystal = game.GetSpriteList(SpriteListId::Ezt).GetHead();
            CExitGate& gate = *game.GetExitJumpGate();
            if (crystal)
                ship.SetPositionFrom(crystal->GetPositionValue());
            else if (game.IsExitGateOpen())
                ship.SetPositionFrom(gate.GetPositionValue());
            ship.m_Velocity = CFPoint {};
        }
        if (updates % 30 == 0)
            RunGameFrame(kTick);
        else
            game.Update(kTick);
    }
    EXPECT_EQ(game.GetLevelNumber(), 2u) << "after " << updates << " updates";
    // The scene's own statistics, saved as the level flow saves them.
    CStats saved;
    saved.Load(m_Settings.File(CStats::kFileName).c_str());
    ASSERT_NE(saved.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(saved.GetCurrentPlayer()->GetMaxStartLevel(), 2u);
    EXPECT_EQ(ship.GetEztDelivered(), data.m_EztCount);
    EXPECT_GT(ship.GetPoints(), 0);
    EXPECT_EQ(game.GetSpriteList(SpriteListId::Ezt).GetCount(), game.GetLevelInfo().m_EztCount);
}

} // namespace
} // namespace game_test
