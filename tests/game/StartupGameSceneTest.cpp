// The start-up game over the data the build makes: what its set-up leaves
// behind (the title shown, the windows under the "Drova" theme with "Big
// White", the looping "MouseCursor"), the title kept on the screen as the
// splash player showed it with the toolkit's windows and the drawn cursor
// over it, and Escape asking the main window to close.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <memory>

#include "app/GameBase.h"
#include "app/SplashPlayer.h"
#include "app/main/GameObjectFactory.h"
#include "foundation/math/Color.h"
#include "foundation/system/FatalDataError.h"
#include "game/BuiltDataScene.h"
#include "game/StartupGame.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/dialogs/SoundOptions.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

namespace game_test {
namespace {

int g_CloseRequests = 0;
void CountCloseRequest() { ++g_CloseRequests; }

bool SameWithinTwoLevels(uint32_t a, uint32_t b)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int difference = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (std::abs(difference) > 2)
            return false;
    }
    return true;
}

class StartupGameScene : public BuiltDataScene {
protected:
    void TearDown() override
    {
        SetCloseMainWindowHook(nullptr);
        BuiltDataScene::TearDown();
    }
    // Built through StartGame's factory, as the launcher builds it; null
    // when the factory made no start-up game.
    CStartupGame* BuildThroughTheFactory()
    {
        CGameBase* built = nullptr;
        WithRunningClock([&built] { built = BuildGameObject(); });
        m_pGame.reset(dynamic_cast<CStartupGame*>(built));
        if (!m_pGame)
            delete built;
        return m_pGame.get();
    }
};

TEST_F(StartupGameScene, SetUpShowsTheTitleAndThemesTheWindows)
{
    ASSERT_NE(BuildThroughTheFactory(), nullptr);
    CStartupGame& game = *Game();
    ASSERT_TRUE(game.IsSetUpDone());
    EXPECT_EQ(GetCurrentGame(), &game);
    // The engine start-up asked for the company logo first.
    ASSERT_EQ(m_Services.m_Splashes.size(), 1u);
    EXPECT_EQ(m_Services.m_Splashes[0].frame, "CompanyLogo");

    // The title: "Splash" with its overlay layer, drawn into the player's copy.
    ASSERT_NE(game.GetTitlePlayer(), nullptr);
    CFrame* shown = game.GetTitlePlayer()->GetShownFrame();
    ASSERT_NE(shown, nullptr);
    CFrame* library = LibraryFrame("Splash");
    ASSERT_NE(shown, library);
    ASSERT_EQ(shown->GetWidth(), 800u);
    ASSERT_EQ(shown->GetHeight(), 600u);
    uint32_t layerPixels = 0;
    for (int32_t y = 0; y < 600; ++y) {
        for (int32_t x = 0; x < 800; ++x) {
            CColor mine, theirs;
            shown->GetPixelColor(x, y, mine);
            library->GetPixelColor(x, y, theirs);
            layerPixels += mine.GetRed() != theirs.GetRed() || mine.GetGreen() != theirs.GetGreen()
                || mine.GetBlue() != theirs.GetBlue();
        }
    }
    EXPECT_GT(layerPixels, 100u) << "the overlay layer is drawn into the copy";

    CScreenWindow* root = game.GetRootWindow();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTheme(), DrovaTheme());
    EXPECT_EQ(game.GetWindowTheme(), DrovaTheme());
    EXPECT_EQ(GetDefaultSkinTheme(), DrovaTheme());
    EXPECT_EQ(GetDefaultFont(), BigWhite());
    EXPECT_EQ(game.GetDebugFont(), BigWhite());
    EXPECT_EQ(GetToolkitState().m_pIconFrames, &GetFrameList());

    CMouseState* mouse = GetMouseState();
    EXPECT_EQ(mouse->GetCursorSequence(), GetSequenceByName(GetSequenceList(), "MouseCursor"));
    EXPECT_TRUE(mouse->IsCursorVisible());
    // Looping: the animation comes back to its start instead of stopping.
    ASSERT_GE(mouse->GetCursorSequence()->GetFrameCount(), 2u);
    const float frames = float(mouse->GetCursorSequence()->GetFrameCount());
    mouse->AdvanceCursorAnimation(frames / mouse->GetCursorSequence()->GetFramesPerSecond() + 0.01f);
    EXPECT_LT(mouse->GetCursorAnimationPosition(), frames - 1.0f);
}

// Pointer outside the window: the screen is the title picture alone, the
// same picture the splash player showed (the golden of the title).
TEST_F(StartupGameScene, KeepsTheTitleOnTheScreenAsTheSplashPlayerShowedIt)
{
    CStartupGame& game = StartTheGame();
    const golden::Picture title = SplashOnScreen(*game.GetTitlePlayer());
    GetMouseState()->UseSystemCursor();
    RunGameFrame();
    RunGameFrame();
    const golden::Picture screen = PresentedPicture();
    ASSERT_EQ(screen.width, 800);
    ASSERT_EQ(screen.height, 600);
    size_t different = 0;
    for (size_t i = 0; i < screen.pixels.size(); ++i)
        different += SameWithinTwoLevels(screen.pixels[i], title.pixels[i]) ? 0 : 1;
    EXPECT_EQ(different, 0u);
    EXPECT_TRUE(golden::MatchesGolden(screen, "data/data_splash", "game"));
}

// A window and the drawn cursor over the title; the rest of the screen
// stays the title picture.
TEST_F(StartupGameScene, DrawsTheWindowsAndTheCursorOverTheTitle)
{
    CStartupGame& game = StartTheGame();
    const golden::Picture title = SplashOnScreen(*game.GetTitlePlayer());
    auto* window = new CSoundOptions(game.GetRootWindow());
    game.AddWindow(window, false);
    MoveTo(700, 500);
    RunGameFrame();
    RunGameFrame();
    const golden::Picture screen = PresentedPicture();
    ASSERT_EQ(screen.pixels.size(), title.pixels.size());
    const CRect& box = window->GetScreenRect();
    ASSERT_GT(box.right - box.left, 50);
    // The frame window's shadow falls a few pixels beyond its rectangle.
    constexpr int kShadow = 8;
    CRect cursor;
    ASSERT_TRUE(GetMouseState()->GetCursorRect(cursor));
    // The arrow's tip is its hot spot: the cursor starts at the pointer.
    EXPECT_EQ(cursor.left, 700);
    EXPECT_EQ(cursor.top, 500);

    size_t changedInWindow = 0, changedUnderCursor = 0, changedElsewhere = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const size_t i = size_t(y) * 800 + size_t(x);
            const bool changed = !SameWithinTwoLevels(screen.pixels[i], title.pixels[i]);
            if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                changedInWindow += changed;
            else if (x >= box.left - kShadow && x < box.right + kShadow && y >= box.top - kShadow
                && y < box.bottom + kShadow)
                continue;
            else if (x >= cursor.left && x < cursor.right && y >= cursor.top && y < cursor.bottom)
                changedUnderCursor += changed;
            else
                changedElsewhere += changed;
        }
    }
    EXPECT_GT(changedInWindow, size_t((box.right - box.left) * (box.bottom - box.top) / 2));
    EXPECT_GT(changedUnderCursor, 10u);
    EXPECT_EQ(changedElsewhere, 0u);
}

TEST_F(StartupGameScene, EscapeAsksTheMainWindowToClose)
{
    StartTheGame();
    g_CloseRequests = 0;
    SetCloseMainWindowHook(&CountCloseRequest);
    KeyDown(SDL_SCANCODE_A);
    RunGameFrame();
    KeyUp(SDL_SCANCODE_A);
    RunGameFrame();
    EXPECT_EQ(g_CloseRequests, 0);

    KeyDown(SDL_SCANCODE_ESCAPE);
    RunGameFrame();
    KeyUp(SDL_SCANCODE_ESCAPE);
    RunGameFrame();
    EXPECT_EQ(g_CloseRequests, 1);
}

} // namespace
} // namespace game_test
