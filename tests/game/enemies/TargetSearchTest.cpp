// The target search: nearest across the world's seams, the pruning by the
// nearer axis, the ship and the gate at any distance, the answer kept for
// the rest of an update whatever the range, and never an answer about a
// sprite that was deleted. And the turn toward a heading.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/WorldScene.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/TargetingAI.h"
#include "game/sprites/WorldSprite.h"

using namespace game_test;

namespace {

class TargetSearchTest : public WorldScene {
protected:
    CWorldSprite* Enemy(float x, float y) { return AddSprite(SpriteListId::Enemies, nullptr, x, y); }
    CWorldSprite* Ship(float x, float y)
    {
        auto* ship = new CWorldSprite();
        ship->SetPosition(x, y);
        Game().SetShip(ship);
        return ship;
    }
    void NextUpdate() { Game().CountGameUpdate(); }
};

TEST_F(TargetSearchTest, FindsTheNearestAcrossTheSeamAtItsWrappedDistance)
{
    CWorldSprite* searcher = Enemy(10, 100);
    CWorldSprite* across = Enemy(3860, 100); // 22 pixels to the left, across x = 0
    Enemy(80, 100);                          // 70 to the right
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 500), across);
    EXPECT_NEAR(GetTargetCache().m_Distance, 22.0f, 0.25f);
    EXPECT_NEAR(GetTargetCache().m_Angle, kPi, 0.01f);

    // Down across y = 0: the angle points up, stored in [0, 2pi).
    NextUpdate();
    CWorldSprite* low = Enemy(2000, 3230);
    CWorldSprite* high = Enemy(2000, 40);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(high, TargetSelector::kEnemies, 500), low);
    EXPECT_NEAR(GetTargetCache().m_Distance, 42.0f, 0.5f);
    EXPECT_NEAR(GetTargetCache().m_Angle, 1.5f * kPi, 0.01f);
}

TEST_F(TargetSearchTest, PrunesByTheNearerAxisAndTakesTheNearestOfAllLists)
{
    CWorldSprite* searcher = Enemy(1000, 1000);
    // 100 across and 2000 down (1232 up, wrapped): the nearer axis is 100,
    // within 150, so it is taken although it is far.
    CWorldSprite* far = Enemy(1100, 3000);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 150), far);
    // 151 on both axes is pruned.
    NextUpdate();
    far->SetPosition(1151, 1151);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 150), nullptr);

    // Every selected list is searched and the nearest of all is taken.
    NextUpdate();
    far->SetPosition(1100, 1000);
    CWorldSprite* rock = AddSprite(SpriteListId::Debris, nullptr, 1030, 1040);
    EXPECT_EQ(
        CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies | TargetSelector::kDebris, 150), rock);
    EXPECT_NEAR(GetTargetCache().m_Distance, 50.0f, 0.25f);
}

TEST_F(TargetSearchTest, SkipsItselfAndSpritesThatCannotBeHit)
{
    CWorldSprite* searcher = Enemy(500, 500);
    CWorldSprite* ghost = Enemy(510, 500);
    ghost->RemoveFlags(CGameSprite::kCollidable);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 500), nullptr);
    NextUpdate();
    ghost->AddFlags(CGameSprite::kCollidable);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 500), ghost);
}

TEST_F(TargetSearchTest, TheShipAndTheOpenGateAreFoundAtAnyDistance)
{
    CWorldSprite* searcher = Enemy(100, 100);
    CWorldSprite* ship = Ship(1900, 1600);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kShip, 10), ship);

    // Out of play or not collidable, it is not a target.
    NextUpdate();
    Game().SetShipProtected(true);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kShip, 10), nullptr);
    NextUpdate();
    Game().SetShipProtected(false);
    ship->RemoveFlags(CGameSprite::kCollidable);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kShip, 10), nullptr);
    ship->AddFlags(CGameSprite::kCollidable);

    // A nearer enemy wins over the ship when both are selected.
    NextUpdate();
    CWorldSprite* near = Enemy(140, 100);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kShip | TargetSelector::kEnemies, 500), near);

    // The gate counts only while open, then at any distance.
    auto* gate = new CWorldSprite();
    gate->SetPosition(1500, 1500);
    Game().SetExitGate(gate);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kOpenExitGate, 10), nullptr);
    NextUpdate();
    Game().SetExitGateOpen(true);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kOpenExitGate, 10), gate);
}

TEST_F(TargetSearchTest, OneUpdateKeepsTheFirstAnswerWhateverTheRange)
{
    CWorldSprite* searcher = Enemy(1000, 1000);
    CWorldSprite* other = Enemy(1300, 1300); // 300 on each axis
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 100), nullptr);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 500), nullptr);
    // Another selector is another question.
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies | TargetSelector::kDebris, 500),
        other);

    NextUpdate();
    const uint64_t searches = GetTargetSearchCounts().m_Searches;
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 500), other);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 100), other);
    EXPECT_EQ(GetTargetSearchCounts().m_Searches, searches + 1);

    // Clearing (the game does so at the start of every update) asks again.
    ClearTargetCache();
    EXPECT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 100), nullptr);
}

TEST_F(TargetSearchTest, ADeletedSearchersAddressNeverGetsItsOldAnswer)
{
    CSpriteList& enemies = Game().GetSpriteList(SpriteListId::Enemies);
    CWorldSprite* searcher = Enemy(1000, 1000);
    CWorldSprite* target = Enemy(1050, 1000);
    ASSERT_EQ(CTargetingAI::GetTargetSprite(searcher, TargetSelector::kEnemies, 500), target);
    // Both die in this update; a new pair takes their memory at once.
    searcher->Finish();
    target->Finish();
    enemies.UpdateAll(0.0f);
    CWorldSprite* reborn = Enemy(2000, 2000);
    CWorldSprite* fresh = Enemy(2040, 2000);
    // Under the same update count, the new sprite gets a fresh answer (the
    // pool hands freed blocks out again, so reborn usually sits where the
    // searcher was).
    EXPECT_EQ(CTargetingAI::GetTargetSprite(reborn, TargetSelector::kEnemies, 500), fresh);
    EXPECT_EQ(CTargetingAI::GetTargetSprite(fresh, TargetSelector::kEnemies, 500), reborn);
}

TEST(TurnTowardTest, TurnsTheShortWayAndKeepsTheHeadingBelowTwoPi)
{
    struct Case {
        float from, wanted, maximum, expected;
    };
    const Case cases[] = {
        { 0.1f, 6.2f, 0.05f, 0.05f },              // through 0
        { 6.2f, 0.1f, 0.05f, 6.25f },              // through 2pi the other way
        { 1.0f, 1.02f, 0.05f, 1.02f },             // reaches it
        { kTwoPi - 0.5f, 0.3f, 0.5f, 0.0f },       // exactly 2pi is stored as 0
        { 0.0f, kPi, 0.1f, 0.1f },                 // half a turn away: the positive way
        { 0.25f, 0.0f, 0.5f, 0.0f },               // arrives at 0 from above
    };
    for (const Case& c : cases) {
        CGameSprite sprite;
        sprite.SetAngle(c.from);
        TurnToward(&sprite, c.wanted, c.maximum, -1.0f, 0.0f);
        EXPECT_FLOAT_EQ(sprite.GetAngle(), c.expected) << c.from << " toward " << c.wanted;
        EXPECT_LT(sprite.GetAngle(), kTwoPi);
    }
    // Inside the slow zone the slow turn limits instead.
    CGameSprite sprite;
    sprite.SetAngle(1.0f);
    TurnToward(&sprite, 1.5f, 10.0f, 0.8f, 0.1f);
    EXPECT_FLOAT_EQ(sprite.GetAngle(), 1.1f);
}

} // namespace
