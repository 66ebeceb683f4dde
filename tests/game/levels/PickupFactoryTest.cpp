// The debris, goody and effect factories: each debris kind with its
// sounds, toughness (never scaled) and fires, red on the radar and frozen,
// bursting into its fires when destroyed;
// each goody with its picture, loop, pickup sound and effect, light grey on
// the radar but the purple shield; effects that play once where they are
// put, and nothing for a null sequence.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/FactoryScene.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/EnemySprite.h"
#include "game/sprites/GoodySprite.h"

using namespace game_test;

namespace {

// The tests here make objects through the game's factories and compare their fields with tables
// written out in the tests, where a row's index is the kind number passed to the factory. The
// debris and goody tests call NoteGenerator just before each creation and StandsOnDrawnSpot just
// after it, so nothing else may draw in between. New sprites are looked up at the tail of their
// list, then some are updated or destroyed to see how they behave. The fixture adds nothing to
// FactoryScene, which supplies the game, its lists and the helpers.
class PickupFactoryTest : public FactoryScene { };

// Runs one table at three difficulties, so a health that followed the difficulty would fail in at
// least two of the rounds.
TEST_F(PickupFactoryTest, DebrisIsFrozenRedToughUnscaledAndBurstsIntoItsFires)
{
    struct Case {
        const char* sequence;
        SpawnAudio hurt, death;
        int32_t explosions;
        float health;
    };
    // The size comes from kDebrisKindCount: a smaller count would not compile, while a larger one
    // would leave zeroed rows with a null name at the end.
    const Case cases[kDebrisKindCount] = {
        { "Rock 1", SpawnAudio::AsteroidHit, SpawnAudio::AsteroidExplosion, 3, 1500 },
        { "Rock 2", SpawnAudio::AsteroidHit, SpawnAudio::AsteroidExplosion, 3, 2000 },
        { "Rock 3", SpawnAudio::AsteroidHit, SpawnAudio::AsteroidExplosion, 3, 2000 },
        { "Rock 4", SpawnAudio::AsteroidHit, SpawnAudio::AsteroidExplosion, 4, 2000 },
        { "Rock 5", SpawnAudio::AsteroidHit, SpawnAudio::AsteroidExplosion, 2, 2000 },
        { "Rock Junk 1", SpawnAudio::AsteroidHitBig, SpawnAudio::AsteroidExplodeBig, 8, 1000 },
        { "Rock Junk 2", SpawnAudio::AsteroidHitBig, SpawnAudio::AsteroidExplodeBig, 9, 1300 },
        { "Rock Junk 3", SpawnAudio::AsteroidHitBig, SpawnAudio::AsteroidExplodeBig, 8, 1300 },
    };
    const CSpawnAssets& assets = Game().GetSpawnAssets();
    for (uint32_t difficulty : { 0u, 2u, 4u }) {
        Game().SetDifficulty(difficulty);
        for (uint32_t kind = 0; kind < kDebrisKindCount; ++kind) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", difficulty " + std::to_string(difficulty));
            const Case& c = cases[kind];
            NoteGenerator();
            CEnemySprite* debris = Game().CreateDebris(kind);
            ASSERT_NE(debris, nullptr);
            // Debris of earlier kinds and rounds stays in the list, so the new sprite is sought at
            // the tail.
            EXPECT_EQ(List(SpriteListId::Debris).GetTail(), debris);
            EXPECT_TRUE(StandsOnDrawnSpot(*debris)) << "at a free spot";
            EXPECT_EQ(NameOf(debris->GetSequence()), c.sequence);
            EXPECT_EQ(debris->m_pHurtAudio, assets.Get(c.hurt));
            EXPECT_EQ(debris->m_pDeathAudio, assets.Get(c.death));
            EXPECT_EQ(debris->m_pFireAudio, assets.Get(SpawnAudio::EnemyFire));
            EXPECT_EQ(debris->m_ExplosionCount, c.explosions);
            EXPECT_EQ(NameOf(debris->GetEndEffect()), "Large Fire");
            EXPECT_EQ(debris->m_Health, c.health) << "never scaled by the difficulty";
            EXPECT_EQ(debris->m_Damage, 50.0f);
            EXPECT_EQ(debris->m_Points, 10);
            // This holds only while autopilot is off, so autopilot is switched on after these
            // loops.
            EXPECT_EQ(debris->m_DropChance, 0.9f);
            EXPECT_EQ(Rgb(debris->GetColor()), "164,0,0");
            EXPECT_TRUE(debris->GetFlags() & CGameSprite::kFrozen);
            EXPECT_EQ(debris->m_bBadGuy, 0);
            auto* spin = dynamic_cast<CLoopAnimationAI*>(debris->GetBehaviours());
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->GetFramesPerSecond(), 30.0f);
            // No second behaviour follows the spin in the chain.
            EXPECT_EQ(spin->GetNext(), nullptr);
        }
    }
    // Frozen, it spins in place.
    CEnemySprite* rock = static_cast<CEnemySprite*>(List(SpriteListId::Debris).GetHead());
    // A velocity that would move an unfrozen sprite; without it the unchanged position would prove
    // nothing.
    rock->m_Velocity = { 3, 2 };
    const CFPoint before = rock->GetPositionValue();
    RunUpdate();
    EXPECT_EQ(rock->GetPositionValue().x, before.x);
    // Thirty frames a second at thirty ticks a second is one frame a tick, so one update leads
    // from frame 0 to 1.
    EXPECT_EQ(rock->GetFrameIndex(), 1);

    // The credits run's debris always drops; kinds past the last make nothing.
    Game().SetAutopilot(true);
    EXPECT_EQ(Game().CreateDebris(3)->m_DropChance, 1.0f);
    // Taken after the autopilot rock was added, so that only the refused kind could change it.
    const uint32_t count = List(SpriteListId::Debris).GetCount();
    EXPECT_EQ(Game().CreateDebris(kDebrisKindCount), nullptr);
    EXPECT_EQ(List(SpriteListId::Debris).GetCount(), count);
}

// Destroyed, a rock bursts into its fires: one where it was and the rest
// over its picture.
TEST_F(PickupFactoryTest, DestroyedRock4BurstsIntoFourFiresAndRockJunk2IntoNine)
{
    // Kinds count from 0, so kind 3 is "Rock 4"; the fires repeat the explosion counts of rows 3
    // and 6 in the table above.
    const struct {
        uint32_t kind;
        const char* name;
        uint32_t fires;
    } cases[] = { { 3, "Rock 4", 4 }, { 6, "Rock Junk 2", 9 } };
    for (const auto& c : cases) {
        // Without this the second case would also count the first one's fires, 4 + 9 = 13 instead
        // of 9.
        List(SpriteListId::Effects).DeleteAll();
        CEnemySprite* rock = Game().CreateDebris(c.kind);
        ASSERT_NE(rock, nullptr);
        ASSERT_EQ(NameOf(rock->GetSequence()), c.name);
        CDrovaGame::DestroySprite(rock, nullptr, nullptr);
        // The rock is only marked finished and can still be read, as no update has run since.
        EXPECT_TRUE(rock->IsFinished());
        uint32_t fires = 0;
        for (CGameSprite* s = List(SpriteListId::Effects).GetHead(); s; s = s->GetNextInList())
            fires += NameOf(s->GetSequence()) == "Large Fire" ? 1 : 0;
        EXPECT_EQ(fires, c.fires) << c.name;
        // The total equals the count of fires by name, so the burst adds no other effect.
        EXPECT_EQ(List(SpriteListId::Effects).GetCount(), c.fires) << c.name;
    }
}

TEST_F(PickupFactoryTest, GoodiesLoopTheirPictureGreyOnTheRadarButTheShieldPurple)
{
    struct Case {
        const char* sequence;
        float framesPerTick;
        SpawnAudio pickup;
        const char* effect;
        const char* blip;
    };
    // The array takes its size from its rows, but the loop below stops at a fixed 11: change both
    // together.
    const Case cases[] = {
        { "Extra Life", 0.5f, SpawnAudio::ExtraLife, "Goodie PickUp Puff", "200,200,200" },
        { "Mine Goody", 0.5f, SpawnAudio::PickupGoody, "Goodie PickUp Puff", "200,200,200" },
        { "Electro Mine Goody", 0.5f, SpawnAudio::PickupGoody, "Goodie PickUp Puff", "200,200,200" },
        { "Companion Drone Goody", 0.5f, SpawnAudio::LaunchCompanionDrone, "Goodie PickUp Puff",
            "200,200,200" },
        { "Red Laser Goody", 0.5f, SpawnAudio::GetGuns, "Goodie PickUp Puff", "200,200,200" },
        { "Quad Laser Goody", 0.5f, SpawnAudio::GetGuns, "Goodie PickUp Puff", "200,200,200" },
        { "Spread Gun Goody", 0.5f, SpawnAudio::GetGuns, "Goodie PickUp Puff", "200,200,200" },
        { "Blue Missile Goody", 0.5f, SpawnAudio::GetGuns, "Goodie PickUp Puff", "200,200,200" },
        { "Red Missile Goody", 0.5f, SpawnAudio::GetGuns, "Goodie PickUp Puff", "200,200,200" },
        { "Drovaer Missiles", 0.5f, SpawnAudio::GetGuns, "Goodie PickUp Puff", "200,200,200" },
        { "Shield", 1.0f, SpawnAudio::PickupGoody, "Shield Obtained", "192,0,240" },
    };
    for (uint32_t kind = 0; kind < 11; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const Case& c = cases[kind];
        NoteGenerator();
        CGoodySprite* goody = Game().CreateGoody(kind);
        ASSERT_NE(goody, nullptr);
        EXPECT_EQ(List(SpriteListId::Goodies).GetTail(), goody);
        EXPECT_TRUE(StandsOnDrawnSpot(*goody)) << "at a free spot";
        EXPECT_EQ(goody->m_GoodyKind, kind);
        EXPECT_EQ(NameOf(goody->GetSequence()), c.sequence);
        EXPECT_EQ(goody->m_pDeathAudio, Game().GetSpawnAssets().Get(c.pickup)) << "the pickup sound";
        EXPECT_EQ(NameOf(goody->GetEndEffect()), c.effect);
        EXPECT_EQ(Rgb(goody->GetColor()), c.blip);
        EXPECT_EQ(goody->m_Points, 10);
        EXPECT_TRUE(goody->GetFlags() & CGameSprite::kFrozen);
        auto* loop = dynamic_cast<CLoopAnimationAI*>(goody->GetBehaviours());
        ASSERT_NE(loop, nullptr);
        // The table counts frames per tick and the behaviour frames per second: 0.5 gives 15, the
        // shield's 1.0 gives 30.
        EXPECT_EQ(loop->GetFramesPerSecond(), c.framesPerTick * 30.0f);
    }
    // The mace and anything past it are not made here.
    EXPECT_EQ(Game().CreateGoody(uint32_t(GoodyKind::Mace)), nullptr);
    // 12 is also what the weighted pick answers when no goody is chosen, so it must make nothing.
    EXPECT_EQ(Game().CreateGoody(12), nullptr);
    // One for each row of the table; the two refused calls added none.
    EXPECT_EQ(List(SpriteListId::Goodies).GetCount(), 11u);
}

TEST_F(PickupFactoryTest, AnEffectPlaysOnceWhereItIsPutAndANullOneIsNothing)
{
    // Sounds are heard from the ship, so it stands close to where the effects are put.
    MakeShip(1000, 1000);
    CAudio* sound = Game().GetSpawnAssets().Get(SpawnAudio::AsteroidHit);
    CSpriteList& effects = List(SpriteListId::Effects);

    // The sound is a real one, so its silence is due to the null sequence alone.
    Game().SpawnEffect(1010, 990, nullptr, 1.0f, sound);
    EXPECT_EQ(effects.GetCount(), 0u);
    EXPECT_EQ(CountPlaying(SpawnAudio::AsteroidHit), 0u) << "nor is its sound played";

    // Four frames at half a frame a tick: gone after eight updates.
    CSequence* puff = Art(SpawnSequence::ShieldObtained);
    Game().SpawnEffect(1010.6f, 990.2f, puff, 0.5f, sound);
    ASSERT_EQ(effects.GetCount(), 1u);
    auto* effect = effects.GetHead();
    EXPECT_EQ(effect->GetPositionValue().x, 1010.6f);
    // 1010.6 rounds up to 1011, where cutting off the fraction would give 1010; the float position
    // keeps the fraction.
    EXPECT_EQ(effect->GetRoundedPosition().x, 1011);
    EXPECT_EQ(effect->GetSequence(), puff);
    EXPECT_FALSE(effect->FrameFollowsAngle());
    EXPECT_TRUE(effect->GetFlags() & CGameSprite::kFrozen);
    EXPECT_EQ(effect->GetDrag(), 0.0f);
    EXPECT_EQ(CountPlaying(SpawnAudio::AsteroidHit), 1u);
    uint32_t updates = 0;
    // The limit of 20 turns an effect that never ends into a failed count instead of an endless
    // loop.
    while (effects.GetCount() > 0 && updates < 20) {
        RunUpdate();
        ++updates;
    }
    // 4 frames / 0.5 a tick = 8. The effect has left the list by now, so its pointer must not be
    // used any more.
    EXPECT_EQ(updates, 8u);

    // At a sprite: its float position.
    CWorldSprite* rock = Place(SpriteListId::Debris, 1200.25f, 800.5f);
    // The list is empty again, so its head can only be this new effect.
    Game().SpawnEffectAt(rock, puff, 1.0f, nullptr);
    ASSERT_EQ(effects.GetCount(), 1u);
    // Quarters and halves are exact in a float, so a position rounded on the way would show.
    EXPECT_EQ(effects.GetHead()->GetPositionValue().x, 1200.25f);
    EXPECT_EQ(effects.GetHead()->GetPositionValue().y, 800.5f);
}

} // namespace
