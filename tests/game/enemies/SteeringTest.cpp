// The steering behaviours in small scenarios, run headless over the game's
// lists with seeded generators: chasing to the target and the strict range,
// circling with its flips, weaving at its frequency, avoiding head on, the
// EZT carriers' claim, and the guard's leash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/enemies/AvoidAI.h"
#include "game/enemies/BehaviourScene.h"
#include "game/enemies/CarryEZTAI.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/CircleAI.h"
#include "game/enemies/GuardAI.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/WanderAI.h"
#include "game/sprites/EZTSprite.h"

using namespace game_test;

namespace {

constexpr float kInstantTurn = 60.0f * kPi;

class SteeringTest : public BehaviourScene {};

TEST_F(SteeringTest, AChaserReachesItsTarget)
{
    CWorldSprite* ship = MakeShip(1400, 1300);
    CWorldSprite* chaser = Place(SpriteListId::Enemies, 1000, 1000);
    chaser->AddBehaviour(new CChaseAI(kInstantTurn, TargetSelector::kShip, 0.5f, 1000));
    float nearest = Distance(chaser, ship);
    for (int i = 0; i < 150 && nearest > 10.0f; ++i) {
        RunUpdate();
        nearest = std::min(nearest, Distance(chaser, ship));
    }
    EXPECT_LT(nearest, 10.0f);
}

TEST_F(SteeringTest, AChaseActsOnlyWhileTheTargetReadsNearerThanItsRange)
{
    // The distance is the table square root, which reads low: 501 pixels
    // read as exactly 500, 500 as 498.
    ASSERT_EQ(FastSqrt(501.0f * 501.0f), 500.0f);
    ASSERT_EQ(FastSqrt(500.0f * 500.0f), 498.0f);
    CWorldSprite* ship = MakeShip(1501, 1000);
    CWorldSprite* chaser = Place(SpriteListId::Enemies, 1000, 1000);
    chaser->SetAngle(kPi);
    chaser->AddBehaviour(new CChaseAI(kInstantTurn, TargetSelector::kShip, 0.5f, 500));
    auto* rest = new CountingAI();
    chaser->AddBehaviour(rest);
    chaser->AddFlags(CGameSprite::kFrozen);

    RunUpdate();
    EXPECT_EQ(rest->m_Updates, 1u);
    EXPECT_FLOAT_EQ(chaser->GetAngle(), kPi);

    ship->SetPosition(1500, 1000);
    RunUpdate();
    EXPECT_EQ(rest->m_Updates, 1u);
    EXPECT_NEAR(chaser->GetAngle(), 0.0f, 0.01f);
    EXPECT_NEAR(chaser->GetAcceleration().x, 0.5f, 0.01f);
}

TEST_F(SteeringTest, AFleerTurnsAwayFromWhatItFlees)
{
    struct Case {
        float shipX, shipY, away;
    };
    // The ship to the right, below, and just above the +x axis (away lands
    // past 2pi and comes back below it).
    for (const Case& c : { Case { 1200, 1000, kPi }, Case { 1000, 1200, 1.5f * kPi },
             Case { 1200, 999, kPi - 0.005f } }) {
        List(SpriteListId::Enemies).DeleteAll();
        MakeShip(c.shipX, c.shipY);
        CWorldSprite* fleer = Place(SpriteListId::Enemies, 1000, 1000);
        fleer->AddFlags(CGameSprite::kFrozen);
        fleer->AddBehaviour(new CFleeAI(kInstantTurn, TargetSelector::kShip, 0.4f, 300));
        RunUpdate();
        EXPECT_NEAR(fleer->GetAngle(), c.away, 0.01f) << c.shipX << ", " << c.shipY;
        EXPECT_NEAR(fleer->GetAcceleration().x, 0.4f * std::cos(c.away), 0.01f);
    }
}

struct CircleRun {
    uint32_t acted = 0;
    uint32_t flips = 0;
    float farthest = 0.0f;
};

class CircleTest : public SteeringTest {
protected:
    CircleRun Circle(uint32_t divisor, uint32_t updates)
    {
        CWorldSprite* ship = MakeShip(2000, 2000);
        CWorldSprite* circler = Place(SpriteListId::Enemies, 2150, 2000);
        auto* circle = new CCircleAI(kInstantTurn, 300.0f, divisor, 0.3f, TargetSelector::kShip);
        circler->AddBehaviour(circle);
        // What brings an enemy back when it slides out, as in the game.
        auto* chase = new CChaseAI(kInstantTurn, TargetSelector::kShip, 0.3f, 2000);
        circler->AddBehaviour(chase);
        CircleRun run;
        uint8_t direction = circle->GetDirection();
        for (uint32_t i = 0; i < updates; ++i) {
            const bool inside = Distance(circler, ship) < 300.0f;
            RunUpdate();
            run.acted += inside ? 1 : 0;
            run.flips += circle->GetDirection() != direction ? 1 : 0;
            direction = circle->GetDirection();
            run.farthest = std::max(run.farthest, Distance(circler, ship));
        }
        return run;
    }
};

TEST_F(CircleTest, KeepsWithinItsRangeAndFlipsAboutOnceInSixtyUpdates)
{
    const CircleRun run = Circle(60, 3600);
    // Its sideways slide carries it out to the range, where the chase after
    // it brings it straight back.
    EXPECT_LT(run.farthest, 300.0f + 12.0f);
    EXPECT_GT(run.acted, 1500u);
    EXPECT_TRUE(WithinBinomial99(run.flips, run.acted, 1.0 / 60.0)) << run.flips << " of " << run.acted;
}

TEST_F(CircleTest, FlipsEveryUpdateWithDivisorOne)
{
    const CircleRun run = Circle(1, 300);
    EXPECT_EQ(run.flips, run.acted);
}

TEST_F(SteeringTest, AWeaverOfFrequencyTwoMakesTwoSidewaysCyclesASecond)
{
    CWorldSprite* weaver = Place(SpriteListId::Enemies, 1000, 1000);
    weaver->SetDrag(1.0f);
    auto* weave = new CWeaveAI(40.0f, 2.0f);
    weaver->AddBehaviour(weave);
    EXPECT_FLOAT_EQ(weave->GetAmplitude(), 40.0f);
    // Heading 0: the side is +y. Sign changes of the sideways push over 2 s.
    uint32_t changes = 0;
    float previous = 1.0f;
    for (int i = 0; i < 60; ++i) {
        const float before = weaver->m_Velocity.y;
        RunUpdate();
        const float push = weaver->m_Velocity.y - before;
        EXPECT_LE(std::fabs(push), 1.0f); // the amplitude is not applied
        if ((push < 0.0f) != (previous < 0.0f))
            ++changes;
        previous = push;
        EXPECT_NEAR(weaver->m_Velocity.x, 0.0f, 1e-5f);
    }
    EXPECT_EQ(changes, 8u);
}

TEST_F(SteeringTest, TwoAvoidersHeadOnLoseTheirClosingSpeedAndPartAPixelATick)
{
    CSequence* disc = MakeDiscSequence(16, CColor(200, 80, 80, 255)); // 34 x 34: half size 17
    CWorldSprite* a = AddSprite(SpriteListId::Enemies, disc, 1000, 1000);
    CWorldSprite* b = AddSprite(SpriteListId::Enemies, disc, 1020, 1000);
    for (CWorldSprite* s : { a, b }) {
        s->SetDrag(1.0f);
        s->AddBehaviour(new CAvoidAI(s, 0.0f, TargetSelector::kEnemies));
    }
    a->m_Velocity = CFPoint { 3.0f, 0.0f };
    b->m_Velocity = CFPoint { -3.0f, 0.0f };
    RunUpdate();
    EXPECT_NEAR(a->m_Velocity.x, -1.0f, 1e-3f);
    EXPECT_NEAR(b->m_Velocity.x, 1.0f, 1e-3f);
    EXPECT_NEAR(b->GetPositionValue().x - a->GetPositionValue().x, 22.0f, 1e-3f);
    RunUpdate();
    EXPECT_NEAR(a->m_Velocity.x, -2.0f, 1e-3f);
    EXPECT_NEAR(b->GetPositionValue().x - a->GetPositionValue().x, 26.0f, 1e-3f);
}

TEST_F(SteeringTest, AnAvoiderDeepInsideReversesItsThrust)
{
    CSequence* disc = MakeDiscSequence(16, CColor(200, 80, 80, 255));
    CWorldSprite* a = AddSprite(SpriteListId::Enemies, disc, 1000, 1000);
    AddSprite(SpriteListId::Enemies, disc, 1010, 1000); // 10 apart, under half of 34
    a->SetFlags(a->GetFlags() | CGameSprite::kFrozen);
    a->AddBehaviour(new CAvoidAI(a, 0.0f, TargetSelector::kEnemies));
    a->AddBehaviour(new CThrustAI(2.0f)); // heading 0: toward the other
    RunUpdate();
    EXPECT_NEAR(a->GetAcceleration().x, 2.0f - (2.0f * 2.0f + 0.1f), 1e-3f);

    // Inside but not deep: the thrust toward it is only cancelled.
    CWorldSprite* c = AddSprite(SpriteListId::Enemies, disc, 2000, 2000);
    AddSprite(SpriteListId::Enemies, disc, 2030, 2000);
    c->SetFlags(c->GetFlags() | CGameSprite::kFrozen);
    c->AddBehaviour(new CAvoidAI(c, 0.0f, TargetSelector::kEnemies));
    c->AddBehaviour(new CThrustAI(2.0f));
    RunUpdate();
    EXPECT_NEAR(c->GetAcceleration().x, 0.0f, 1e-3f);
}

TEST_F(SteeringTest, CarriersClaimACrystalOnceAndLetItGoWhenDestroyed)
{
    auto* crystal = new CEZTSprite();
    crystal->SetPosition(1020, 1000);
    List(SpriteListId::Ezt).Add(crystal);
    CWorldSprite* first = Place(SpriteListId::Enemies, 1000, 1000);
    auto* firstCarrier = new CCarryEZTAI(kInstantTurn, 0.3f);
    first->AddBehaviour(firstCarrier);
    CWorldSprite* second = Place(SpriteListId::Enemies, 1000, 1015);
    second->AddBehaviour(new CCarryEZTAI(kInstantTurn, 0.3f));
    auto* secondRest = new CountingAI();
    second->AddBehaviour(secondRest);
    second->SetFlags(second->GetFlags() | CGameSprite::kFrozen);

    RunUpdate();
    EXPECT_TRUE(firstCarrier->IsCarrying());
    EXPECT_EQ(crystal->m_bClaimed, 1);
    // The second sees the claim and leaves the crystal to the rest of its chain.
    EXPECT_EQ(secondRest->m_Updates, 1u);

    // The crystal travels with its carrier.
    first->m_Velocity = CFPoint { 4.0f, 2.0f };
    first->SetDrag(1.0f);
    RunUpdate();
    RunUpdate();
    EXPECT_FLOAT_EQ(crystal->GetPositionValue().x, first->GetPositionValue().x - 4.0f);
    EXPECT_FLOAT_EQ(crystal->GetPositionValue().y, first->GetPositionValue().y - 2.0f);

    // Destroyed, the carrier leaves it unclaimed where it was carried.
    const CFPoint left = crystal->GetPositionValue();
    first->Finish();
    RunUpdate();
    EXPECT_EQ(crystal->m_bClaimed, 0);
    EXPECT_FLOAT_EQ(crystal->GetPositionValue().x, left.x);
    EXPECT_FLOAT_EQ(crystal->GetPositionValue().y, left.y);
}

TEST_F(SteeringTest, ACarrierChasesAFreeCrystalWithinAHundred)
{
    auto* crystal = new CEZTSprite();
    crystal->SetPosition(1080, 1000);
    List(SpriteListId::Ezt).Add(crystal);
    CWorldSprite* carrier = Place(SpriteListId::Enemies, 1000, 1000);
    carrier->SetAngle(kPi);
    carrier->AddBehaviour(new CCarryEZTAI(kInstantTurn, 0.3f));
    RunUpdate();
    EXPECT_NEAR(carrier->GetAngle(), 0.0f, 0.01f);
    EXPECT_NEAR(carrier->GetAcceleration().x, 0.3f, 0.01f);
    for (int i = 0; i < 30 && !crystal->m_bClaimed; ++i)
        RunUpdate();
    EXPECT_EQ(crystal->m_bClaimed, 1);
}

TEST_F(SteeringTest, AGuardBeyondItsLeashReturnsEvenWithAnIntruderNear)
{
    auto* crystal = new CEZTSprite();
    crystal->SetPosition(1000, 1000);
    List(SpriteListId::Ezt).Add(crystal);
    CWorldSprite* guard = Place(SpriteListId::Enemies, 1600, 1000);
    guard->SetFlags(guard->GetFlags() | CGameSprite::kFrozen);
    auto* guarding = new CGuardAI(300.0f, 500.0f, kInstantTurn, 0.6f, TargetSelector::kEzt, TargetSelector::kShip);
    guard->AddBehaviour(guarding);
    // The rest of the chain would go for the ship.
    guard->AddBehaviour(new CChaseAI(kInstantTurn, TargetSelector::kShip, 0.6f, 500));
    MakeShip(1600, 1050);
    RunUpdate();
    EXPECT_NEAR(guard->GetAngle(), kPi, 0.01f);
    EXPECT_NEAR(guard->GetAcceleration().x, -0.6f, 0.01f);
    EXPECT_FALSE(guarding->IsEngaged());

    // Near its crystal, an intruder within the guard radius engages it and
    // the rest of the chain takes the intruder on.
    guard->SetPosition(1100, 1000);
    Game().GetShip()->SetPosition(1300, 1050);
    RunUpdate();
    EXPECT_TRUE(guarding->IsEngaged());
    EXPECT_NEAR(guard->GetAngle(), std::atan2(50.0f, 200.0f), 0.01f);

    // Without an intruder it hovers toward the crystal.
    Game().SetShipProtected(true);
    CGuardAI* calm = new CGuardAI(300.0f, 500.0f, kInstantTurn, 0.6f, TargetSelector::kEzt, TargetSelector::kShip);
    CWorldSprite* other = Place(SpriteListId::Enemies, 1000, 1200);
    other->SetFlags(other->GetFlags() | CGameSprite::kFrozen);
    other->AddBehaviour(calm);
    RunUpdate();
    EXPECT_FALSE(calm->IsEngaged());
    EXPECT_NEAR(other->GetAngle(), 1.5f * kPi, 0.01f);
}

TEST_F(SteeringTest, AWandererPassesOnFirstAndThenTurnsTowardItsHeading)
{
    CWorldSprite* wanderer = Place(SpriteListId::Enemies, 1000, 1000);
    wanderer->SetFlags(wanderer->GetFlags() | CGameSprite::kFrozen);
    auto* wander = new CWanderAI(kInstantTurn, 0.2f);
    wanderer->AddBehaviour(wander);
    // Whatever the chain after it sets, the wandering thrust wins.
    wanderer->AddBehaviour(new CThrustAI(5.0f));
    RunUpdate();
    EXPECT_NEAR(wanderer->GetAngle(), wander->GetWantedHeading(), 0.01f);
    const CFPoint& a = wanderer->GetAcceleration();
    EXPECT_NEAR(std::sqrt(a.x * a.x + a.y * a.y), 0.2f, 1e-3f);
}

} // namespace
