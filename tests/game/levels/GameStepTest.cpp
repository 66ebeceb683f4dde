// What one game step does with what touches: a mine explosion hurts what it
// passes through and takes nothing, a sprite destroyed by one pass is out of
// the passes after it, a broken ship's mace sets off every mace on the
// field, and a Death Worm's tail hurts the ship as its head does.
#include <gtest/gtest.h>

#include "game/levels/LevelScene.h"
#include "game/sprites/ChainLink.h"
#include "game/sprites/DeathWormSprite.h"

using namespace game_test;

namespace {

class GameStepTest : public LevelScene {
protected:
    void SetUp() override
    {
        LevelScene::SetUp();
        // A crystal far off keeps the level's goal from being met.
        AddSprite(SpriteListId::Ezt, nullptr, 100, 3100);
    }
    // A still disc of the radius in the list, with its health and damage.
    CWorldSprite* AddDisc(SpriteListId list, float radius, float x, float y, float health, float damage)
    {
        CWorldSprite* sprite = AddSprite(list, MakeDiscSequence(radius, CColor(255, 255, 255, 255)), x, y);
        sprite->m_Health = health;
        sprite->m_Damage = damage;
        return sprite;
    }
    uint32_t LiveMaces()
    {
        uint32_t count = 0;
        for (CGameSprite* s = List(SpriteListId::Goodies).GetHead(); s; s = s->GetNextInList())
            count += dynamic_cast<CMaceSprite*>(s) && !s->IsFinished() ? 1 : 0;
        return count;
    }
};

TEST_F(GameStepTest, AMineExplosionHurtsWhatItPassesThroughAndTakesNothing)
{
    MakeFlyingShip(3000, 3000);
    CWorldSprite* blast = AddDisc(SpriteListId::MineExplosions, 60, 1000, 1000, 40.0f, 30.0f);
    // Around the blast's middle, each clear of the others.
    CWorldSprite* enemy = AddDisc(SpriteListId::Enemies, 8, 950, 1000, 100.0f, 10.0f);
    CWorldSprite* rock = AddDisc(SpriteListId::Debris, 8, 1050, 1000, 100.0f, 10.0f);
    CWorldSprite* shot = AddDisc(SpriteListId::EnemyShots, 8, 1000, 950, 100.0f, 10.0f);
    CWorldSprite* mine = AddDisc(SpriteListId::Mines, 8, 1000, 1050, 100.0f, 10.0f);
    Game().Step(kTick);
    EXPECT_EQ(enemy->m_Health, 70.0f);
    EXPECT_EQ(rock->m_Health, 70.0f);
    EXPECT_EQ(shot->m_Health, 70.0f);
    EXPECT_TRUE(mine->IsFinished()) << "a mine goes off at once";
    EXPECT_FALSE(blast->IsFinished());
    EXPECT_EQ(blast->m_Health, 40.0f) << "the blast takes nothing from what it hurts";
    Game().Step(kTick);
    EXPECT_EQ(enemy->m_Health, 40.0f) << "and goes on hurting while it lasts";
    EXPECT_EQ(blast->m_Health, 40.0f);
}

TEST_F(GameStepTest, ASpriteDestroyedInOnePassIsNotHitInALaterOne)
{
    CPlayerShip& ship = MakeFlyingShip(3000, 3000);
    // The enemy touches a shot of the ship's and a mine, which do not touch
    // each other: the shot's pass comes before the mine's.
    CWorldSprite* enemy = AddDisc(SpriteListId::Enemies, 16, 2000, 1000, 10.0f, 10.0f);
    enemy->m_Points = 25;
    AddDisc(SpriteListId::PlayerShots, 3, 1985, 1000, 1.0f, 50.0f);
    CWorldSprite* mine = AddDisc(SpriteListId::Mines, 3, 2014, 1000, 1.0f, 500.0f);
    const int32_t points = ship.GetPoints();
    Game().Step(kTick);
    EXPECT_TRUE(enemy->IsFinished());
    EXPECT_FALSE(mine->IsFinished()) << "the destroyed enemy no longer touches the mine";
    EXPECT_EQ(ship.GetPoints(), points + 25) << "destroyed once";
}

TEST_F(GameStepTest, WhenTheShipsMaceBreaksEveryMaceOnTheFieldExplodes)
{
    CPlayerShip& ship = MakeFlyingShip(2000, 2000);
    // Protected, the ship itself touches nothing: only its mace hits.
    ship.SetProtected();
    CMaceSprite* held = AddMace(2000, 2000, 1);
    CMaceChain* chain = held->GetChain();
    CDrovaGame::OnGoodyPickedUp(&ship, held, nullptr);
    held->Finish();
    ASSERT_EQ(ship.GetMace(), chain);
    chain->LayOut();
    // Its last charge goes on an enemy on the chain.
    AddDisc(SpriteListId::Enemies, 8, 2000, 2000, 0.5f, 10.0f);
    AddMace(500, 500, 5);
    AddMace(700, 900, 5);
    ASSERT_EQ(LiveMaces(), 2u);
    List(SpriteListId::Effects).DeleteAll();
    Game().Step(kTick);
    EXPECT_EQ(ship.GetMace(), nullptr) << "the broken mace is let go";
    EXPECT_EQ(LiveMaces(), 0u) << "both on the field and the one let go";
    // The ball that was picked up went with the step's first update.
    EXPECT_EQ(CountMaces(), 3u);
    EXPECT_GT(List(SpriteListId::Effects).GetCount(), 3u) << "a blast at every link";

    // A mace that keeps a charge sets off nothing.
    CMaceSprite* lying = AddMace(500, 500, 5);
    ship.AttachMace(new CMaceChain(&ship, 6, Game().GetSpawnAssets().Get(SpawnSequence::MaceChainLink), 0.95f,
        Game().GetSpawnAssets().Get(SpawnSequence::MaceChainLink), 0.99f, nullptr));
    ship.GetMace()->m_Charges = 3;
    ship.GetMace()->LayOut();
    AddDisc(SpriteListId::Enemies, 8, 2000, 2000, 0.5f, 10.0f);
    Game().Step(kTick);
    ASSERT_NE(ship.GetMace(), nullptr);
    EXPECT_EQ(ship.GetMace()->m_Charges, 2);
    EXPECT_FALSE(lying->IsFinished());
}

TEST_F(GameStepTest, AWormsTailTouchingTheShipHurtsIt)
{
    CPlayerShip& ship = MakeFlyingShip(2000, 1000);
    auto* worm = new CDeathWormSprite();
    worm->SetSequence(MakeDiscSequence(12, CColor(150, 200, 90, 255)));
    worm->SetPosition(1800, 1000);
    worm->LayOut();
    worm->m_Damage = 50.0f;
    worm->m_Health = 1000.0f;
    List(SpriteListId::Enemies).Add(worm);
    // The body stretched out toward the ship, each link a rope length from
    // the one before, still: its tail lies on the ship, its head far off.
    float x = 1800.0f;
    for (uint32_t i = 0; i < 9; ++i) {
        CChainLink* link = worm->GetBody().GetLink(i);
        x += link->GetRopeLength() * 0.9f;
        link->SetPosition(x, 1000);
        link->SetLastPosition(link->GetPositionValue());
    }
    ship.SetPosition(x + 4.0f, 1000);
    ASSERT_FALSE(worm->CollidesWith(nullptr, &ship, nullptr)) << "the head is out of reach";
    const float health = ship.m_Health;
    Game().Step(kTick);
    EXPECT_LT(ship.m_Health, health);
    EXPECT_LT(worm->m_Health, 1000.0f) << "the worm is hurt as by any touch of the ship";
}

} // namespace
