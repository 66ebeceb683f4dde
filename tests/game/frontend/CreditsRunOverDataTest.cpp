// The credits run over the data the build makes: the data's level 0 and
// "Credits/Credits.txt", flown by the autopilot from the menu to the exit
// gate after the last credit and back to the menu, watched update by update.
// A credit's parts show where its kills drop goodies, which the run's
// enemies do only now and then (a fifth to a half of the time, by kind).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/BuiltDataScene.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/CreditsRun.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/PlayerShip.h"
#include "game/world/VirtualFrame.h"

namespace game_test {
namespace {

constexpr float kTick = 1.0f / 30.0f;
// Far more than the run needs: twelve credits, each a flight of a few
// seconds and a fight, then the gate.
constexpr uint32_t kMostUpdates = 30000;

class CreditsRunOverData : public BuiltDataScene {
protected:
    CCreditsRun& Run() { return Game()->GetCreditsRun(); }
};

TEST_F(CreditsRunOverData, FliesFromCreditToCreditThroughTheExitGateBackToTheMenu)
{
    CDrovaGame& game = StartTheGame();
    ASSERT_TRUE(game.IsMenuMode());
    game.StartCreditsRun();
    CCreditsRun& run = Run();
    CPlayerShip& ship = *game.GetPlayerShip();
    const CVirtualFrame& playfield = *game.GetPlayfield();
    EXPECT_TRUE(game.IsAutopilot());
    EXPECT_FALSE(game.IsMenuMode());
    EXPECT_EQ(game.GetLevelNumber(), 0u);
    EXPECT_EQ(game.GetDifficulty(), 2u);
    EXPECT_EQ(ship.GetMace(), nullptr);
    // The data's twelve credits, its first two in their places.
    const uint32_t groups = run.m_Groups.GetGroupCount();
    ASSERT_EQ(groups, 12u);
    EXPECT_STREQ(run.m_Groups.GetLine(0, 0).GetCString(), "Marolvent");
    EXPECT_STREQ(run.m_Groups.GetLine(1, 1).GetCString(), "Drova Prime");

    // A key in the first second is taken and does not end the run.
    KeyDown(SDL_SCANCODE_SPACE);
    RunGameFrame(kTick);
    KeyUp(SDL_SCANCODE_SPACE);
    for (int i = 0; i < 45; ++i)
        RunGameFrame(kTick);
    EXPECT_TRUE(game.IsAutopilot());
    EXPECT_FALSE(game.IsMenuMode());

    std::vector<int32_t> visited;
    std::vector<size_t> enemiesBrought;
    int32_t current = run.m_CurrentGroup;
    bool firstLineShown = false;
    bool restShown = false;
    uint32_t partsShown = 0;
    bool gateOpened = false;
    bool pictureTaken = false;
    const uint32_t lives = ship.GetLives();
    uint32_t updates = 0;
    for (; updates < kMostUpdates && !game.IsMenuMode(); ++updates) {
        const CFPoint shipBefore = ship.GetPositionValue();
        const CFPoint pointBefore = run.m_CreditPoint;
        if (updates % 30 == 0)
            RunGameFrame(kTick);
        else
            game.Update(kTick);
        if (game.IsMenuMode())
            break;
        // The shield is filled at every update: hits never bring it down.
        EXPECT_GT(ship.m_Health, 0.0f);
        EXPECT_EQ(ship.GetLives(), lives);
        if (run.m_CurrentGroup != current) {
            // Nothing left behind: every enemy shot, every goody collected.
            EXPECT_EQ(game.GetSpriteList(SpriteListId::Goodies).GetCount(), 0u) << "credit " << run.m_CurrentGroup;
            current = run.m_CurrentGroup;
            firstLineShown = restShown = false;
            if (current < 0) {
                gateOpened = game.GetExitJumpGate()->IsGateActive();
                continue;
            }
            visited.push_back(current);
            enemiesBrought.push_back(game.GetSpriteList(SpriteListId::Enemies).GetCount());
            // The ship had arrived at the last point; the new one lies at
            // least 1000 pixels (wrap-aware) from there.
            EXPECT_LT(std::sqrt(playfield.GetDistanceSquared(shipBefore, pointBefore)), 50.0f);
            EXPECT_GE(std::sqrt(playfield.GetDistanceSquared(shipBefore, run.m_CreditPoint)), 1000.0f);
        }
        if (current < 0)
            continue;
        // A credit's first line shows at its first kill that drops a goody,
        // the rest at the second.
        const CTextGroup& group = run.m_Groups.GetGroup(uint32_t(current));
        if (group.m_bPartAShown && !firstLineShown) {
            firstLineShown = true;
            ++partsShown;
            EXPECT_FALSE(group.m_bPartBShown) << "credit " << current;
        }
        if (group.m_bPartBShown && !restShown) {
            restShown = true;
            ++partsShown;
            EXPECT_TRUE(firstLineShown) << "credit " << current;
        }
        // The first credit shown, a second on.
        if (partsShown > 0 && !pictureTaken) {
            for (int i = 0; i < 30; ++i)
                RunGameFrame(kTick);
            SavePicture("credits_run");
            EXPECT_TRUE(golden::MatchesGolden(PresentedPicture(), "game/credits_run"));
            pictureTaken = true;
        }
    }
    EXPECT_TRUE(game.IsMenuMode()) << "after " << updates << " updates";
    EXPECT_FALSE(game.IsAutopilot());
    EXPECT_TRUE(gateOpened);
    EXPECT_TRUE(pictureTaken);
    EXPECT_GT(partsShown, 2u);
    // Every credit in order, each with an enemy for its first line and one
    // for the rest.
    std::vector<int32_t> all;
    for (int32_t i = 0; i < int32_t(groups); ++i)
        all.push_back(i);
    EXPECT_EQ(visited, all);
    for (size_t i = 0; i < enemiesBrought.size(); ++i)
        EXPECT_EQ(enemiesBrought[i], 2u) << "credit " << i;
    EXPECT_EQ(run.m_Groups.GetGroupCount(), 0u) << "the groups go with the run";
}

} // namespace
} // namespace game_test
