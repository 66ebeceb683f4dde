// The credits autopilot's steering on the wrap-around playfield: the kept
// heading's turn limit, the thrust by distance and by how far the heading is
// off, arrival and the keep-moving rule, aiming with the fire timer; and the
// kind of a credit's enemy.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/RecordingFrame.h"
#include "game/frontend/CreditEnemyKind.h"
#include "game/frontend/CreditsPilot.h"
#include "game/levels/LevelInfo.h"
#include "game/world/VirtualFrame.h"

namespace {

constexpr float kTick = 1.0f / 30.0f;

class CreditsPilotTest : public testing::Test {
protected:
    game_test::RecordingFrame m_Screen;
    CVirtualFrame m_Playfield { 3872, 3232, &m_Screen };
    CCreditsPilot m_Pilot;
};

TEST(CreditsTurn, TurnsTheShortWayByAtMostTheRateTimesThirtyTimesTheSeconds)
{
    const struct {
        float heading, wanted, seconds, expected;
    } cases[] = {
        // At 30 updates a second any turn is made at once.
        { 0.0f, 3.0f, kTick, 3.0f },
        // At 100 a second at most 7.854 x 0.3 = 2.356 radians.
        { 0.0f, 3.0f, 0.01f, 2.3561945f },
        { 3.0f, 0.0f, 0.01f, 3.0f - 2.3561945f },
        // Across 0 the short way, and back into [0, 2pi).
        { 0.1f, 6.2f, kTick, 6.2f },
        { 6.0f, 0.5f, 0.005f, 0.5f },
        { 6.0f, 0.5f, 0.002f, 6.0f + 0.47123889f - kTwoPi },
        // Directions come in as (-pi, pi].
        { 0.0f, -kHalfPi, kTick, 3.0f * kHalfPi },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " -> " << c.wanted << " in " << c.seconds);
        const float turned = TurnTowards(c.heading, c.wanted, CCreditsPilot::kTurnRate, c.seconds);
        EXPECT_NEAR(turned, c.expected, 1e-5f);
        EXPECT_GE(turned, 0.0f);
        EXPECT_LT(turned, kTwoPi);
    }
    EXPECT_NEAR(AngleDifference(6.0f, 0.5f), 0.5f + kTwoPi - 6.0f, 1e-5f);
    EXPECT_NEAR(AngleDifference(0.5f, 6.0f), 6.0f - kTwoPi - 0.5f, 1e-5f);
}

TEST_F(CreditsPilotTest, ThrustIsFullOutsideTheRadiusAndFallsWithTheSquareOfTheDistanceInside)
{
    const CFPoint ship { 1000, 1000 };
    const struct {
        float dx, dy, radius;
        bool keepMoving;
        float speed;
        bool travelling;
        float thrust;
    } cases[] = {
        { 1500, 0, 670, false, 5.0f, true, 1.0f },
        { 0, 335, 670, false, 5.0f, true, 0.25f },
        { -600, 0, 670, false, 5.0f, true, 0.8019603f },
        // Below a tenth of the thrust the ship has arrived.
        { 200, 0, 670, false, 0.0f, false, 0.0f },
        { 10, 10, 50, false, 0.0f, false, 0.0f },
        // A keep-moving approach does not let a slow ship stall short of it...
        { 20, 0, 100, true, 0.5f, true, 1.0f },
        // ...but a ship still moving arrives.
        { 20, 0, 100, true, 1.5f, false, 0.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << " radius " << c.radius);
        m_Pilot.SetHeading(0.0f);
        const bool travelling = m_Pilot.SteerTowards(
            m_Playfield, ship, c.speed, CFPoint { ship.x + c.dx, ship.y + c.dy }, c.radius, c.keepMoving, kTick);
        EXPECT_EQ(travelling, c.travelling);
        EXPECT_NEAR(m_Pilot.GetThrust(), c.thrust, 1e-5f);
    }
}

TEST_F(CreditsPilotTest, MeasuresAcrossTheWorldsSeamsAndFacesTheNearestCopy)
{
    // The target is 172 pixels east of the ship through the right edge.
    const CFPoint ship { 3800, 500 };
    const CFPoint target { 100, 500 };
    m_Pilot.SetHeading(kPi);
    EXPECT_TRUE(m_Pilot.SteerTowards(m_Playfield, ship, 3.0f, target, 300, false, kTick));
    EXPECT_NEAR(m_Pilot.GetThrust(), (172.0f / 300.0f) * (172.0f / 300.0f), 1e-5f);
    EXPECT_NEAR(std::fabs(AngleDifference(m_Pilot.GetHeading(), 0.0f)), 0.0f, 1e-3f);
}

TEST_F(CreditsPilotTest, AHeadingStillFarOffCutsTheThrustOnceBeyondTwentyDegreesAndAgainBeyondNinety)
{
    const CFPoint ship { 1000, 1000 };
    // At 1000 updates a second the heading turns 0.2356 radians an update.
    const struct {
        CFPoint target;
        float thrust;
    } cases[] = {
        { { 1000, 3000 }, 0.4f },  // straight down: 1.34 rad still to go
        { { 0, 1000 }, 0.16f },    // behind: 2.91 rad to go
        { { 2500, 1225 }, 1.0f },  // 0.149 rad off: turned onto it at once
    };
    for (const auto& c : cases) {
        m_Pilot.SetHeading(0.0f);
        EXPECT_TRUE(m_Pilot.SteerTowards(m_Playfield, ship, 5.0f, c.target, 670, false, 0.001f));
        EXPECT_NEAR(m_Pilot.GetThrust(), c.thrust, 1e-6f);
    }
}

TEST_F(CreditsPilotTest, FiresWithinFifteenDegreesOnceTheTimerHasRunOut)
{
    const CFPoint ship { 500, 500 };
    const CFPoint enemy { 800, 500 };
    // The timer starts at 0.2 s; at 1/16 s an update it runs out after four
    // updates, the fifth fires and starts it again.
    std::vector<int> fired;
    for (int update = 1; update <= 15; ++update)
        if (m_Pilot.AimAndFire(m_Playfield, ship, enemy, 0.0625f))
            fired.push_back(update);
    EXPECT_EQ(fired, (std::vector<int> { 5, 10, 15 }));
    EXPECT_NEAR(m_Pilot.GetHeading(), 0.0f, 1e-4f);

    // An enemy the heading cannot reach in one short update: no shot, and
    // the timer waits.
    const float timer = m_Pilot.GetFireTimer();
    m_Pilot.SetHeading(kPi);
    EXPECT_FALSE(m_Pilot.AimAndFire(m_Playfield, ship, enemy, 0.001f));
    EXPECT_EQ(m_Pilot.GetFireTimer(), timer);
    EXPECT_NEAR(m_Pilot.GetHeading(), kPi - 0.23561945f, 1e-5f);
}

} // namespace

namespace {

TEST(CreditEnemyKind, IsPickedByTheCurrentWavesWeightsAndNoneWithoutAWave)
{
    CLevelInfo level;
    EXPECT_EQ(PickCreditEnemyKind(level), kEnemyKindCount);

    auto* first = new CWaveInfo();
    first->m_EnemyFactors[3] = 5;
    first->ComputeFactorTotal();
    auto* second = new CWaveInfo();
    second->m_EnemyFactors[1] = 1;
    second->m_EnemyFactors[7] = 3;
    second->ComputeFactorTotal();
    first->m_pNext = second;
    level.m_pFirstWave = first;
    level.m_pCurrentWave = first;
    GameRandom.Seed(77);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(PickCreditEnemyKind(level), 3u);

    // The wave that governs now, whichever it is; about a quarter Harvesters.
    level.m_pCurrentWave = second;
    uint32_t counts[kEnemyKindCount + 1] = {};
    for (int i = 0; i < 400; ++i)
        ++counts[PickCreditEnemyKind(level)];
    EXPECT_EQ(counts[1] + counts[7], 400u);
    EXPECT_GT(counts[1], 60u);
    EXPECT_LT(counts[1], 140u);

    // A wave without weights brings nothing.
    level.m_pCurrentWave = new CWaveInfo();
    second->m_pNext = level.m_pCurrentWave;
    EXPECT_EQ(PickCreditEnemyKind(level), kEnemyKindCount);
}

} // namespace
