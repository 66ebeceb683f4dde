// The main menu as a window over the built data, driven with pushed SDL
// events: its buttons with and without a player, Enter and Escape, the
// windows each button opens in its place, Quit, and the lights of the menu
// screen that close it and start the credits run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/math/Rect.h"
#include "foundation/system/FatalDataError.h"
#include "game/frontend/FrontEndScene.h"
#include "game/frontend/HelpMenu.h"
#include "game/frontend/LevelSelectMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MenuLights.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/PlayerEditDialog.h"
#include "game/frontend/PlayerListMenu.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/controls/Button.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ToolkitState.h"

namespace game_test {
namespace {

// Counts how often the hook installed by SetUp runs. It outlives each fixture object, so SetUp
// also sets it back to zero; otherwise one test's Quit would show up in the next test's count.
int g_CloseRequests = 0;

class MainMenu : public FrontEndScene {
protected:
    void SetUp() override
    {
        FrontEndScene::SetUp();
        // The lights come from GetMenuLights() and are not a member of this fixture, so a lit
        // light would carry over into the next test. They are put back here and again in TearDown.
        ResetMenuLights();
        g_CloseRequests = 0;
        SetCloseMainWindowHook([] { ++g_CloseRequests; });
    }
    void TearDown() override
    {
        // The counting hook comes out before the base scene is torn down, so closing the scene can
        // no longer reach it.
        SetCloseMainWindowHook(nullptr);
        FrontEndScene::TearDown();
        ResetMenuLights();
    }
    CMainMenu* OpenMainMenu() { return Open(new CMainMenu(Screen())); }
    // Walks the direct children in sibling order and keeps only those that are buttons. Comparing
    // the result with a whole list therefore checks order and count as well as the titles.
    static std::vector<std::string> ButtonTitles(CJWindow* window)
    {
        std::vector<std::string> titles;
        for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
            if (dynamic_cast<CJButton*>(child))
                titles.push_back(child->GetTitle().GetCString());
        return titles;
    }
};

TEST_F(MainMenu, WithoutAPlayerFourButtonsAndEnterStartsANewPlayer)
{
    // Turned on beforehand so that the check below proves that opening the menu turned it off, not
    // that it was off to begin with.
    SetFocusVisible(true);
    CMainMenu* menu = OpenMainMenu();
    EXPECT_EQ(GetOpenMainMenu(), menu);
    EXPECT_EQ(menu->GetTitle(), "Main Menu");
    EXPECT_FALSE(IsFocusVisible()) << "no focus mark until a key moves the focus";
    EXPECT_EQ(
        ButtonTitles(menu), (std::vector<std::string> { "Start Game", "Show Help", "Options", "Quit" }));
    EXPECT_EQ(menu->GetChangePlayerButton(), nullptr);
    EXPECT_EQ(menu->GetStartButton()->GetWidth(), menu->GetHelpButton()->GetWidth());
    EXPECT_EQ(menu->GetStartButton()->GetWidth(), menu->GetOptionsButton()->GetWidth());
    // Enter goes to the default button and Escape to the cancel button. With the latter null, the
    // Escape pressed below has nothing to trigger.
    EXPECT_EQ(menu->GetDefaultButton(), menu->GetStartButton());
    EXPECT_EQ(menu->GetCancelButton(), nullptr);

    // Escape does nothing here.
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_EQ(Front<CMainMenu>(), menu);
    EXPECT_EQ(g_CloseRequests, 0);

    PressKey(SDL_SCANCODE_RETURN);
    RunFrame();
    CPlayerEditDialog* dialog = Front<CPlayerEditDialog>("New Player");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Front<CMainMenu>(), nullptr) << "held behind the dialog";
    // The two lookups differ: Front gives null while another window is in front, but
    // GetOpenMainMenu still finds the menu waiting behind the dialog.
    EXPECT_EQ(GetOpenMainMenu(), menu);
    ClickOn(dialog->GetCancelButton());
    EXPECT_EQ(Front<CMainMenu>(), menu);
}

TEST_F(MainMenu, WithAPlayerFiveButtonsEachOpeningItsWindowInItsPlace)
{
    // Added before the menu opens, because the set of buttons depends on there being a player.
    AddPlayer("Ann", kDifficultyHard, 3, 2);
    CMainMenu* menu = OpenMainMenu();
    EXPECT_EQ(ButtonTitles(menu),
        (std::vector<std::string> { "Start Game", "Change Player", "Show Help", "Options", "Quit" }));
    EXPECT_EQ(menu->GetChangePlayerButton()->GetWidth(), menu->GetStartButton()->GetWidth());

    // One row for each button that opens a window: m_Front finds the window expected in front, and
    // m_Close dismisses it by its own button. The downcast in m_Close holds because the loop
    // passes it just what the same row's m_Front returned.
    struct Case {
        const char* m_Name;
        CJButton* m_pButton;
        std::function<CJWindow*()> m_Front;
        std::function<void(CJWindow*)> m_Close;
    };
    const Case cases[] = {
        { "Start Game", menu->GetStartButton(), [this] { return Front<CLevelSelectMenu>(); },
            [this](CJWindow* w) { ClickOn(static_cast<CLevelSelectMenu*>(w)->GetCancelButton()); } },
        { "Change Player", menu->GetChangePlayerButton(), [this] { return Front<CPlayerListMenu>(); },
            [this](CJWindow* w) { ClickOn(static_cast<CPlayerListMenu*>(w)->GetCancelButton()); } },
        { "Show Help", menu->GetHelpButton(), [this] { return Front<CHelpMenu>(); },
            [this](CJWindow* w) { ClickOn(static_cast<CHelpMenu*>(w)->GetDoneButton()); } },
        { "Options", menu->GetOptionsButton(), [this] { return Front<COptionsMenu>(); },
            [this](CJWindow* w) { ClickOn(static_cast<COptionsMenu*>(w)->GetBackButton()); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        ClickOn(c.m_pButton);
        CJWindow* window = c.m_Front();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Front<CMainMenu>(), nullptr);
        c.m_Close(window);
        RunFrame();
        EXPECT_EQ(c.m_Front(), nullptr);
        // Must stop the test on failure: the table's button pointers belong to this very menu, and
        // the next round clicks one of them.
        ASSERT_EQ(Front<CMainMenu>(), menu);
    }
    EXPECT_EQ(g_CloseRequests, 0);
}

TEST_F(MainMenu, QuitClosesTheMenuAndAsksTheMainWindowToClose)
{
    CMainMenu* menu = OpenMainMenu();
    ClickOn(menu->GetQuitButton());
    EXPECT_EQ(Front<CMainMenu>(), nullptr);
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(g_CloseRequests, 1);
    // Play's steering cursor is back.
    EXPECT_EQ(GetMouseState()->GetCursorSequence(), GetSequenceByName(GetSequenceList(), "DirCursor"));
}

TEST_F(MainMenu, SixLightsLitAndThePointerAwayCloseTheMenuAndStartTheCreditsRun)
{
    OpenMainMenu();
    // Any level but 0 will do; it makes the level 0 expected at the end a visible change.
    Game().SetLevelNumber(7);
    CSequence* lights = GetMenuLights().GetSequence();
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i) {
        CRect area;
        lights->GetFrame(i)->GetRect(area);
        Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i)
        EXPECT_TRUE(GetMenuLights().IsLit(i)) << i;
    // Exactly six sounds also show that no click hit two lights, which would have added a sound or
    // put a light out again.
    EXPECT_EQ(TakeSounds(),
        Sounds({ "GateLightsOn", "GateLightsOn", "GateLightsOn", "GateLightsOn", "GateLightsOn",
            "GateLightsOn" }));
    ASSERT_NE(Front<CMainMenu>(), nullptr) << "the pointer is still near the centre";
    EXPECT_FALSE(Game().IsAutopilot());
    // 390 pixels right and 290 down from the centre at (400, 300), so about 486 pixels away and
    // well outside the glow radius.
    MoveTo(790, 590);
    RunFrame();
    EXPECT_EQ(Front<CMainMenu>(), nullptr);
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    // The credits run: level 0 under the autopilot, out of menu mode.
    EXPECT_TRUE(Game().IsAutopilot());
    EXPECT_EQ(Game().GetLevelNumber(), 0u);
    EXPECT_FALSE(Game().IsMenuMode());
    for (uint32_t i = 0; i < CMenuLights::kLightCount; ++i)
        EXPECT_FALSE(GetMenuLights().IsLit(i)) << i;
}

} // namespace
} // namespace game_test
