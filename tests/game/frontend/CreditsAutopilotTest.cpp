// The credits run's autopilot over a fixture level: on reaching a credit
// point the next credit starts (its point at least 1000 pixels on, one enemy
// for a one-line credit and two straddling the point for a longer one),
// enemies come first and are shot, then goodies (a mace passed over while
// two others wait), then the open exit gate, which the last credit opens;
// the shield is held at its cap all along.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "foundation/math/FastMath.h"
#include "game/frontend/CreditsRun.h"
#include "game/frontend/HudScene.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/EnemySprite.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/GoodySprite.h"
#include "game/world/VirtualFrame.h"

using namespace game_test;

namespace {

class CreditsAutopilotTest : public HudScene {
protected:
    void SetUp() override
    {
        HudScene::SetUp();
        // Scouts only, ten at most.
        auto* wave = new CWaveInfo();
        wave->m_EnemyFactors[3] = 1;
        wave->m_MaxBadGuys = 10;
        wave->ComputeFactorTotal();
        CLevelInfo& level = Game().GetLevelInfo();
        level.m_pFirstWave = wave;
        level.m_pCurrentWave = wave;
        MakeFlyingShip(1000, 1000);
        Run().m_CreditPoint = CFPoint { 1000, 1000 };
        Game().SetAutopilot(true);
    }
    void TearDown() override
    {
        Game().SetAutopilot(false);
        HudScene::TearDown();
    }
    CCreditsRun& Run() { return Game().GetCreditsRun(); }
    void SetGroups(const std::string& text)
    {
        std::ofstream("Credits.txt", std::ios::binary) << text << "\n\n";
        ASSERT_TRUE(Run().m_Groups.Load("Credits.txt"));
    }
    // One call of the autopilot; the heading and thrust it gives.
    std::pair<float, float> Pilot()
    {
        CFPoint thrust;
        float heading = 0.0f;
        Game().CreditsAutopilot(kTick, thrust, heading);
        return { heading, std::sqrt(thrust.x * thrust.x + thrust.y * thrust.y) };
    }
    std::vector<CGameSprite*> Enemies()
    {
        std::vector<CGameSprite*> found;
        for (CGameSprite* s = List(SpriteListId::Enemies).GetHead(); s; s = s->GetNextInList())
            found.push_back(s);
        return found;
    }
    // The ship arrives at the credit point, and the point is reached.
    void ArriveAtCreditPoint()
    {
        Ship().SetPosition(Run().m_CreditPoint.x, Run().m_CreditPoint.y);
        Ship().m_Velocity = CFPoint {};
        List(SpriteListId::Enemies).DeleteAll();
        Pilot();
    }
    CExitGate& ExitGate() { return *dynamic_cast<CExitGate*>(Game().GetExitGate()); }
};

TEST_F(CreditsAutopilotTest, EachCreditBringsItsEnemiesAQuarterScreenFromAPointAThousandPixelsOn)
{
    SetGroups("Thank you\n\nArt\nshapes\nnoise\n\nMusic\ndrums");
    EXPECT_EQ(Run().m_NextGroup, CCreditsRun::kNoGroup);
    // Standing on the first credit point, the first credit starts at once.
    Pilot();
    EXPECT_EQ(Run().m_CurrentGroup, 0);
    EXPECT_EQ(Run().m_PreviousGroup, CCreditsRun::kNoGroup);
    const CVirtualFrame& playfield = Playfield();
    CFPoint from { 1000, 1000 };
    for (int32_t group = 0; group < 3; ++group) {
        SCOPED_TRACE(group);
        EXPECT_EQ(Run().m_CurrentGroup, group);
        EXPECT_GE(playfield.GetDistanceSquared(from, Run().m_CreditPoint), 1000000.0f);
        const std::vector<CGameSprite*> enemies = Enemies();
        ASSERT_EQ(enemies.size(), group == 0 ? 1u : 2u);
        // A quarter of the 800 x 600 screen off the point on each axis, two
        // enemies on opposite sides.
        for (CGameSprite* enemy : enemies) {
            CFPoint offset;
            playfield.GetWrappedDelta(offset, Run().m_CreditPoint, enemy->GetPositionValue());
            EXPECT_FLOAT_EQ(std::fabs(offset.x), 200.0f);
            EXPECT_FLOAT_EQ(std::fabs(offset.y), 150.0f);
        }
        if (enemies.size() == 2) {
            CFPoint a, b;
            playfield.GetWrappedDelta(a, Run().m_CreditPoint, enemies[0]->GetPositionValue());
            playfield.GetWrappedDelta(b, Run().m_CreditPoint, enemies[1]->GetPositionValue());
            EXPECT_FLOAT_EQ(a.x, -b.x);
            EXPECT_FLOAT_EQ(a.y, -b.y);
        }
        EXPECT_FALSE(Run().m_Groups.GetPartAShown(uint32_t(group)));
        from = Run().m_CreditPoint;
        ArriveAtCreditPoint();
    }
    // After the last credit the exit gate opens and no credit is current.
    EXPECT_EQ(Run().m_CurrentGroup, CCreditsRun::kNoGroup);
    EXPECT_EQ(Run().m_PreviousGroup, 2);
    EXPECT_TRUE(ExitGate().IsGateActive());
    EXPECT_TRUE(Enemies().empty());
}

TEST_F(CreditsAutopilotTest, EveryNewCreditPointIsAtLeastAThousandPixelsFromWhereTheShipArrived)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "Credit " + std::to_string(i) + "\n\n";
    SetGroups(text);
    Pilot();
    for (int i = 0; i < 39; ++i) {
        const CFPoint arrived = Run().m_CreditPoint;
        ArriveAtCreditPoint();
        EXPECT_GE(Playfield().GetDistanceSquared(arrived, Run().m_CreditPoint), 1000000.0f) << i;
    }
}

TEST_F(CreditsAutopilotTest, EnemiesComeFirstAndAreShotOnceTheShipHasArrived)
{
    SetGroups("Art\nshapes");
    Pilot();
    ASSERT_EQ(Enemies().size(), 2u);
    // Far from the point: full thrust toward it, no shot.
    const auto [heading, thrust] = Pilot();
    float expected = Playfield().GetDirectionAndDistance(Ship().GetPositionValue(), Run().m_CreditPoint, nullptr);
    EXPECT_NEAR(std::fabs(AngleDifference(heading, expected)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(thrust, 1.0f);
    EXPECT_EQ(Run().m_bLock, 0);
    EXPECT_EQ(List(SpriteListId::PlayerShots).GetCount(), 0u);
    // At the point: turned on the first enemy, firing five times a second.
    Ship().SetPosition(Run().m_CreditPoint.x, Run().m_CreditPoint.y);
    for (int i = 0; i < 15; ++i)
        Pilot();
    expected = Playfield().GetDirectionAndDistance(Ship().GetPositionValue(), Enemies()[0]->GetPositionValue(), nullptr);
    EXPECT_NEAR(std::fabs(AngleDifference(Run().m_Pilot.GetHeading(), expected)), 0.0f, 1e-4f);
    EXPECT_EQ(List(SpriteListId::PlayerShots).GetCount(), 2u);
    EXPECT_EQ(Run().m_CurrentGroup, 0) << "no new credit while its enemies live";
}

TEST_F(CreditsAutopilotTest, GoodiesAreCollectedBeforeMovingOnAndAMaceIsPassedOverWhileTwoOthersWait)
{
    SetGroups("Art\n\nMusic");
    Pilot();
    List(SpriteListId::Enemies).DeleteAll();
    auto goody = [this](uint32_t kind, float x, float y) {
        auto* g = new CGoodySprite();
        g->m_GoodyKind = kind;
        g->SetPosition(x, y);
        List(SpriteListId::Goodies).Add(g);
        return g;
    };
    goody(uint32_t(GoodyKind::Mace), 1000, 500);   // straight up
    goody(uint32_t(GoodyKind::Shield), 1500, 1000); // right
    CGoodySprite* last = goody(uint32_t(GoodyKind::Mines), 1000, 1500);
    auto [heading, thrust] = Pilot();
    EXPECT_NEAR(heading, 0.0f, 1e-4f) << "to the shield, past the mace";
    EXPECT_EQ(Run().m_bLock, 1);
    EXPECT_EQ(Run().m_CurrentGroup, 0);
    // With one other left the mace is taken in turn.
    List(SpriteListId::Goodies).Remove(last);
    delete last;
    std::tie(heading, thrust) = Pilot();
    EXPECT_NEAR(heading, 3.0f * kHalfPi, 1e-4f);
    // Near a goody and slow, the ship still keeps moving.
    Ship().SetPosition(1000, 520);
    std::tie(heading, thrust) = Pilot();
    EXPECT_FLOAT_EQ(thrust, 1.0f);
    List(SpriteListId::Goodies).DeleteAll();
    // Nothing left: on to the next credit.
    ArriveAtCreditPoint();
    EXPECT_EQ(Run().m_CurrentGroup, 1);
}

TEST_F(CreditsAutopilotTest, AfterTheLastCreditTheShipHeadsForTheExitGateKeepingTheShieldFull)
{
    SetGroups("Thank you");
    Pilot();
    ArriveAtCreditPoint();
    ASSERT_TRUE(ExitGate().IsGateActive());
    ExitGate().SetPosition(2000, 1000);
    Ship().SetPosition(1000, 1000);
    Ship().m_Health = 12.0f;
    const float timer = Run().m_Timer;
    auto [heading, thrust] = Pilot();
    EXPECT_NEAR(heading, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(thrust, 1.0f);
    EXPECT_EQ(Ship().m_Health, 500.0f);
    EXPECT_FLOAT_EQ(Run().m_Timer, timer - kTick);
    // Close to the gate and slow it keeps moving into it.
    Ship().SetPosition(1950, 1000);
    std::tie(heading, thrust) = Pilot();
    EXPECT_FLOAT_EQ(thrust, 1.0f);
}

} // namespace
