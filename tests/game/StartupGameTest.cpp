// The start-up game over services that only record: what it hands the
// engine start-up, its steps, and its draw.
#include "app/GameBase.h"
#include "app/SplashPlayer.h"
#include "foundation/system/IniSettings.h"
#include "game/QuietGameBaseServices.h"
#include "game/StartupGame.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class StartupGame : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedSettings = GetOptionsIniSection().m_Path;
        GetOptionsIniSection().SetFileName(m_Folder.File("Game.CFG").c_str());
        SetGameBaseServices(&m_Services);
        GetFixedStepPassCounter() = 0;
    }
    void TearDown() override
    {
        SetGameBaseServices(nullptr);
        GetOptionsIniSection().SetFileName(m_SavedSettings.c_str());
    }

    TempFolder m_Folder;
    std::string m_SavedSettings;
    game_test::QuietServices m_Services;
};

TEST_F(StartupGame, StartsTheEngineWithItsSplashPlayerAndNoStartupTrack)
{
    auto player = std::make_unique<CSplashPlayer>();
    CSplashPlayer* shown = player.get();
    {
        CStartupGame game(std::move(player));
        EXPECT_EQ(GetCurrentGame(), &game);
        EXPECT_EQ(game.GetTitlePlayer(), shown);
        ASSERT_EQ(m_Services.m_Splashes.size(), 1u);
        EXPECT_EQ(m_Services.m_Splashes[0].player, shown);
        EXPECT_EQ(m_Services.m_Splashes[0].frame, "CompanyLogo");
        EXPECT_TRUE(m_Services.m_MusicAsked.empty());
        EXPECT_FALSE(game.IsSetUpDone());
    }
    EXPECT_EQ(GetCurrentGame(), nullptr);
}

// A first pass a second after the clock's start is capped at 1/6 s: five
// updates of 1/30 s, then one draw, which presents.
TEST_F(StartupGame, RunsTheGameStepsAndDrawsThroughTheFrameworkTail)
{
    CStartupGame game(nullptr);
    m_Services.m_Clock = 1000;
    game.RunFixedStepFrame();
    EXPECT_EQ(game.GetFrameNumber(), 5u);
    EXPECT_NEAR(game.GetTotalGameTime(), 5.0 / 30.0, 1e-6);
    EXPECT_EQ(game.GetDrawCount(), 1u);
    EXPECT_EQ(m_Services.m_Presents, 1u);

    // 10 ms later is below the 1/90 s minimum: nothing runs.
    m_Services.m_Clock = 1010;
    game.RunFixedStepFrame();
    EXPECT_EQ(game.GetFrameNumber(), 5u);
    EXPECT_EQ(game.GetDrawCount(), 1u);
    // 50 ms later (with the 10 ms carried): one full step and the rest.
    m_Services.m_Clock = 1050;
    game.RunFixedStepFrame();
    EXPECT_EQ(game.GetFrameNumber(), 7u);
    EXPECT_EQ(m_Services.m_Presents, 2u);
    EXPECT_EQ(game.GetGameTime(), float(game.GetTotalGameTime()));
}

} // namespace
