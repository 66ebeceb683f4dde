// The gun's reload window, range and cones; the zapper's hits and the zap
// list's limit; the trail's puffs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/math/FastMath.h"
#include "game/enemies/BehaviourScene.h"
#include "game/enemies/GunAI.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/TrailAI.h"
#include "game/enemies/ZapAI.h"
#include "game/enemies/ZapList.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/EnemySprite.h"

using namespace game_test;

namespace {

class WeaponTest : public BehaviourScene {
protected:
    void SetUp() override
    {
        BehaviourScene::SetUp();
        m_pShot = MakeDiscSequence(3, CColor(255, 255, 0, 255));
        m_pImpact = MakeDiscSequence(6, CColor(255, 128, 0, 255));
        Game().SetGameSequence(GameSequence::SmallFire, m_pImpact);
    }
    // A still enemy at (1000, 1000) facing heading, with a gun at the ship.
    CGunAI* Gunner(float heading, uint32_t minimumTicks, uint32_t maximumTicks, uint32_t selector = 1)
    {
        auto* enemy = new CEnemySprite();
        enemy->SetPosition(1000, 1000);
        enemy->SetAngle(heading);
        enemy->AddFlags(CGameSprite::kFrozen);
        List(SpriteListId::Enemies).Add(enemy);
        m_pGunner = enemy;
        auto* gun = new CGunAI(m_pShot, 0.5f, 0.1f, selector, 12.0f, 3, minimumTicks, maximumTicks);
        enemy->AddBehaviour(gun);
        return gun;
    }
    // The ship at distance along angle from the gunner.
    void ShipAt(float distance, float angle)
    {
        MakeShip(1000.0f + distance * std::cos(angle), 1000.0f + distance * std::sin(angle));
    }
    CWorldSprite* LastShot(SpriteListId list = SpriteListId::EnemyShots)
    {
        return static_cast<CWorldSprite*>(List(list).GetTail());
    }

    CSequence* m_pShot = nullptr;
    CSequence* m_pImpact = nullptr;
    CEnemySprite* m_pGunner = nullptr;
};

TEST_F(WeaponTest, AGunTriesInItsReloadWindowAtAnEvenChance)
{
    // Reloads of 30 and 90 ticks: 1 s and 3 s.
    CGunAI* gun = Gunner(0.0f, 30, 90);
    ShipAt(200.0f, 0.0f);
    std::vector<uint32_t> intervals;
    uint32_t sinceShot = 0;
    for (int i = 0; i < 60000; ++i) {
        RunUpdate();
        ++sinceShot;
        if (gun->GetReloadTimer() == 0.0f) {
            intervals.push_back(sinceShot);
            sinceShot = 0;
        }
        if ((i & 255) == 0)
            List(SpriteListId::EnemyShots).DeleteAll();
    }
    ASSERT_GT(intervals.size(), 500u);
    // Never before 1 s (the sum of 30 steps of 1/30 is just above 1), always
    // by the first update past 3 s (90 steps add up to 2.9999986).
    uint32_t shortest = 1000, longest = 0;
    for (uint32_t k : intervals) {
        shortest = std::min(shortest, k);
        longest = std::max(longest, k);
    }
    EXPECT_GE(shortest, 30u);
    EXPECT_LE(longest, 91u);
    EXPECT_EQ(longest, 91u);
    // Inside the window each update tries with a chance of 1/30 s over 2 s.
    double atRisk = 0, fired = 0;
    for (uint32_t k : intervals) {
        for (uint32_t update = 32; update <= 88 && update <= k; ++update) {
            atRisk += 1;
            fired += update == k ? 1 : 0;
        }
    }
    EXPECT_TRUE(WithinBinomial99(fired, atRisk, 1.0 / 60.0)) << fired << " of " << atRisk;
}

TEST_F(WeaponTest, AGunFiresAtTargetsThatTheTableSquareRootReadsBelow400)
{
    struct Case {
        float distance;
        float reads;
        bool fires;
    };
    // The table root keeps 7 mantissa bits of the root of the bucket's low
    // end: between 256 and 512 it steps by 2, and reads low.
    const Case cases[] = {
        { 398.0f, 396.0f, true },
        { 400.0f, 398.0f, true },
        { 401.0f, 400.0f, false },
        { 420.0f, 418.0f, false },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FastSqrt(c.distance * c.distance), c.reads);
        List(SpriteListId::Enemies).DeleteAll();
        List(SpriteListId::EnemyShots).DeleteAll();
        Gunner(0.0f, 0, 0);
        ShipAt(c.distance, 0.0f);
        RunUpdate();
        EXPECT_EQ(List(SpriteListId::EnemyShots).GetCount(), c.fires ? 1u : 0u) << c.distance;
    }
}

TEST_F(WeaponTest, InsideTheSnapConeTheShotFliesAtTheTargetOutsideAlongTheHeading)
{
    struct Case {
        float heading, target, expected;
    };
    const Case cases[] = {
        { 1.0f, 1.06f, 1.06f },              // in the snap cone
        { 1.0f, 1.3f, 1.0f },                // in the fire cone only
        { 0.05f, kTwoPi - 0.05f, kTwoPi - 0.05f }, // across 0, in the snap cone
        { 0.2f, kTwoPi - 0.2f, 0.2f },       // across 0, in the fire cone
    };
    for (const Case& c : cases) {
        List(SpriteListId::Enemies).DeleteAll();
        List(SpriteListId::EnemyShots).DeleteAll();
        Gunner(c.heading, 0, 0);
        ShipAt(300.0f, c.target);
        RunUpdate();
        ASSERT_EQ(List(SpriteListId::EnemyShots).GetCount(), 1u) << c.heading << " at " << c.target;
        CWorldSprite* shot = LastShot();
        // At the muzzle: the shot list updated before the gunner's.
        const float flown = std::atan2(shot->m_Velocity.y, shot->m_Velocity.x);
        EXPECT_NEAR(std::remainder(flown - c.expected, kTwoPi), 0.0f, 0.003f);
        EXPECT_NEAR(std::hypot(shot->m_Velocity.x, shot->m_Velocity.y), 10.0f, 0.01f);
        const float fromX = shot->GetPositionValue().x - 1000.0f;
        const float fromY = shot->GetPositionValue().y - 1000.0f;
        EXPECT_NEAR(std::hypot(fromX, fromY), 12.0f, 0.01f);
        EXPECT_NEAR(std::remainder(std::atan2(fromY, fromX) - c.expected, kTwoPi), 0.0f, 0.003f);
        EXPECT_FLOAT_EQ(shot->m_Health, 1.0f);
        EXPECT_EQ(shot->m_Points, 10);
        EXPECT_FLOAT_EQ(shot->m_Damage, 30.0f);
        EXPECT_FLOAT_EQ(shot->GetLifetime(), 2.0f);
        EXPECT_FLOAT_EQ(shot->GetDrag(), 1.0f);
        EXPECT_EQ(shot->GetEndEffect(), m_pImpact);
        EXPECT_NE(dynamic_cast<CLoopAnimationAI*>(shot->GetBehaviours()), nullptr);
    }
    // Beyond the fire cone, also the long way round, nothing.
    for (float target : { 1.6f, kTwoPi - 0.6f }) {
        List(SpriteListId::Enemies).DeleteAll();
        List(SpriteListId::EnemyShots).DeleteAll();
        Gunner(0.0f, 0, 0);
        ShipAt(300.0f, target);
        RunUpdate();
        EXPECT_EQ(List(SpriteListId::EnemyShots).GetCount(), 0u) << target;
    }
}

TEST_F(WeaponTest, ShotsAtOthersThanTheShipAreFriendly)
{
    CGunAI* gun = Gunner(0.0f, 0, 0, TargetSelector::kDebris);
    gun->SetShot(nullptr, 45.0f, 6.0f, 1.0f);
    Place(SpriteListId::Debris, 1100, 1000);
    RunUpdate();
    ASSERT_EQ(List(SpriteListId::PlayerShots).GetCount(), 1u);
    EXPECT_EQ(List(SpriteListId::EnemyShots).GetCount(), 0u);
    CWorldSprite* shot = LastShot(SpriteListId::PlayerShots);
    EXPECT_FLOAT_EQ(shot->m_Damage, 45.0f);
    EXPECT_NEAR(shot->m_Velocity.x, 6.0f, 0.01f);
    EXPECT_FLOAT_EQ(shot->GetLifetime(), 1.0f);
}

TEST_F(WeaponTest, AZapperHitsItsTargetEveryUpdateWithTheZapsDamage)
{
    CWorldSprite* zapper = Place(SpriteListId::Enemies, 300, 300);
    zapper->m_Damage = 150.0f;
    auto* zap = new CZapAI(TargetSelector::kDebris, 200.0f, 5.0f);
    zapper->AddBehaviour(zap);
    CWorldSprite* rock = Place(SpriteListId::Debris, 400, 300);
    rock->m_Health = 1000.0f;
    for (int i = 0; i < 30; ++i) {
        RunUpdate();
        ASSERT_EQ(GetZapList().m_Count, 1u);
    }
    EXPECT_FLOAT_EQ(rock->m_Health, 1000.0f - 30.0f * 5.0f);
    EXPECT_FLOAT_EQ(zapper->m_Damage, 150.0f);
    EXPECT_TRUE(zap->IsZapping());
    const ZapRecord& record = GetZapList().m_Records[0];
    EXPECT_FLOAT_EQ(record.m_EndX, 400.0f);
    EXPECT_EQ(record.m_StrandCount, 2u);
    EXPECT_EQ(record.m_Color.GetBlue(), 227);

    // The ship takes its hits through the ship's own rule.
    uint32_t shipHits = 0;
    float dealt = 0.0f;
    Game().TestHooks().m_ShipHit = [&](CGameSprite*, CGameSprite* from) {
        ++shipHits;
        dealt = from->m_Damage;
    };
    auto* shocker = Place(SpriteListId::Enemies, 2000, 2000);
    shocker->AddBehaviour(new CZapAI(TargetSelector::kShip, 200.0f, 7.0f));
    MakeShip(2100, 2000);
    for (int i = 0; i < 30; ++i)
        RunUpdate();
    EXPECT_EQ(shipHits, 30u);
    EXPECT_FLOAT_EQ(dealt, 7.0f);

    // Out of range: nothing, and the chain goes on.
    rock->SetPosition(520, 300);
    ASSERT_GE(FastSqrt(220.0f * 220.0f), 200.0f);
    auto* rest = new CountingAI();
    zapper->AddBehaviour(rest);
    const float health = rock->m_Health;
    RunUpdate();
    EXPECT_FLOAT_EQ(rock->m_Health, health);
    EXPECT_FALSE(zap->IsZapping());
    EXPECT_EQ(rest->m_Updates, 1u);
}

TEST_F(WeaponTest, TwentyOneZapsInOneUpdateDoTheirDamageAndTwentyAreDrawn)
{
    std::vector<CWorldSprite*> rocks;
    for (int i = 0; i < 21; ++i) {
        const float x = 20.0f + 36.0f * float(i);
        Place(SpriteListId::Enemies, x, 100)->AddBehaviour(new CZapAI(TargetSelector::kDebris, 100.0f, 10.0f));
        rocks.push_back(Place(SpriteListId::Debris, x, 150));
        rocks.back()->m_Health = 100.0f;
    }
    RunUpdate();
    for (CWorldSprite* rock : rocks)
        EXPECT_FLOAT_EQ(rock->m_Health, 90.0f);
    EXPECT_EQ(GetZapList().m_Count, 20u);

    // Zaps out of view are struck but not kept.
    ClearZapList();
    CWorldSprite* far = Place(SpriteListId::Enemies, 2500, 2000);
    CWorldSprite* farRock = Place(SpriteListId::Debris, 2550, 2000);
    farRock->m_Health = 100.0f;
    (void)far;
    List(SpriteListId::Enemies).GetTail()->AddBehaviour(new CZapAI(TargetSelector::kDebris, 100.0f, 10.0f));
    RunUpdate();
    EXPECT_FLOAT_EQ(farRock->m_Health, 90.0f);
    EXPECT_EQ(GetZapList().m_Count, 20u);
}

TEST_F(WeaponTest, ATrailPuffsAtItsRateAlongTheWayTheSpriteWent)
{
    // Enough frames that no puff ends during the test.
    CSequence* puff = MakeShapeSequence(30, 8, CColor(200, 200, 200, 255),
        [](Marolvent::CShape2D& shape, uint32_t) { AddCircle(shape, 0, 0, 3); });
    CWorldSprite* missile = Place(SpriteListId::PlayerShots, 1000, 1000);
    missile->SetDrag(1.0f);
    // 50 pixels in 0.1 s: 50 / 3 pixels a tick.
    missile->m_Velocity = CFPoint { 50.0f / 3.0f, 0.0f };
    missile->AddBehaviour(new CTrailAI(puff, 10.0f, 15.0f));
    CSpriteList& trail = List(SpriteListId::Trails);

    RunUpdate(0.1f);
    ASSERT_EQ(trail.GetCount(), 1u);
    CGameSprite* first = trail.GetHead();
    EXPECT_FLOAT_EQ(first->GetPositionValue().x, 1000.0f);
    EXPECT_FLOAT_EQ(first->GetPositionValue().y, 1000.0f);
    EXPECT_TRUE(first->GetFlags() & CGameSprite::kFrozen);
    EXPECT_FLOAT_EQ(first->GetDrag(), 0.0f);
    auto* animation = dynamic_cast<CPlayOnceAnimationAI*>(first->GetBehaviours());
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->GetFramesPerSecond(), 15.0f);

    // 0.3 s more: three puffs spread evenly from the last puff's place to
    // where the sprite is now (it moved on after the first puff).
    RunUpdate(0.3f);
    ASSERT_EQ(trail.GetCount(), 4u);
    for (uint32_t i = 1; i < 4; ++i)
        EXPECT_NEAR(trail.GetAt(i)->GetPositionValue().x, 1000.0f + 50.0f / 3.0f * float(i - 1), 0.01f);
    // Less than a puff's time carries over.
    RunUpdate(0.05f);
    EXPECT_EQ(trail.GetCount(), 4u);
    RunUpdate(0.05f);
    EXPECT_EQ(trail.GetCount(), 5u);
}

} // namespace
