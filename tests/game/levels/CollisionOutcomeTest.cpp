// What hits do: damage to exactly 0, the drops with the mace rule, the order
// of a destruction's consequences, the goodies' gifts, and the level-3
// voice-over's one enemy.
#include <gtest/gtest.h>

#include "game/audio/AudioList.h"
#include "game/levels/LevelScene.h"

using namespace game_test;

namespace {

// Calls the game's collision callbacks directly on sprites placed by hand, then checks what
// changed in the sprites, the ship, the lists, the sounds heard and the pickup notice. The
// callbacks take the sprite that is hit or collects first and the other sprite second. Results
// build up in the shared game object, so the tests clear flags, lists or the notice wherever an
// earlier step could be mistaken for the one being checked. A destroyed sprite is marked finished
// and can still be read afterwards.
class CollisionOutcomeTest : public LevelScene { };

// Debris that notes, when its death sound plays, what its destruction has
// done so far: the ship's points, the goodies and the effects.
class WitnessRock : public CEnemySprite {
public:
    // The sound is the one moment inside the destruction that a sprite can observe, so the counts
    // are taken here. The null check keeps a missing sound from matching a missing death sound.
    // The base call follows so that the sound is still heard by the scene.
    CAudioPlayParams PlayAudio(CAudio* audio) override
    {
        CDrovaGame& game = *GetDrovaGame();
        if (audio && audio == m_pDeathAudio) {
            m_PointsAtSound = game.GetPlayerShip()->GetPoints();
            m_GoodiesAtSound = game.GetSpriteList(SpriteListId::Goodies).GetCount();
            m_EffectsAtSound = game.GetSpriteList(SpriteListId::Effects).GetCount();
        }
        return CEnemySprite::PlayAudio(audio);
    }
    // The starting values differ from every expected one, so the test fails if the death sound
    // never plays.
    int32_t m_PointsAtSound = -1;
    uint32_t m_GoodiesAtSound = 99;
    uint32_t m_EffectsAtSound = 99;
};

TEST_F(CollisionOutcomeTest, OnlyHealthAboveZeroSurvives)
{
    // The rows sit round the threshold: 50 less 50 is exactly 0 and destroys, 50.5 less 50 leaves
    // 0.5 and survives, and a hit of no damage leaves 1 health alive.
    const struct {
        float health;
        float damage;
        bool destroyed;
    } cases[] = { { 50.0f, 50.0f, true }, { 50.5f, 50.0f, false }, { 10.0f, 50.0f, true }, { 1.0f, 0.0f, false } };
    // Both callbacks have to keep the same threshold, so they share the table.
    for (auto callback : { &CDrovaGame::DamageSprite, &CDrovaGame::DamageEnemy }) {
        for (const auto& c : cases) {
            CWorldSprite* hit = Place(SpriteListId::Enemies, 500, 500);
            CWorldSprite* by = Place(SpriteListId::PlayerShots, 500, 500);
            hit->m_Health = c.health;
            by->m_Damage = c.damage;
            callback(hit, by, nullptr);
            EXPECT_EQ(hit->IsFinished(), c.destroyed) << c.health << " - " << c.damage;
        }
    }
    // This callback takes no account of health: a million points don't help, and no striking
    // sprite is needed.
    CWorldSprite* mine = Place(SpriteListId::Mines, 0, 0);
    mine->m_Health = 1e6f;
    CDrovaGame::DestroySpriteAtOnce(mine, nullptr, nullptr);
    EXPECT_TRUE(mine->IsFinished());
}

TEST_F(CollisionOutcomeTest, DestructionDropsThenPaysThenSoundsThenExplodes)
{
    CPlayerShip& ship = MakeFlyingShip(3000, 3000);
    ship.AddPoints(100);
    // Kind 4 is given weight so that the drop can be foretold. The totals are computed again after
    // a factor changes.
    Game().GetLevelInfo().m_GoodyFactors[4] = 1;
    Game().GetLevelInfo().ComputeFactorTotals();
    // Level 2 is below the first level on which debris can leave a mace, so the drop stays an
    // ordinary goody.
    Game().SetLevelNumber(2);
    auto* rock = new WitnessRock();
    rock->SetSequence(Game().GetSpawnAssets().Get(SpawnSequence::Rock1));
    rock->SetPosition(3100, 3000);
    rock->SetEndEffect(Game().GetGameSequence(GameSequence::LargeFire));
    List(SpriteListId::Debris).Add(rock);
    // A chance of 1 makes the drop certain.
    rock->m_DropChance = 1.0f;
    rock->m_Points = 30;
    rock->m_ExplosionCount = 4;
    rock->m_pDeathAudio = GetAudioList().GetAtByName("MineExplode");
    // Sounds from the setting up are taken out here, so the later check sees only those of the
    // destruction.
    TakeHeard();
    CDrovaGame::DestroySprite(rock, nullptr, nullptr);
    EXPECT_EQ(rock->m_GoodiesAtSound, 1u) << "the drop, then";
    EXPECT_EQ(rock->m_PointsAtSound, 130) << "the points, then the sound, then";
    EXPECT_EQ(rock->m_EffectsAtSound, 0u) << "the explosions";
    ASSERT_EQ(List(SpriteListId::Goodies).GetCount(), 1u);
    const auto* goody = static_cast<CGoodySprite*>(List(SpriteListId::Goodies).GetHead());
    EXPECT_EQ(goody->m_GoodyKind, 4u);
    EXPECT_EQ(goody->GetPositionValue().x, 3100.0f) << "where the rock was";
    EXPECT_EQ(ship.GetPoints(), 130);
    EXPECT_EQ(List(SpriteListId::Effects).GetCount(), 4u) << "one at the rock and three over its pixels";
    EXPECT_EQ(TakeHeard(), std::vector<std::string> { "MineExplode" });
    EXPECT_TRUE(rock->IsFinished());
    // Destroyed once, whatever else touches it in the same pass.
    CDrovaGame::DestroySprite(rock, nullptr, nullptr);
    // A second payment would have made this 160.
    EXPECT_EQ(ship.GetPoints(), 130);
}

TEST_F(CollisionOutcomeTest, DebrisLeavesAMaceFromLevelSixAtMostOncePerLevel)
{
    Game().GetLevelInfo().m_GoodyFactors[1] = 1;
    Game().GetLevelInfo().ComputeFactorTotals();
    // Level 5 is the last without a mace, 6 the first with one, and 40 shows that the rule has no
    // upper end nearby.
    for (uint32_t level : { 5u, 6u, 40u }) {
        Game().SetLevelNumber(level);
        Game().SetMaceGiven(false);
        // With every drop certain, 300 rocks give the mace ample chance to turn up, and a second
        // one ample chance to show if the limit failed.
        for (int i = 0; i < 300; ++i) {
            CEnemySprite* rock = AddDebris(float(100 + i), 100);
            rock->m_DropChance = 1.0f;
            CDrovaGame::DestroySprite(rock, nullptr, nullptr);
        }
        EXPECT_EQ(CountMaces(), level >= 6 ? 1u : 0u) << level;
        EXPECT_EQ(Game().WasMaceGiven(), level >= 6) << level;
        // An enemy never leaves one.
        Game().SetMaceGiven(false);
        // With the flag down again a mace would be allowed, so only the enemy's kind can hold it
        // back. The count is compared with itself because the debris may already have left one.
        const uint32_t maces = CountMaces();
        for (int i = 0; i < 300; ++i) {
            CWorldSprite* enemy = Place(SpriteListId::Enemies, 100, 100);
            enemy->m_DropChance = 1.0f;
            CDrovaGame::DestroySprite(enemy, nullptr, nullptr);
        }
        EXPECT_EQ(CountMaces(), maces) << level;
        // The lists are emptied so that the mace of level 6 isn't counted again at level 40.
        for (uint32_t i = 0; i < kSpriteListCount; ++i)
            List(SpriteListId(i)).DeleteAll();
    }
}

TEST_F(CollisionOutcomeTest, EveryGoodyGivesItsGift)
{
    CPlayerShip& ship = MakeFlyingShip(3000, 3000);
    struct Row {
        uint32_t kind;
        const char* text;
        // Run after the pickup, so it reads the ship and the lists as they are then.
        std::function<bool()> given;
    };
    // Lives and the first kind of mine are measured against what the ship had before; the other
    // gifts are checked as plain totals, so each kind is picked up once.
    const uint32_t lives = ship.GetLives();
    const uint32_t mines = ship.GetMines(0);
    // Goody kinds and ammunition slots are numbered differently: kind 5 fills slot 3 while kind 6
    // fills slot 2. The drone counts as a sprite among the player's shots.
    const Row rows[] = {
        { 0, "EXTRA LIFE", [&] { return ship.GetLives() == lives + 1; } },
        { 1, "MINES", [&] { return ship.GetMines(0) == mines + 5; } },
        { 2, "ELECTRO MINES", [&] { return ship.GetMines(1) == 5; } },
        { 3, "COMPANION DRONE", [&] { return List(SpriteListId::PlayerShots).GetCount() == 1; } },
        { 4, "RED LASERS", [&] { return ship.GetAmmunition(1) == 30; } },
        { 5, "QUAD LASERS", [&] { return ship.GetAmmunition(3) == 25; } },
        { 6, "SPREAD GUN", [&] { return ship.GetAmmunition(2) == 25; } },
        { 7, "BLUE MISSILES", [&] { return ship.GetAmmunition(4) == 12; } },
        { 8, "RED MISSILES", [&] { return ship.GetAmmunition(5) == 7; } },
        { 9, "DROVAER MISSILES", [&] { return ship.GetAmmunition(6) == 5; } },
    };
    for (const Row& row : rows) {
        CGoodySprite* goody = AddGoody(row.kind, 3000, 3000);
        // Stopping the notice clears its text, so what is read below comes from this goody.
        Game().GetPickupNotice().Stop();
        CDrovaGame::OnGoodyPickedUp(&ship, goody, nullptr);
        EXPECT_TRUE(row.given()) << row.text;
        EXPECT_EQ(NoticeText(), row.text);
    }
    // The shield: 83 more, never above 500.
    for (const auto& [before, after] : { std::pair { 100.0f, 183.0f }, { 450.0f, 500.0f }, { 500.0f, 500.0f } }) {
        // 100 and 83 make 183, while 450 and 83 would make 533 and stop at 500.
        ship.m_Health = before;
        CDrovaGame::OnGoodyPickedUp(&ship, AddGoody(10, 0, 0), nullptr);
        EXPECT_EQ(ship.m_Health, after) << before;
    }
    // An extra life at 10 lives gives none.
    ship.SetLives(10);
    // Makes sure that the setter really gave ten, or the check after the pickup would prove
    // nothing.
    ASSERT_EQ(ship.GetLives(), 10u);
    CDrovaGame::OnGoodyPickedUp(&ship, AddGoody(0, 0, 0), nullptr);
    EXPECT_EQ(ship.GetLives(), 10u);
    // The mace's chain goes to the ship; the pass then destroys the ball.
    CMaceSprite* mace = AddMace(3000, 3000, 2);
    // The chain is read before the pickup, because the ball's own pointer to it is null
    // afterwards.
    CMaceChain* chain = mace->GetChain();
    CDrovaGame::OnGoodyPickedUp(&ship, mace, nullptr);
    EXPECT_EQ(ship.GetMace(), chain);
    EXPECT_EQ(mace->GetChain(), nullptr);
    EXPECT_EQ(NoticeText(), "STAR CLUBBER");
    // Kinds past the table give nothing.
    auto* stray = new CGoodySprite();
    stray->m_GoodyKind = 12;
    List(SpriteListId::Goodies).Add(stray);
    // The mace's notice would otherwise still be showing and hide the fact that this kind
    // announces nothing.
    Game().GetPickupNotice().Stop();
    CDrovaGame::OnGoodyPickedUp(&ship, stray, nullptr);
    EXPECT_EQ(NoticeText(), "");
}

TEST_F(CollisionOutcomeTest, TheLocalsPlayOnlyForAHarvesterOnNormalOnLevelThree)
{
    const struct {
        uint32_t level;
        float damage;
        // Only the first row plays; each of the others changes a single value of it, be it the
        // damage, the points or the level.
        int32_t points;
        bool plays;
    } cases[] = { { 3, 150.0f, 30, true }, { 3, 112.5f, 30, false }, { 3, 150.0f, 31, false }, { 2, 150.0f, 30, false },
        { 4, 150.0f, 30, false } };
    for (const auto& c : cases) {
        // Each row needs the played flag down again after the first row has raised it, as the
        // check after the first hit expects.
        Game().StartNewGame(c.level);
        Game().SetLevelNumber(c.level);
        CWorldSprite* enemy = Place(SpriteListId::Enemies, 100, 100);
        enemy->m_Damage = c.damage;
        enemy->m_Points = c.points;
        // Two hits of 5 are needed: the first leaves 5 health and must not start the voice-over,
        // the second brings it to 0. The enemy's own damage only identifies it here.
        enemy->m_Health = 10.0f;
        CWorldSprite* shot = Place(SpriteListId::PlayerShots, 100, 100);
        shot->m_Damage = 5.0f;
        CDrovaGame::DamageEnemy(enemy, shot, nullptr);
        EXPECT_FALSE(Game().WasLevel3VoiceOverPlayed()) << "a survivor only sounds hurt";
        CDrovaGame::DamageEnemy(enemy, shot, nullptr);
        EXPECT_EQ(Game().WasLevel3VoiceOverPlayed(), c.plays) << c.level << " " << c.damage << " " << c.points;
    }
}

} // namespace
