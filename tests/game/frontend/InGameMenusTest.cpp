// The config menu (Escape) and the pause menu (lost focus) over the built
// data with the player's ship: Resume stays dead while the thrust control
// is held from play and works once it was seen released; the config menu
// opens the help window and the options menu in its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "app/input/MessagePump.h"
#include "game/audio/AudioList.h"
#include "game/frontend/ConfigMenu.h"
#include "game/frontend/FrontEndScene.h"
#include "game/frontend/HelpMenu.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/PauseMenu.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipSequences.h"
#include "ui/controls/Button.h"

namespace game_test {
namespace {

class InGameMenus : public FrontEndScene {
protected:
    void SetUp() override
    {
        FrontEndScene::SetUp();
        GetAudioList().Initialise("Audio", "Resources", 0);
        Game().SetShip(new CPlayerShip(LookUpShipSequences()));
    }
    void TearDown() override
    {
        Game().SetShip(nullptr);
        GetAudioList().RemoveAll();
        FrontEndScene::TearDown();
    }
    CPlayerControls& Controls() { return *Game().GetPlayerShip()->GetControls(); }
    // The game polls the controls while a window is open; here before each
    // of the scene's frames.
    void Poll()
    {
        GetMessagePump().PumpWindowsMessages();
        Controls().Poll(false, false);
    }
    void HoldThrust()
    {
        KeyDown(SDL_SCANCODE_SPACE);
        Poll();
        ASSERT_TRUE(Controls().IsPressed(1));
    }
    void ReleaseThrust()
    {
        KeyUp(SDL_SCANCODE_SPACE);
        Poll();
        ASSERT_FALSE(Controls().IsPressed(1));
    }
};

TEST_F(InGameMenus, TheConfigMenuIgnoresResumeUntilTheThrustControlWasReleased)
{
    HoldThrust();
    auto* menu = Open(new CConfigMenu(Screen()));
    EXPECT_EQ(GetOpenConfigMenu(), menu);
    EXPECT_EQ(menu->GetTitle(), "Config Menu");
    EXPECT_EQ(menu->GetDefaultButton(), menu->GetResumeButton());
    EXPECT_EQ(menu->GetCancelButton(), menu->GetResumeButton());
    EXPECT_TRUE(menu->GetResumeButton()->HasFocus());
    EXPECT_FALSE(menu->IsReady());
    Poll();
    PressKey(SDL_SCANCODE_RETURN);
    Poll();
    ClickOn(menu->GetResumeButton());
    Poll();
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(Front<CConfigMenu>(), menu);
    EXPECT_FALSE(menu->IsReady());

    // Released once: ready for good, even with the key held again.
    ReleaseThrust();
    RunFrame();
    EXPECT_TRUE(menu->IsReady());
    HoldThrust();
    RunFrame();
    EXPECT_TRUE(menu->IsReady());
    PressKey(SDL_SCANCODE_RETURN);
    RunFrame();
    EXPECT_EQ(Front<CConfigMenu>(), nullptr);
    EXPECT_EQ(GetOpenConfigMenu(), nullptr);
}

TEST_F(InGameMenus, ThePauseMenuIgnoresResumeUntilTheThrustControlWasReleased)
{
    HoldThrust();
    auto* menu = Open(new CPauseMenu(Screen()));
    EXPECT_EQ(GetOpenPauseMenu(), menu);
    EXPECT_EQ(menu->GetTitle(), "Paused");
    EXPECT_EQ(menu->GetResumeButton()->GetTitle(), "Resume");
    EXPECT_TRUE(menu->GetResumeButton()->HasFocus());
    Poll();
    PressKey(SDL_SCANCODE_RETURN);
    Poll();
    ClickOn(menu->GetResumeButton());
    RunFrame();
    EXPECT_EQ(Front<CPauseMenu>(), menu);

    ReleaseThrust();
    RunFrame();
    ClickOn(menu->GetResumeButton());
    RunFrame();
    EXPECT_EQ(Front<CPauseMenu>(), nullptr);
    EXPECT_EQ(GetOpenPauseMenu(), nullptr);
}

TEST_F(InGameMenus, WithoutTheThrustHeldResumeWorksAtOnce)
{
    auto* menu = Open(new CPauseMenu(Screen()));
    EXPECT_TRUE(menu->IsReady());
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(Front<CPauseMenu>(), nullptr);
}

TEST_F(InGameMenus, TheConfigMenuOpensHelpAndOptionsInItsPlace)
{
    auto* menu = Open(new CConfigMenu(Screen()));
    EXPECT_EQ(menu->GetHelpButton()->GetTitle(), "Help");
    EXPECT_EQ(menu->GetOptionsButton()->GetTitle(), "Options");
    EXPECT_EQ(menu->GetQuitButton()->GetTitle(), "Quit");
    EXPECT_EQ(menu->GetHelpButton()->GetWidth(), menu->GetQuitButton()->GetWidth());
    EXPECT_EQ(menu->GetOptionsButton()->GetWidth(), menu->GetQuitButton()->GetWidth());
    EXPECT_GE(menu->GetOptionsButton()->GetWidth(), menu->GetWidth() - 2 * menu->GetMargin());

    ClickOn(menu->GetHelpButton());
    CHelpMenu* help = Front<CHelpMenu>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(Front<CConfigMenu>(), nullptr);
    ClickOn(help->GetDoneButton());
    ASSERT_EQ(Front<CConfigMenu>(), menu);

    ClickOn(menu->GetOptionsButton());
    COptionsMenu* options = Front<COptionsMenu>();
    ASSERT_NE(options, nullptr);
    ClickOn(options->GetBackButton());
    EXPECT_EQ(Front<CConfigMenu>(), menu);
}

// Its buttons are narrower than "Config Menu": the title's glyphs keep a
// margin's width off the window's borders on both sides. They are what
// changes in the title strip when the title becomes a blank.
TEST_F(InGameMenus, TheConfigMenusTitleStandsInsideItsBorders)
{
    auto* menu = Open(new CConfigMenu(Screen()));
    MoveTo(799, 599);
    RunFrame();
    const golden::Picture titled = Picture();
    const CRect rect = menu->GetScreenRect();
    const int32_t strip = menu->GetClientTop();
    menu->SetTitleText(" ");
    RunFrame();
    const golden::Picture untitled = Picture();
    int32_t first = INT32_MAX, last = INT32_MIN;
    for (int32_t y = rect.top; y < rect.top + strip; ++y)
        for (int32_t x = std::max(rect.left - 20, 0); x < std::min(rect.right + 20, 800); ++x)
            if (titled.pixels[size_t(y) * 800 + size_t(x)] != untitled.pixels[size_t(y) * 800 + size_t(x)]) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    ASSERT_LE(first, last) << "the title changed nothing";
    EXPECT_GE(first, rect.left + menu->GetMargin());
    EXPECT_LT(last, rect.right - menu->GetMargin());
}

} // namespace
} // namespace game_test
