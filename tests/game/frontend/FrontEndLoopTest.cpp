// The game's front end as the main loop runs it over the built data: menu
// mode keeps a main menu open on the game's root window and builds it again
// after it was left alone for 30 s; Escape during play opens the config
// menu, whose Quit ends the game with the main menu back on the next pass;
// the lost focus opens the pause menu; the lights' switch sounds reach
// their files through the game's sound handler; the menu screen's golden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "game/frontend/ConfigMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MenuLights.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/RunningGameScene.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/controls/Button.h"
#include "ui/input/MouseState.h"
#include "ui/windows/WindowWeakPointer.h"

namespace game_test {
namespace {

class FrontEndLoop : public RunningGameScene {
protected:
    void SetUp() override
    {
        RunningGameScene::SetUp();
        ResetMenuLights();
    }
    void TearDown() override
    {
        RunningGameScene::TearDown();
        ResetMenuLights();
    }
    // The front end with its main menu up.
    CMainMenu* EnterMenuMode()
    {
        Game().ReturnToMenu();
        RunGameFrame();
        return GetOpenMainMenu();
    }
    // Game updates of a second each, with what was pushed pumped first.
    void RunSeconds(uint32_t seconds)
    {
        for (uint32_t i = 0; i < seconds; ++i) {
            GetMessagePump().PumpWindowsMessages();
            Game().Update(1.0f);
        }
    }
    static CPoint CentreOfLight(uint32_t light)
    {
        CRect area;
        GetMenuLights().GetSequence()->GetFrame(light)->GetRect(area);
        return { (area.left + area.right) / 2, (area.top + area.bottom) / 2 };
    }
};

TEST_F(FrontEndLoop, MenuModeOpensTheMainMenuInFrontOfTheGameWithTheMenuPointer)
{
    GetMouseState()->HideCursor();
    CMainMenu* menu = EnterMenuMode();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetParent(), Game().GetRootWindow());
    EXPECT_EQ(FrontInGame<CMainMenu>(), menu);
    EXPECT_TRUE(Game().IsMenuOpen());
    const CRect& rect = menu->GetRect();
    EXPECT_LE(std::abs((rect.left + rect.right) - 800), 1);
    EXPECT_LE(std::abs((rect.top + rect.bottom) - 600), 1);
    EXPECT_TRUE(GetMouseState()->IsCursorVisible());
    EXPECT_EQ(GetMouseState()->GetCursorSequence(), GetSequenceByName(GetSequenceList(), "MouseCursor"));
    // The same menu stays up pass after pass.
    RunGameFrames(5);
    EXPECT_EQ(GetOpenMainMenu(), menu);
}

TEST_F(FrontEndLoop, TheMainMenuLeftAloneForThirtySecondsClosesAndIsBuiltAgain)
{
    CWeakWindowPointer<CMainMenu> first;
    first = EnterMenuMode();
    ASSERT_NE(first.Get(), nullptr);

    // Behind the options menu the idle time does not count.
    ClickInGame(first->GetOptionsButton());
    COptionsMenu* options = FrontInGame<COptionsMenu>();
    ASSERT_NE(options, nullptr);
    RunSeconds(40);
    EXPECT_EQ(Game().GetIdleTimer(), 0.0f);
    ClickInGame(options->GetBackButton());
    ASSERT_EQ(FrontInGame<CMainMenu>(), first.Get());

    // A held button sets the time back.
    RunSeconds(29);
    EXPECT_EQ(Game().GetIdleTimer(), 29.0f);
    MoveTo(5, 5);
    PressButton();
    RunSeconds(1);
    EXPECT_EQ(Game().GetIdleTimer(), 0.0f);
    ReleaseButton();

    RunSeconds(29);
    EXPECT_EQ(first.Get(), GetOpenMainMenu());
    RunSeconds(1);
    EXPECT_EQ(first.Get(), nullptr) << "closed after 30 s alone";
    EXPECT_EQ(GetOpenMainMenu(), nullptr);
    EXPECT_FALSE(Game().IsMenuOpen());
    RunGameFrame();
    CMainMenu* second = GetOpenMainMenu();
    ASSERT_NE(second, nullptr) << "built again on the next pass";
    EXPECT_EQ(FrontInGame<CMainMenu>(), second);
    EXPECT_EQ(Game().GetIdleTimer(), 0.0f);
}

TEST_F(FrontEndLoop, EscapeDuringPlayOpensTheConfigMenuWhoseQuitEndsTheGame)
{
    StartPlaying();
    RunGameFrames(2);
    ASSERT_FALSE(Game().IsMenuMode());
    TapKey(SDL_SCANCODE_ESCAPE);
    CConfigMenu* config = GetOpenConfigMenu();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(FrontInGame<CConfigMenu>(), config);
    EXPECT_EQ(config->GetParent(), Game().GetRootWindow());
    // The game stands still behind it.
    const uint32_t updates = Game().GetUpdateCount();
    const float clock = Game().GetLevelTime();
    RunGameFrames(3);
    EXPECT_EQ(Game().GetLevelTime(), clock);
    EXPECT_EQ(Game().GetUpdateCount(), updates + 3);

    ClickInGame(config->GetQuitButton());
    EXPECT_EQ(GetOpenConfigMenu(), nullptr);
    EXPECT_TRUE(Game().IsMenuMode());
    // The pass that ended the game opened the menu already, or the next one
    // does.
    RunGameFrame();
    ASSERT_NE(GetOpenMainMenu(), nullptr);
    EXPECT_EQ(FrontInGame<CMainMenu>(), GetOpenMainMenu());
}

TEST_F(FrontEndLoop, LosingTheFocusDuringPlayOpensPausedButNotInTheMenus)
{
    EnterMenuMode();
    Game().OnActivate(false);
    EXPECT_EQ(GetOpenPauseMenu(), nullptr);
    Game().OnActivate(true);

    ASSERT_NE(GetOpenMainMenu(), nullptr);
    Game().GetRootWindow()->CloseAllChildren();
    StartPlaying();
    RunGameFrames(2);
    Game().OnActivate(false);
    CPauseMenu* pause = GetOpenPauseMenu();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->GetTitle(), "Paused");
    EXPECT_EQ(pause->GetParent(), Game().GetRootWindow());
    Game().OnActivate(true);
    RunGameFrame();
    ClickInGame(pause->GetResumeButton());
    EXPECT_EQ(GetOpenPauseMenu(), nullptr);
}

// The Pause control (the Pause key) opens the menu a lost focus opens, once
// however long it is held or pressed again; in the menus it opens nothing.
TEST_F(FrontEndLoop, ThePauseKeyDuringPlayOpensPausedOnceButNotInTheMenus)
{
    const auto pauseMenus = [this] {
        int count = 0;
        for (CJWindow* w = Game().GetRootWindow()->GetFirstChild(); w; w = w->GetNextSibling())
            count += dynamic_cast<CPauseMenu*>(w) && !w->IsClosed();
        return count;
    };
    EnterMenuMode();
    TapKey(SDL_SCANCODE_PAUSE);
    EXPECT_EQ(GetOpenPauseMenu(), nullptr);
    EXPECT_EQ(pauseMenus(), 0);

    ASSERT_NE(GetOpenMainMenu(), nullptr);
    Game().GetRootWindow()->CloseAllChildren();
    StartPlaying();
    RunGameFrames(2);
    ASSERT_EQ(GetOpenPauseMenu(), nullptr);
    KeyDown(SDL_SCANCODE_PAUSE);
    RunGameFrames(12);
    CPauseMenu* pause = GetOpenPauseMenu();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->GetTitle(), "Paused");
    EXPECT_EQ(pause->GetParent(), Game().GetRootWindow());
    KeyUp(SDL_SCANCODE_PAUSE);
    RunGameFrame();
    TapKey(SDL_SCANCODE_PAUSE);
    EXPECT_EQ(GetOpenPauseMenu(), pause);
    EXPECT_EQ(pauseMenus(), 1);
    ClickInGame(pause->GetResumeButton());
    EXPECT_EQ(GetOpenPauseMenu(), nullptr);
    EXPECT_EQ(pauseMenus(), 0);

    // During the tally, as with a lost focus: it ends at once, then the menu.
    const uint32_t level = Game().GetLevelNumber();
    Game().BeginTally();
    TapKey(SDL_SCANCODE_PAUSE);
    ASSERT_NE(GetOpenPauseMenu(), nullptr);
    EXPECT_EQ(Game().GetLevelNumber(), level + 1) << "the tally ended at once";
    EXPECT_EQ(pauseMenus(), 1);
}

// The lights name their sounds without a file type; the game's sound
// handler finds the data's wave files by trying ".wav".
class SoundNames : public PresentingServices {
public:
    bool PlaySound(const char* name) override
    {
        const bool played = CGameBaseServices::PlaySound(name);
        m_Asked.push_back(std::string(name) + (played ? " played" : " missing"));
        return played;
    }
    std::vector<std::string> m_Asked;
};

TEST_F(FrontEndLoop, TheLightsSwitchSoundsReachTheirWaveFiles)
{
    EnterMenuMode();
    SoundNames sounds;
    sounds.m_Clock = m_Services.m_Clock;
    SetGameBaseServices(&sounds);
    const CPoint at = CentreOfLight(1);
    ClickInGame(at.x, at.y);
    ClickInGame(at.x, at.y);
    SetGameBaseServices(&m_Services);
    m_Services.m_Clock = sounds.m_Clock;
    EXPECT_EQ(TakeSounds(), Sounds({ "GateLightsOn", "GateLightsOff" }));
    EXPECT_EQ(sounds.m_Asked,
        (std::vector<std::string> { "GateLightsOn missing", "GateLightsOn.wav played",
            "GateLightsOff missing", "GateLightsOff.wav played" }));
}

TEST_F(FrontEndLoop, MenuScreenGolden)
{
    EnterMenuMode();
    for (uint32_t light : { 0u, 3u }) {
        const CPoint at = CentreOfLight(light);
        ClickInGame(at.x, at.y);
    }
    // Away from the centre the two lit lights keep their glow.
    MoveTo(690, 520);
    RunGameFrames(20);
    EXPECT_TRUE(golden::MatchesGolden(PresentedPicture(), "game/menu"));
}

} // namespace
} // namespace game_test
