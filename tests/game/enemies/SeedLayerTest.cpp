// The seed layer: how long it roams and when EZT settles it, its opening
// (tougher by 250 a second), its open loop that lays only with the ship
// near, and its seeds: a new layer first when the factory has room, homing
// seed shots after.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/enemies/ChaseAI.h"
#include "game/enemies/LaySeedAI.h"
#include "game/enemies/SoundedScene.h"
#include "game/enemies/TargetSelector.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/EZTSprite.h"
#include "game/sprites/EnemySprite.h"

using namespace game_test;

namespace {

// Layer() puts a frozen enemy in the world with a CLaySeedAI and a CountingAI behind it, and
// RunUntil() steps the world until the laying behaviour reaches a state. A crystal placed close by
// settles the layer after about 3 s instead of 15 or more, which keeps the runs short.
class SeedLayerTest : public SoundedScene {
protected:
    void SetUp() override
    {
        SoundedScene::SetUp();
        // Forty frames leave 31 to 39 for the open loop, as Layer() passes 31 as the lay frame.
        m_pLayerSequence = Sequence(40);
    }
    CSequence* Sequence(uint32_t frames)
    {
        return MakeShapeSequence(frames, 12, CColor(60, 200, 60, 255),
            [](Marolvent::CShape2D& shape, uint32_t i) { AddCircle(shape, 0, 0, 2.0f + float(i % 4)); });
    }
    // The tests that wait for a lay within a few updates count on the default divisor of 1.
    // Without a sequence of its own the layer gets the 40-frame one.
    CLaySeedAI* Layer(float x, float y, uint32_t divisor = 1, CSequence* sequence = nullptr)
    {
        auto* layer = new CEnemySprite();
        layer->SetSequence(sequence ? sequence : m_pLayerSequence);
        layer->ClearFrameFollowsAngle();
        layer->SetPosition(x, y);
        // The tests measure ship and crystal distances from the spot given here, so the layer must
        // not drift. Its behaviours still run while it is frozen.
        layer->AddFlags(CGameSprite::kFrozen);
        List(SpriteListId::Enemies).Add(layer);
        m_pLayer = layer;
        auto* laying = new CLaySeedAI(31, 3.0f, 15.0f, divisor, 0.25f);
        layer->AddBehaviour(laying);
        // Added after the laying behaviour, so it counts only the updates which that one passes
        // on.
        m_pRest = new CountingAI();
        layer->AddBehaviour(m_pRest);
        return laying;
    }
    // Updates until the state is reached; how many it took (0: not within limit).
    uint32_t RunUntil(CLaySeedAI* laying, CLaySeedAI::State state, uint32_t limit)
    {
        // The state is looked at only after an update, so a state that already holds and lasts
        // gives 1, never 0.
        for (uint32_t i = 1; i <= limit; ++i) {
            RunUpdate();
            if (laying->GetState() == state)
                return i;
        }
        return 0;
    }
    // The enemy factory with room for this many more bad guys: the level's
    // one wave allows as many more as there are now.
    void FactoryWithRoom(uint32_t room)
    {
        CSpawnAssets assets;
        assets.Set(SpawnSequence::SeedLayer, m_pLayerSequence);
        Game().SetSpawnAssets(assets);
        CLevelInfo& level = Game().GetLevelInfo();
        // The old waves go before the pointer to the first is overwritten. This also frees the
        // wave of an earlier call when a test changes the room halfway.
        level.FreeWaves();
        level.m_pFirstWave = new CWaveInfo();
        // The limit is fixed from the count at the time of the call, so the layer must already be
        // in its list. Room 0 makes the limit equal to the count, which leaves the factory full.
        level.m_pFirstWave->m_MaxBadGuys = Game().CountBadGuys() + room;
        level.m_pCurrentWave = level.m_pFirstWave;
    }
    uint32_t Enemies() { return List(SpriteListId::Enemies).GetCount(); }

    CSequence* m_pLayerSequence = nullptr;
    // The layer made last. Emptying the enemy list leaves this pointer stale until the next
    // Layer() call.
    CEnemySprite* m_pLayer = nullptr;
    CountingAI* m_pRest = nullptr;
};

TEST_F(SeedLayerTest, ALayerRoamsFifteenToTwentyTwoAndAHalfSeconds)
{
    float shortest = 100.0f, longest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        const CLaySeedAI laying(31, 3.0f, 15.0f, 4, 0.2f);
        shortest = std::min(shortest, laying.GetRoamTimer());
        longest = std::max(longest, laying.GetRoamTimer());
    }
    // The draws span 7.5 s, half of the 15 passed in. A tenth of a second is 1/75 of that, so
    // about five of 400 evenly spread draws fall that close to each end.
    EXPECT_GE(shortest, 15.0f);
    EXPECT_LT(shortest, 15.1f);
    EXPECT_LT(longest, 22.5f);
    EXPECT_GT(longest, 22.4f);

    // Far from EZT it roams (passing the update on) for its whole time.
    CLaySeedAI* laying = Layer(1000, 1000);
    const float roam = laying->GetRoamTimer();
    // 800 updates are 26.7 s, more than the longest roam of 22.5 s. No crystal is placed, so only
    // the timer can settle the layer.
    const uint32_t updates = RunUntil(laying, CLaySeedAI::kOpening, 800);
    EXPECT_NEAR(float(updates) / 30.0f, roam, 1.0f / 30.0f + 1e-3f);
    // The update that switches to opening is itself still passed on, so the two counts match
    // exactly.
    EXPECT_EQ(m_pRest->m_Updates, updates);
    RunUpdate();
    EXPECT_EQ(m_pRest->m_Updates, updates); // settled: the chain stops here
}

TEST_F(SeedLayerTest, EztWithin320SettlesItOnlyAfterItsFirstThreeSeconds)
{
    struct Case {
        float distance;
        bool settles;
    };
    for (const Case& c : { Case { 300.0f, true }, Case { 330.0f, false } }) {
        // The crystal of the case before, at 300, would otherwise settle this layer too.
        List(SpriteListId::Enemies).DeleteAll();
        List(SpriteListId::Ezt).DeleteAll();
        auto* crystal = new CEZTSprite();
        crystal->SetPosition(2000.0f + c.distance, 2000.0f);
        List(SpriteListId::Ezt).Add(crystal);
        CLaySeedAI* laying = Layer(2000, 2000);
        // 100 updates are 3.3 s, far below the shortest roam, so a layer that settles here does so
        // because of the crystal.
        const uint32_t updates = RunUntil(laying, CLaySeedAI::kOpening, 100);
        if (c.settles) {
            // 90 steps of 1/30 s make 3 s, but the single-precision sum may fall just short, which
            // costs one more update.
            EXPECT_GE(updates, 90u);
            EXPECT_LE(updates, 91u);
        } else {
            EXPECT_EQ(updates, 0u);
        }
    }
}

TEST_F(SeedLayerTest, OpeningItGainsHealthAndOpensAtTheLayFrame)
{
    auto* crystal = new CEZTSprite();
    crystal->SetPosition(1100, 1000);
    List(SpriteListId::Ezt).Add(crystal);
    CLaySeedAI* laying = Layer(1000, 1000);
    m_pLayer->m_Health = 120.0f;
    m_pLayer->SetAcceleration(CFPoint { 0.3f, 0.1f });
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpening, 100), 0u);
    // Taken once the opening has begun, so that only the 12 updates below count towards the gain.
    const float before = m_pLayer->m_Health;
    for (int i = 0; i < 12; ++i)
        RunUpdate();
    // 12 updates are 0.4 s, and 0.4 x 250 is 100. At one frame an update the animation stands at
    // frame 12 by then.
    EXPECT_NEAR(m_pLayer->m_Health - before, 100.0f, 0.01f);
    EXPECT_FLOAT_EQ(m_pLayer->GetDrag(), 0.9f);
    EXPECT_FLOAT_EQ(m_pLayer->GetAcceleration().x, 0.0f);
    EXPECT_EQ(m_pLayer->GetFrameIndex(), 12);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpen, 40), 0u);
    EXPECT_EQ(m_pLayer->GetFrameIndex(), 31);
    EXPECT_EQ(m_pLayer->GetEndEffect(), Game().GetGameSequence(GameSequence::LargeGore));
}

TEST_F(SeedLayerTest, ASettledLayerLaysOnlyWithTheShipWithin400)
{
    // 401 below, which the table root reads as exactly 400: out of reach.
    Game().GetShip()->SetPosition(1000, 1401);
    auto* crystal = new CEZTSprite();
    crystal->SetPosition(1000, 1100);
    List(SpriteListId::Ezt).Add(crystal);
    CLaySeedAI* laying = Layer(1000, 1000);
    // About 90 updates until it settles and 31 frames of opening fit well within 200.
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpen, 200), 0u);
    int32_t lowest = 100, highest = 0;
    // 20 s is some 66 passes of the nine-frame loop, each of which would end in a lay if the ship
    // were in reach.
    for (int i = 0; i < 600; ++i) {
        RunUpdate();
        ASSERT_EQ(laying->GetState(), CLaySeedAI::kOpen);
        lowest = std::min(lowest, m_pLayer->GetFrameIndex());
        highest = std::max(highest, m_pLayer->GetFrameIndex());
    }
    // The open animation loops from the lay frame to the end.
    EXPECT_EQ(lowest, 31);
    EXPECT_EQ(highest, 39);

    // The ship comes within 400: it lays at the end of the pass, playing
    // "LaySeed", six frames back and six forward.
    Game().GetShip()->SetPosition(1000, 1390);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kLaying, 20), 0u);
    EXPECT_EQ(CountPlaying(kLaySeedRate), 1u);
    std::vector<int32_t> frames { m_pLayer->GetFrameIndex() };
    // The frame is noted after the update, so the last entry, 31, belongs to the update that
    // returned to the open state. The cap of 20 ends the loop if that never happens.
    while (laying->GetState() == CLaySeedAI::kLaying && frames.size() < 20) {
        RunUpdate();
        frames.push_back(m_pLayer->GetFrameIndex());
    }
    const std::vector<int32_t> expected { 31, 30, 29, 28, 27, 26, 25, 26, 27, 28, 29, 30, 31 };
    EXPECT_EQ(frames, expected);
}

TEST_F(SeedLayerTest, TheFirstSeedIsANewLayerWhenThereIsRoomAndLaterOnesAreHomingShots)
{
    Game().GetShip()->SetPosition(1000, 1200);
    auto* crystal = new CEZTSprite();
    crystal->SetPosition(1000, 1100);
    List(SpriteListId::Ezt).Add(crystal);
    CLaySeedAI* laying = Layer(1000, 1000);
    // Room for two: only the first seed becomes a layer.
    FactoryWithRoom(2);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kLaying, 200), 0u);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpen, 20), 0u);
    ASSERT_EQ(Enemies(), 2u);
    EXPECT_TRUE(laying->HasSpawnedChild());
    auto* child = dynamic_cast<CEnemySprite*>(List(SpriteListId::Enemies).GetTail());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetSequence(), m_pLayerSequence) << "a Seed Layer";
    // The child has a laying behaviour of its own at the head of its chain.
    EXPECT_NE(dynamic_cast<CLaySeedAI*>(child->GetBehaviours()), nullptr);
    EXPECT_FALSE(child->IsMaterialising());
    // The layer puts it where it is.
    EXPECT_FLOAT_EQ(child->GetPositionValue().x, 1000.0f);
    EXPECT_FLOAT_EQ(child->GetPositionValue().y, 1000.0f);
    EXPECT_EQ(List(SpriteListId::EnemyShots).GetCount(), 0u);

    // The next seed does not ask the factory: a homing shot for 5 s.
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kLaying, 40), 0u);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpen, 20), 0u);
    EXPECT_EQ(Enemies(), 2u);
    ASSERT_EQ(List(SpriteListId::EnemyShots).GetCount(), 1u);
    auto* seed = static_cast<CWorldSprite*>(List(SpriteListId::EnemyShots).GetHead());
    EXPECT_EQ(seed->GetSequence(), Game().GetGameSequence(GameSequence::SeedShot));
    EXPECT_EQ(seed->GetEndEffect(), Game().GetGameSequence(GameSequence::SmallFire));
    // Still the full 5 s: RunUpdate runs the enemy shots before the enemies, so a seed laid in
    // this update starts to age in the next.
    EXPECT_FLOAT_EQ(seed->GetLifetime(), 5.0f);
    EXPECT_FLOAT_EQ(seed->m_Health, 1.0f);
    EXPECT_EQ(seed->m_Points, 30);
    EXPECT_FLOAT_EQ(seed->m_Damage, 100.0f);
    auto* animation = dynamic_cast<CLoopAnimationAI*>(seed->GetBehaviours());
    ASSERT_NE(animation, nullptr);
    auto* homing = dynamic_cast<CChaseAI*>(animation->GetNext());
    ASSERT_NE(homing, nullptr);
    EXPECT_EQ(homing->GetSelector(), TargetSelector::kShip);
    EXPECT_EQ(homing->GetRange(), 500u);
    EXPECT_FLOAT_EQ(homing->GetThrust(), 0.25f);
    // This is 60 pi a second, or a full turn in each update of 1/30 s, so the seed can face the
    // ship at once.
    EXPECT_FLOAT_EQ(homing->GetTurnRate(), 188.49556f);
    // It lives 5 s (150 steps of 1/30 add up to just under 5).
    for (int i = 0; i < 150; ++i)
        RunUpdate();
    // Looked up by pointer, not by count, because the layer goes on laying with the ship in reach
    // and more shots join the list meanwhile.
    EXPECT_NE(List(SpriteListId::EnemyShots).IndexOf(seed), -1);
    RunUpdate();
    EXPECT_EQ(List(SpriteListId::EnemyShots).IndexOf(seed), -1);
}

TEST_F(SeedLayerTest, WithoutRoomTheSeedIsAShotAndALaterSeedMayStillBeTheChild)
{
    Game().GetShip()->SetPosition(1000, 1200);
    auto* crystal = new CEZTSprite();
    crystal->SetPosition(1000, 1100);
    List(SpriteListId::Ezt).Add(crystal);
    CLaySeedAI* laying = Layer(1000, 1000);
    FactoryWithRoom(0);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kLaying, 200), 0u);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpen, 20), 0u);
    EXPECT_EQ(Enemies(), 1u);
    // A refused request does not use up the child, so the next seed asks the factory again.
    EXPECT_FALSE(laying->HasSpawnedChild());
    EXPECT_EQ(List(SpriteListId::EnemyShots).GetCount(), 1u);

    // Called again to count afresh: the limit is now one above the enemies present.
    FactoryWithRoom(1);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kLaying, 40), 0u);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpen, 20), 0u);
    EXPECT_EQ(Enemies(), 2u);
    EXPECT_TRUE(laying->HasSpawnedChild());
}

TEST_F(SeedLayerTest, AShortSequenceOpensAndLaysAtItsLastFrame)
{
    Game().GetShip()->SetPosition(1000, 1200);
    auto* crystal = new CEZTSprite();
    crystal->SetPosition(1000, 1100);
    List(SpriteListId::Ezt).Add(crystal);
    CLaySeedAI* laying = Layer(1000, 1000, 1, Sequence(20));
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpen, 200), 0u);
    // The lay frame of 31 lies beyond a 20-frame sequence, so the last frame, 19, takes its place.
    EXPECT_EQ(m_pLayer->GetFrameIndex(), 19);
    // The open loop is now a single frame, so the end of a pass comes almost at once and 5 updates
    // are enough.
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kLaying, 5), 0u);
    ASSERT_NE(RunUntil(laying, CLaySeedAI::kOpen, 20), 0u);
    EXPECT_EQ(List(SpriteListId::EnemyShots).GetCount(), 1u);
}

} // namespace
