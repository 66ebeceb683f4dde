// The enemy factory: every kind at every difficulty, its behaviour chain
// read back class by class with its parameters, and the values of its
// sprite; the room the current wave leaves; the drops; the Insane zap that
// strikes mines; and the materialising of a wave's enemies.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/ChainText.h"
#include "game/levels/EnemyKindTable.h"
#include "game/levels/FactoryScene.h"
#include "game/sprites/DeathWormSprite.h"
#include "game/sprites/EnemySprite.h"
#include "game/sprites/MaceChain.h"

using namespace game_test;

namespace {

// Creates enemies through the game's own factory and compares what comes back with tables written
// out in the tests. Each test first gives the level a wave, because the current wave's maximum
// decides whether CreateEnemy makes anything or answers null. The difficulty is a setting of the
// game, so Make sets it before it creates. Enemies stay in the Enemies list until a test deletes
// them or the scene's TearDown does, so the room must cover what a test piles up.
class EnemyFactoryTest : public FactoryScene {
protected:
    // The behaviours hold sequences as pointers, so the lambda hands NameOf to ChainText to turn
    // them into names such as "Scout Shot". A sequence the scene did not draw would show as "?"
    // and fail the comparison.
    std::string Chain(CGameSprite* sprite, CSpriteAI* chain)
    {
        return ChainText([this](const CSequence* s) { return NameOf(s); }).Describe(sprite, chain);
    }
    // Answers null when the wave has no room, so callers check before they use the enemy. The
    // difficulty stays set afterwards and also applies to later direct calls of CreateEnemy.
    CEnemySprite* Make(uint32_t kind, uint32_t difficulty, bool materialise = false)
    {
        Game().SetDifficulty(difficulty);
        return Game().CreateEnemy(kind, materialise, true);
    }
};

TEST_F(EnemyFactoryTest, EveryKindGetsItsChainAtEveryDifficulty)
{
    // None of the enemies is deleted during the loop: 32 rows and 8 extra enemies at difficulty 1
    // make 40 bad guys, so the wave must allow at least that many.
    AllowBadGuys(1000);
    struct Case {
        uint32_t kind;
        uint32_t difficulty;
        // The whole text is compared, so a behaviour that is missing, added, out of order or
        // differently tuned fails the row. Numbers must be written as ChainText prints them, for
        // example 1.666667.
        const char* chain;
    };
    // From the design tables; difficulty 1 is tuned as Normal (below).
    const Case cases[] = {
        { 0, 0,
            "Loop(1) Avoid(10,6) Zap(1,130,1) CarryEZT(188.4956,0.17) Circle(188.4956,80,60,0.17,1) "
            "Chase(188.4956,1,0.17,180) Wander(188.4956,0.17)" },
        { 0, 2,
            "Loop(1) Avoid(10,6) Zap(1,135,2) CarryEZT(188.4956,0.2) Circle(188.4956,80,60,0.2,1) "
            "Chase(188.4956,1,0.2,220) Wander(188.4956,0.2)" },
        { 0, 3,
            "Loop(1) Avoid(10,6) Zap(1,135,3) CarryEZT(188.4956,0.24) Circle(188.4956,80,60,0.24,1) "
            "Chase(188.4956,1,0.24,240) Wander(188.4956,0.24)" },
        { 0, 4,
            "Loop(1) Avoid(10,6) Zap(33,155,3) CarryEZT(188.4956,0.27) Circle(188.4956,80,60,0.27,1) "
            "Chase(188.4956,1,0.27,280) Wander(188.4956,0.27)" },
        { 1, 0,
            "Avoid(20,6) Gun(Scout Shot,0.1963495,0.09817477,1,25,30,90;Quad Laser Explode,30,10,2) "
            "CarryEZT(1.2,0.15) Wander(1.2,0.15)" },
        { 1, 2,
            "Avoid(20,6) Gun(Scout Shot,0.3926991,0.1963495,1,25,15,90;Quad Laser Explode,30,10,2) "
            "CarryEZT(1.5,0.2) Wander(1.5,0.2)" },
        { 1, 3,
            "Avoid(20,6) Gun(Scout Shot,0.3926991,0.3926991,1,25,15,90;Quad Laser Explode,30,10,2) "
            "CarryEZT(1.5,0.22) Wander(1.5,0.22)" },
        { 1, 4,
            "Avoid(20,6) Gun(Scout Shot,0.3926991,0.3926991,1,25,10,90;Quad Laser Explode,30,10,2) "
            "CarryEZT(2.1,0.3) Circle(2.1,100,60,0.3,1) Chase(2.1,1,0.3,500) Wander(2.1,0.3)" },
        { 2, 0,
            "Avoid(10,6) Gun(Death Worm Shot,0.3926991,0.1963495,1,25,20,60;Worm Shot,25,10,1.666667) "
            "Flee(4.2,1,0.55,175) Weave(40,2) Flee(4.2,32,0.55,500) Chase(4.2,1,0.55,700) Wander(4.2,0.55)" },
        { 2, 2,
            "Avoid(10,6) Gun(Death Worm Shot,0.3926991,0.3926991,1,25,15,45;Worm Shot,30,10,1.666667) "
            "Flee(5.25,1,0.75,175) Weave(40,2) Flee(5.25,32,0.75,500) Chase(5.25,1,0.75,700) "
            "Wander(5.25,0.75)" },
        { 2, 3,
            "Avoid(10,6) Gun(Death Worm Shot,0.7853982,0.3926991,1,25,10,30;Worm Shot,40,12,1.666667) "
            "Flee(5.4,1,0.8,175) Weave(40,2) Flee(5.4,32,0.8,500) Chase(5.4,1,0.8,700) Wander(5.4,0.8)" },
        { 2, 4,
            "Avoid(10,6) Gun(Death Worm Shot,0.7853982,0.7853982,1,25,7,20;Worm Shot,50,14,1.666667) "
            "Flee(5.7,1,0.84,175) Weave(40,2) Flee(5.7,32,0.84,500) Chase(5.7,1,0.84,700) Wander(5.7,0.84)" },
        { 3, 0,
            "Avoid(20,7) Gun(Scout Shot,0.1963495,0.09817477,1,25,25,90;Quad Laser Explode,15,8,1.666667) "
            "Flee(4.5,1,0.4,150) Chase(4.5,1,0.4,500) Wander(4.5,0.4)" },
        { 3, 2,
            "Avoid(20,7) Gun(Scout Shot,0.7853982,0.09817477,1,25,15,90;Quad Laser Explode,20,8,1.666667) "
            "Flee(4.5,1,0.4,150) Chase(4.5,1,0.4,500) Wander(4.5,0.4)" },
        { 3, 3,
            "Avoid(20,7) Gun(Scout Shot,0.3926991,0.1963495,1,25,15,90;Quad Laser Explode,30,8,1.666667) "
            "Flee(4.5,1,0.4,150) Chase(4.5,1,0.4,500) Wander(4.5,0.4)" },
        { 3, 4,
            "Avoid(20,7) Gun(Scout Shot,0.3926991,0.3926991,1,25,10,90;Quad Laser Explode,30,8,1.666667) "
            "Flee(4.5,1,0.4,150) Chase(4.5,1,0.4,500) Wander(4.5,0.4)" },
        { 4, 0,
            "Avoid(40,7) Guard(300,500,3,0.6,8,1) "
            "Gun(Drone Shot,0.3926991,0.09817477,1,40,4,90;SmallFire,20,10,1.666667) "
            "Circle(2.1,150,60,0.5,1) "
            "Chase(2.1,1,0.5,500) Wander(2.1,0.5)" },
        { 4, 2,
            "Avoid(40,7) Guard(300,500,3,0.6,8,1) Gun(Drone "
            "Shot,0.3926991,0.1963495,1,40,3,90;SmallFire,30,10,2) "
            "Circle(3,150,60,0.6,1) Chase(3,1,0.6,500) Wander(3,0.6)" },
        { 4, 3,
            "Avoid(40,7) Guard(300,500,3,0.6,8,1) Gun(Drone "
            "Shot,0.3926991,0.3926991,1,40,3,90;SmallFire,35,13,2) "
            "Circle(3.6,150,60,0.6,1) Chase(3.6,1,0.6,500) Wander(3.6,0.6)" },
        { 4, 4,
            "Avoid(40,7) Guard(300,500,3,0.6,8,1) Gun(Drone "
            "Shot,0.7853982,0.3926991,1,40,2,90;SmallFire,40,17,2) "
            "Circle(4.5,150,60,0.7,1) Chase(4.5,1,0.7,500) Wander(4.5,0.7)" },
        { 5, 0, "Avoid(20,6) Chase(2.1,1,0.3,500) Wander(2.1,0.3)" },
        { 5, 2, "Avoid(20,6) Chase(3,1,0.4,500) Wander(3,0.4)" },
        { 5, 3, "Avoid(20,6) Chase(3.6,1,0.45,500) Wander(3.6,0.45)" },
        { 5, 4, "Avoid(20,6) Chase(4.5,1,0.47,500) Wander(4.5,0.47)" },
        { 6, 0, "LaySeed(31,3,15,7,0.17) Avoid(60,7) Wander(6.283185,0.2)" },
        { 6, 2, "LaySeed(31,3,15,5,0.2) Avoid(60,7) Wander(6.283185,0.2)" },
        { 6, 3, "LaySeed(31,3,15,4,0.25) Avoid(60,7) Wander(6.283185,0.2)" },
        { 6, 4, "LaySeed(31,3,15,2,0.37) Avoid(60,7) Wander(6.283185,0.2)" },
        { 7, 0,
            "Avoid(40,7) Gun(Drone Shot,0.1963495,0.09817477,1,45,5,90;SmallFire,20,10,2) "
            "Circle(3,150,60,0.6,1) Chase(3,1,0.7,500) Wander(3,0.7)" },
        { 7, 2,
            "Avoid(40,7) Gun(Drone Shot,0.3926991,0.1963495,1,45,3,90;SmallFire,30,10,2) "
            "Circle(3,150,60,0.6,1) Chase(3,1,0.7,500) Wander(3,0.7)" },
        { 7, 3,
            "Avoid(40,7) Gun(Drone Shot,0.3926991,0.3926991,1,45,2,90;SmallFire,40,10,2) "
            "Circle(3,150,60,0.6,1) Chase(3,1,0.7,500) Wander(3,0.7)" },
        { 7, 4,
            "Avoid(40,7) Gun(Drone Shot,0.7853982,0.3926991,1,45,2,90;SmallFire,50,10,2) "
            "Circle(3,150,60,0.6,1) Chase(3,1,0.7,500) Wander(3,0.7)" },
    };
    // An unexpected null ends the test here, since the chain could not be read from it. A wrong
    // chain only marks a failure, and the remaining rows still run.
    for (const Case& c : cases) {
        CEnemySprite* enemy = Make(c.kind, c.difficulty);
        ASSERT_NE(enemy, nullptr) << c.kind;
        EXPECT_EQ(Chain(enemy, enemy->GetBehaviours()), c.chain)
            << "kind " << c.kind << ", difficulty " << c.difficulty;
        // Difficulty 1 has no rows of its own: a second enemy made at 1 must give the same text as
        // the row for 2. A change that sets the two apart needs new rows here.
        if (c.difficulty == 2) {
            CEnemySprite* one = Make(c.kind, 1);
            EXPECT_EQ(Chain(one, one->GetBehaviours()), c.chain) << "kind " << c.kind << " at 1";
        }
    }
}

TEST_F(EnemyFactoryTest, EveryKindGetsItsSpriteValuesScaledByTheDifficulty)
{
    AllowBadGuys(1000);
    // The values before scaling. Only health and damage are multiplied by the difficulty's factor;
    // the points, the drop chance and the sounds must be the same at all five difficulties.
    struct Kind {
        const char* sequence;
        const char* endEffect;
        bool followsAngle;
        float health, damage;
        int32_t points;
        float dropChance;
        SpawnAudio fire, hurt;
    };
    // The row's position is the kind's number, so rows must keep that order. Too many rows would
    // not compile, but a forgotten one would silently be filled with zeros and null names.
    const Kind kinds[kEnemyKindCount] = {
        { "Electro Drone", "Large Gore", false, 500, 150, 110, 0.0f, SpawnAudio::EnemyFire,
            SpawnAudio::EnemyDamaged },
        { "Harvester", "Small Gore", true, 80, 150, 30, 0.2f, SpawnAudio::EnemyFire,
            SpawnAudio::EnemyDamaged },
        { "Death Worm Head", "Small Gore", true, 400, 150, 60, 0.4f, SpawnAudio::EnemyFire2,
            SpawnAudio::EnemyDamaged },
        { "Scout", "Small Gore", true, 175, 120, 60, 0.3f, SpawnAudio::EnemyFire, SpawnAudio::EnemyDamaged },
        { "EZT Guard", "Large Gore", true, 180, 150, 80, 0.3f, SpawnAudio::EnemyFire,
            SpawnAudio::EnemyDamaged },
        { "Clag Bot", "Large Gore", true, 400, 100, 120, 0.5f, SpawnAudio::EnemyFire,
            SpawnAudio::EnemyDamaged },
        { "Seed Layer", "SmallFire", false, 50, 150, 90, 0.2f, SpawnAudio::EnemyFire,
            SpawnAudio::SeedLayerDamaged },
        { "Defense Drone", "Small Gore", true, 250, 150, 130, 0.25f, SpawnAudio::EnemyFire,
            SpawnAudio::EnemyDamaged },
    };
    // Health and damage factors by difficulty 0 to 4.
    const float healthScale[] = { 0.75f, 1.0f, 1.0f, 1.5f, 2.5f };
    // Indexed by difficulty, as is the health scale. An Electro Drone at 4 has 500 * 2.5 = 1250
    // health and 150 * 1.5 = 225 damage.
    const float damageScale[] = { 0.75f, 1.0f, 1.0f, 1.25f, 1.5f };
    CAudio* destroyed = Game().GetSpawnAssets().Get(SpawnAudio::EnemyDestroyed);
    // Without this check a sound that was not found would be null on both sides of the comparison
    // below and pass unnoticed.
    ASSERT_NE(destroyed, nullptr);
    for (uint32_t kind = 0; kind < kEnemyKindCount; ++kind) {
        const Kind& k = kinds[kind];
        for (uint32_t difficulty = 0; difficulty <= 4; ++difficulty) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", difficulty " + std::to_string(difficulty));
            // Must come before Make, which draws the spot. Noting afresh for each enemy keeps the
            // spots drawn for earlier enemies from counting as this one's.
            NoteGenerator();
            CEnemySprite* enemy = Make(kind, difficulty);
            ASSERT_NE(enemy, nullptr);
            EXPECT_EQ(NameOf(enemy->GetSequence()), k.sequence);
            EXPECT_EQ(NameOf(enemy->GetEndEffect()), k.endEffect);
            EXPECT_EQ(enemy->FrameFollowsAngle(), k.followsAngle);
            // Exact comparison works here because the factors and products are exact in single
            // precision, for example 175 * 0.75 = 131.25. A factor such as 0.8 would need a
            // tolerance.
            EXPECT_EQ(enemy->m_Health, k.health * healthScale[difficulty]);
            EXPECT_EQ(enemy->m_Damage, k.damage * damageScale[difficulty]);
            EXPECT_EQ(enemy->m_Points, k.points);
            EXPECT_EQ(enemy->m_DropChance, k.dropChance);
            EXPECT_EQ(enemy->m_pFireAudio, Game().GetSpawnAssets().Get(k.fire));
            EXPECT_EQ(enemy->m_pHurtAudio, Game().GetSpawnAssets().Get(k.hurt));
            EXPECT_EQ(enemy->m_pDeathAudio, destroyed);
            EXPECT_EQ(Rgb(enemy->GetColor()), "255,0,0") << "a red blip";
            EXPECT_EQ(enemy->m_bBadGuy, 1);
            EXPECT_EQ(enemy->m_ExplosionCount, 1);
            // The newest enemy must be the last in the list; those made earlier in the loop are
            // still in front of it.
            EXPECT_EQ(List(SpriteListId::Enemies).GetTail(), enemy);
            // The search may draw several spots before it settles, so the scene replays the words
            // drawn since the note and tries each neighbouring pair as x and y.
            EXPECT_TRUE(StandsOnDrawnSpot(*enemy)) << "at a free spot";
            // Tested in both directions: the worm kind must be the derived class, and the other
            // kinds must not be. The cast to CDeathWormSprite further down relies on this.
            EXPECT_EQ(dynamic_cast<CDeathWormSprite*>(enemy) != nullptr, kind == EnemyType::kDeathWorm);
        }
    }
    // The table other parts read says the same at Normal.
    for (uint32_t kind = 0; kind < kEnemyKindCount; ++kind) {
        // Compared without a factor, because the scale at Normal is 1.
        EXPECT_EQ(GetEnemyKindTable()[kind].m_Health, kinds[kind].health);
        EXPECT_EQ(GetEnemyKindTable()[kind].m_Damage, kinds[kind].damage);
    }
    EXPECT_STREQ(GetEnemyKindTable()[EnemyType::kHarvester].m_Name, "Harvester");

    // The worm's body lies coiled on the head where it was placed.
    CEnemySprite* worm = Make(EnemyType::kDeathWorm, 2);
    CMaceChain& body = static_cast<CDeathWormSprite*>(worm)->GetBody();
    // Stops the test if the count is wrong, because an empty body would let the loop below pass
    // without checking a link and leave no tail to ask.
    ASSERT_EQ(body.GetCount(), CDeathWormSprite::kBodyLinks);
    for (CGameSprite* link = body.GetHead(); link; link = link->GetNextInList())
        EXPECT_EQ(link->GetPositionValue().x, worm->GetPositionValue().x);
    // The last link has a sequence of its own, known here by the name DrawArt gave it.
    EXPECT_EQ(NameOf(body.GetTail()->GetSequence()), "Death Worm Tail");
}

TEST_F(EnemyFactoryTest, AFullWaveRefusesUntilABadGuyDies)
{
    AllowBadGuys(3);
    for (uint32_t i = 0; i < 3; ++i)
        ASSERT_NE(Game().CreateEnemy(EnemyType::kClagBot, false, true), nullptr);
    // Noted after the three enemies are placed, so that DrewNothing speaks only of the refused
    // call. It shows that the room is tested before a spot is drawn.
    NoteGenerator();
    EXPECT_EQ(Game().CreateEnemy(EnemyType::kScout, true, true), nullptr);
    EXPECT_EQ(List(SpriteListId::Enemies).GetCount(), 3u);
    EXPECT_TRUE(DrewNothing()) << "nothing made, nothing placed";

    // Debris and the ship's drones are no bad guys; a plain enemy without
    // the marker neither.
    Place(SpriteListId::Enemies, 100, 100);
    // Still refused, as the three Clag Bots are alive. Whether the plain enemy counts shows only
    // after one of them dies.
    EXPECT_EQ(Game().CreateEnemy(EnemyType::kScout, true, true), nullptr);
    // The head is the first Clag Bot. Finishing it and updating the list leaves two bad guys and
    // the plain enemy; if the plain one counted, the list would still be full at 3 and the next
    // call would answer null.
    List(SpriteListId::Enemies).GetHead()->Finish();
    List(SpriteListId::Enemies).UpdateAll(kTick);
    EXPECT_NE(Game().CreateEnemy(EnemyType::kScout, true, true), nullptr);
    // The Scout just made is the third bad guy again, so the room is used up after one.
    EXPECT_EQ(Game().CreateEnemy(EnemyType::kScout, true, true), nullptr);

    // A kind past the last (what a pick over zero weights answers) makes
    // nothing, room or not; and a level without a wave has no room.
    AllowBadGuys(100);
    // There is room for 100 now, so the null can only come from the kind. The first number past
    // the table and the largest possible one are both tried.
    EXPECT_EQ(Game().CreateEnemy(kEnemyKindCount, false, true), nullptr);
    EXPECT_EQ(Game().CreateEnemy(0xFFFFFFFFu, false, true), nullptr);
    SetWaves({});
    EXPECT_EQ(Game().CreateEnemy(EnemyType::kClagBot, false, true), nullptr);
    // Three Clag Bots and the plain enemy, less the one finished, plus one Scout make 4; the
    // refused calls added nothing.
    EXPECT_EQ(List(SpriteListId::Enemies).GetCount(), 4u);
}

TEST_F(EnemyFactoryTest, AnElectroDroneNeverDropsAndAClagBotHalfTheTime)
{
    // Room for a single enemy, so the second case depends on the list being emptied at the end of
    // the first.
    AllowBadGuys(1);
    CLevelInfo& level = Game().GetLevelInfo();
    level.m_GoodyFactors[4] = 1;
    // The totals are derived from the factors and must be computed again after a factor is changed
    // by hand.
    level.ComputeFactorTotals();
    struct Case {
        uint32_t kind;
        double chance;
    };
    for (const Case& c : { Case { EnemyType::kElectroDrone, 0.0 }, Case { EnemyType::kClagBot, 0.5 } }) {
        CEnemySprite* enemy = Make(c.kind, 2);
        ASSERT_NE(enemy, nullptr);
        // At a chance of 0.5 about 1000 drops are expected, with a standard deviation of about 22,
        // so a clearly different chance stands out.
        constexpr uint32_t kTrials = 2000;
        uint32_t drops = 0;
        for (uint32_t i = 0; i < kTrials; ++i) {
            // The roll is repeated on the same living enemy, with no need to kill it for each
            // trial. The answer is the goody's index or kNoDrop.
            const int32_t goody = enemy->RollDrop();
            drops += goody != CWorldSprite::kNoDrop ? 1 : 0;
            if (goody != CWorldSprite::kNoDrop) {
                EXPECT_EQ(goody, 4);
            }
        }
        // A chance of zero allows no spread: a single drop in 2000 rolls is already wrong, so the
        // count is compared exactly.
        if (c.chance == 0.0)
            EXPECT_EQ(drops, 0u);
        else
            EXPECT_TRUE(WithinBinomial99(drops, kTrials, c.chance)) << drops;
        List(SpriteListId::Enemies).DeleteAll();
    }
}

TEST_F(EnemyFactoryTest, OnlyOnInsaneTheElectroDronesZapStrikesMines)
{
    for (uint32_t difficulty : { 2u, 4u }) {
        // The second pass starts from empty lists: the first drone would take the only room, and
        // its mine could be struck as well.
        List(SpriteListId::Enemies).DeleteAll();
        List(SpriteListId::Mines).DeleteAll();
        AllowBadGuys(1);
        CEnemySprite* drone = Make(EnemyType::kElectroDrone, difficulty);
        ASSERT_NE(drone, nullptr);
        // The drone stands on a randomly drawn spot, so the mine is placed relative to it, 60 to
        // its right.
        CWorldSprite* mine
            = Place(SpriteListId::Mines, drone->GetPositionValue().x + 60, drone->GetPositionValue().y);
        mine->m_Health = 40.0f;
        RunUpdate();
        // Only one update has run, so the mine loses 3 once at difficulty 4 (40 - 3 = 37) and
        // keeps its full health at 2.
        EXPECT_EQ(mine->m_Health, difficulty == 4 ? 37.0f : 40.0f) << "difficulty " << difficulty;
    }
}

TEST_F(EnemyFactoryTest, AWaveEnemyCannotBeHitForTwoSecondsAStartEnemyAtOnce)
{
    AllowBadGuys(2);
    CEnemySprite* start = Game().CreateEnemy(EnemyType::kClagBot, false, true);
    CEnemySprite* wave = Game().CreateEnemy(EnemyType::kClagBot, true, true);
    ASSERT_TRUE(start && wave);
    // A shot lying on one enemy: how many of the list it hits.
    auto hits = [this](CEnemySprite* at) {
        // The shot joins no list and is deleted before the lambda returns, so repeated calls leave
        // nothing behind. Its position is read from the enemy each time, which keeps it on an
        // enemy that has moved.
        auto* shot = new CWorldSprite();
        shot->SetSequence(Art(SpawnSequence::ScoutShot));
        shot->SetPositionFrom(at->GetPositionValue());
        uint32_t count = 0;
        // The callback captures nothing and reaches the counter through the void pointer, adding
        // one for each enemy the shot meets.
        List(SpriteListId::Enemies)
            .CollideWithSprite([](CGameSprite*, CGameSprite*, void* n) { ++*static_cast<uint32_t*>(n); },
                &count, shot, nullptr, nullptr, false);
        delete shot;
        return count;
    };
    EXPECT_EQ(hits(start), 1u);
    EXPECT_EQ(hits(wave), 0u);
    EXPECT_TRUE(wave->IsMaterialising());
    uint32_t updates = 0;
    // The limit of 100 updates keeps an enemy that never finishes materialising from hanging the
    // test; the upper bound below then reports it.
    while (wave->IsMaterialising() && updates < 100) {
        EXPECT_EQ(hits(wave), 0u) << updates;
        RunUpdate();
        ++updates;
    }
    // 2 s, a tick more as the steps of 1/30 s add up in single precision.
    EXPECT_GE(updates, 60u);
    EXPECT_LE(updates, 61u);
    // The same probe that met nothing during the materialising now hits, so the protection ends
    // together with that state.
    EXPECT_EQ(hits(wave), 1u);
}

} // namespace
