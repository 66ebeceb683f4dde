// The ship's shield, death, bounce and EZT delivery, with every sound read
// back from the sound device on the null output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sprites/ChainLink.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/ShipScene.h"
#include "game/sprites/SpriteList.h"
#include "game/stats/PlayerStats.h"
#include "graphics/frames/sequences/Sequence.h"
#include "ui/input/MouseState.h"

using namespace game_test;

namespace {

using Heard = std::vector<std::string>;

// Drives a ship built by the scene through hits, bounces, crystal deliveries and respawns, then
// compares its state, its shield pictures and the sounds heard with worked-out numbers. A test
// places the ship, usually a second sprite as the source of the damage, and calls the ship's
// methods directly, so no collision search is involved. Reading the sounds also empties the
// record, so tests that check sounds read once after the setup and again after the step under
// test. Difficulty, respawn pause, game-over timer and ship protection belong to the shared game
// object, and the tests read them there to see that the ship has passed its state on.
class PlayerShipDamageTest : public ShipScene {
protected:
    // A sprite that deals damage, to the right of the ship.
    CWorldSprite* Blow(float damage)
    {
        CWorldSprite* blow = Place(SpriteListId::Enemies, 1100, 1000);
        blow->m_Damage = damage;
        return blow;
    }
};

TEST_F(PlayerShipDamageTest, OnNormalTheShieldTakesTwoHitsAndTheThirdKills)
{
    Game().SetDifficulty(kDifficultyNormal);
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    CWorldSprite* blow = Blow(200);
    // Drops whatever the setup played, so the next reading holds the sounds of the first hit
    // alone.
    TakeHeard();
    ASSERT_EQ(ship.m_Health, 350.0f);

    ship.TakeHit(blow);
    EXPECT_EQ(ship.m_Health, 150.0f);
    EXPECT_EQ(TakeHeard(), Heard({ "PlayerDamaged" }));
    EXPECT_FLOAT_EQ(ship.GetShieldFlashTime(), 1.0f / 15.0f);

    ship.TakeHit(blow);
    // The second hit of 200 exceeds the 150 left, but health stops at 0 and the excess 50 is lost.
    // A life goes only when a hit arrives with the shield already at 0.
    EXPECT_EQ(ship.m_Health, 0.0f) << "the shield breaks";
    EXPECT_EQ(TakeHeard(), Heard({ "Shield Shutdown" }));
    EXPECT_FLOAT_EQ(ship.GetShieldBreakTime(), 1.0f / 15.0f);
    EXPECT_EQ(ship.GetLives(), 3u);

    ship.TakeHit(blow);
    EXPECT_EQ(TakeHeard(), Heard({ "Player Killed" }));
    EXPECT_EQ(ship.GetLives(), 2u);
    EXPECT_FALSE(ship.IsAlive());
    EXPECT_TRUE(ship.IsProtected());
    EXPECT_EQ(Game().GetRespawnPause(), 2.0f);
    EXPECT_EQ(Game().GetGameOverTimer(), 0.0f) << "lives remain";
    EXPECT_EQ(ship.m_Health, 350.0f) << "a new life";
    // The gore where the ship was.
    CSpriteList& effects = List(SpriteListId::Effects);
    // An assertion that stops the test, because the next lines dereference the head of the list.
    ASSERT_EQ(effects.GetCount(), 1u);
    EXPECT_EQ(effects.GetHead()->GetSequence(), Art(ShipSequence::LargeGore));
    EXPECT_EQ(effects.GetHead()->GetPositionValue().x, 1000.0f);

    // The last life: the game is over 2 seconds later.
    ship.SetLives(1);
    // The reset for the new life put health back to 350, so it is set to 0 again to make one blow
    // of 200 fatal.
    ship.m_Health = 0.0f;
    ship.TakeHit(blow);
    EXPECT_EQ(ship.GetLives(), 0u);
    EXPECT_EQ(Game().GetGameOverTimer(), 2.0f);
}

TEST_F(PlayerShipDamageTest, InKidsModeNoNumberOfHitsKills)
{
    Game().SetDifficulty(kDifficultyKids);
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    CWorldSprite* blow = Blow(200);
    TakeHeard();
    for (int hit = 1; hit <= 10; ++hit) {
        ship.TakeHit(blow);
        EXPECT_EQ(TakeHeard(), Heard({ "PlayerDamaged" })) << hit;
        EXPECT_EQ(ship.GetShieldBreakTime(), 0.0f) << "the shield never breaks";
    }
    // In this mode health is not held at 0: ten hits of 200 take 350 down to -1650, and the sign
    // must not be read as a death.
    EXPECT_EQ(ship.m_Health, 350.0f - 2000.0f);
    EXPECT_EQ(ship.GetLives(), 3u);
    EXPECT_TRUE(ship.IsAlive());
    EXPECT_EQ(Game().GetRespawnPause(), 0.0f);
}

TEST_F(PlayerShipDamageTest, TheShieldShowsTheBlowsSideThenBreaksAfterItsFlash)
{
    Game().SetDifficulty(kDifficultyNormal);
    CPlayerShip& ship = MakeFlyingShip(3850, 1000);
    // Across the seam and below: the blow comes from the second of 8
    // directions (45 .. 90 degrees).
    CWorldSprite* blow = Place(SpriteListId::Enemies, 40, 1100);
    // Exactly a full shield: 350 - 350 = 0 breaks it in one hit without costing a life.
    blow->m_Damage = 350;
    ship.TakeHit(blow);
    EXPECT_EQ(ship.GetShieldOver().GetFrameIndex(), 4);
    EXPECT_EQ(ship.GetShieldUnder().GetFrameIndex(), 4);
    EXPECT_TRUE(ship.GetShieldUnder().IsActive());

    // The flash has fallen to the break time at the next update: the over
    // shield plays the shutdown for its 16 frames at 60 a second.
    ship.Update(kTick);
    EXPECT_EQ(ship.GetShieldOver().GetSequence(), Art(ShipSequence::ShieldShutdown));
    EXPECT_EQ(ship.GetShieldOver().GetFrameIndex(), 0);
    EXPECT_FALSE(ship.GetShieldUnder().IsActive());
    EXPECT_EQ(ship.GetShieldBreakTime(), 0.0f);
    // The flash time is set anew to the length of the shutdown, 16 / 60 or about 0.27 s, while the
    // break time goes to 0.
    EXPECT_FLOAT_EQ(ship.GetShieldFlashTime(), 16.0f / 60.0f);
    ship.Update(kTick);
    // One tick is 1/30 s, which is two frames at 60 a second, so the index goes from 0 to 2.
    EXPECT_EQ(ship.GetShieldOver().GetFrameIndex(), 2);

    // A new life's first hit shows the shield again, not its shutdown.
    ship.ResetForNewLife();
    // This blow breaks the new shield as well, yet the ordinary picture shows, since the change to
    // the shutdown waits for the next update.
    ship.TakeHit(blow);
    EXPECT_EQ(ship.GetShieldOver().GetSequence(), Art(ShipSequence::ShieldOver));
}

TEST_F(PlayerShipDamageTest, ABounceReflectsOffTheContactUnlessAlreadyMovingAway)
{
    struct Case {
        CFPoint velocity;
        // The ship's own hit point, from its hot spot.
        CFPoint contact;
        CFPoint expected;
    };
    // With n the unit vector towards the contact, a velocity with a positive part along n loses
    // 1.95 times that part; otherwise n itself is subtracted. So (3, 4) against (0, 10) gives 4 -
    // 1.95 * 4 = -3.8 and leaves x at 3: the 0.95 applies only to the part along n. A ship at rest
    // counts as moving away, so contact (-6, 8), with n = (-0.6, 0.8), gives (0.6, -0.8).
    const Case cases[] = {
        // Into the contact ahead: reflected, keeping 0.95 of the speed.
        { { 10, 0 }, { 20, 0 }, { -9.5f, 0 } },
        { { 3, 4 }, { 0, 10 }, { 3, -3.8f } },
        // Away from it: pushed one pixel a tick further away.
        { { -4, 0 }, { 20, 0 }, { -5, 0 } },
        { { 3, 4 }, { 0, -10 }, { 3, 5 } },
        { { 0, 0 }, { -6, 8 }, { 0.6f, -0.8f } },
    };
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    // No damage, so the five bounces leave the health at 350 for the ram checked at the end.
    CWorldSprite* blow = Blow(0);
    for (const Case& c : cases) {
        ship.m_Velocity = c.velocity;
        // The hit point is shared state returned by reference. Bounce takes no contact argument,
        // so it has to be written before the call.
        GetSpriteHitPoint() = c.contact;
        ship.Bounce(blow);
        EXPECT_FLOAT_EQ(ship.m_Velocity.x, c.expected.x) << c.velocity.x << "," << c.velocity.y;
        EXPECT_FLOAT_EQ(ship.m_Velocity.y, c.expected.y) << c.velocity.x << "," << c.velocity.y;
    }
    // And the ram is a hit.
    blow->m_Damage = 100;
    // The contact of the last case is still in place. The health falls by the blow's damage alone,
    // 350 - 100 = 250.
    ship.Bounce(blow);
    EXPECT_EQ(ship.m_Health, 250.0f);
}

TEST_F(PlayerShipDamageTest, EachDeliveryCrossingFiftyGivesOneLife)
{
    struct Case {
        const char* what;
        uint32_t deliveredBefore;
        uint32_t lives;
        uint32_t carried;
        uint32_t delivered;
        uint32_t expectedLives;
        uint32_t expectedEarned;
        const char* sound;
    };
    // 45 + 60 = 105 and 0 + 120 = 120 both pass 50 and 100, yet a single delivery earns one life
    // at most. 40 + 10 = 50 shows that reaching 50 exactly is enough, and that at 10 lives the
    // earned count and the sound still come though the lives stay at 10.
    const Case cases[] = {
        { "60 after 45", 45, 3, 60, 60, 4, 1, "ExtraLife" },
        { "120 at once", 0, 3, 120, 120, 4, 1, "ExtraLife" },
        { "10 after 0", 0, 3, 10, 10, 3, 0, "TallyEZT" },
        { "at 10 lives", 40, 10, 10, 10, 10, 1, "ExtraLife" },
        { "more than carried", 0, 3, 5, 8, 3, 0, "TallyEZT" },
    };
    for (const Case& c : cases) {
        CPlayerShip& ship = MakeFlyingShip(1000, 1000);
        // Carried first, because a delivery is limited to what the ship carries. The earlier
        // totals stay below 50, so this setup earns no life of its own.
        ship.AddEztCarried(c.deliveredBefore);
        ship.DeliverEZT(c.deliveredBefore);
        ship.SetLives(c.lives);
        ship.AddEztCarried(c.carried);
        TakeHeard();
        ship.DeliverEZT(c.delivered);
        EXPECT_EQ(TakeHeard(), Heard({ c.sound })) << c.what;
        EXPECT_EQ(ship.GetLives(), c.expectedLives) << c.what;
        EXPECT_EQ(ship.GetLivesEarned(), c.expectedEarned) << c.what;
        EXPECT_EQ(ship.GetEztCarried(), 0u) << c.what;
        // The smaller of the two amounts is credited: asking for 8 with 5 carried adds 5.
        EXPECT_EQ(
            ship.GetEztDelivered(), c.deliveredBefore + (c.carried < c.delivered ? c.carried : c.delivered))
            << c.what;
    }
}

TEST_F(PlayerShipDamageTest, ANewLifeAndANewGameResetWhatTheyShould)
{
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    // Gives the ship values that differ from those of a new life, so that a field the reset misses
    // shows up below.
    ship.AddAmmunition(3, 12, true);
    ship.AddMines(CPlayerShip::kElectroMine, 4, true);
    ship.AddEztCarried(7);
    ship.AddPoints(500);
    ship.m_Health = 20;
    ship.ResetForNewLife();
    EXPECT_EQ(ship.GetGun(), 0);
    EXPECT_EQ(ship.GetAmmunition(3), 0u);
    EXPECT_EQ(ship.GetMines(CPlayerShip::kNormalMine), 10u);
    EXPECT_EQ(ship.GetMines(CPlayerShip::kElectroMine), 0u);
    EXPECT_EQ(ship.GetMineType(), CPlayerShip::kNormalMine);
    EXPECT_EQ(ship.GetEztCarried(), 0u) << "the EZT carried is lost with the ship";
    EXPECT_EQ(ship.m_Health, 350.0f);
    // Points outlast a lost life; only the new game further down clears them.
    EXPECT_EQ(ship.GetPoints(), 500);
    EXPECT_FALSE(ship.IsAlive());

    ship.SetLives(7);
    ship.NewGame(1);
    EXPECT_EQ(ship.GetPoints(), 0);
    EXPECT_EQ(ship.GetLives(), 3u);

    // Out of the entry gate: protected for 2 s (a tick more as the steps of
    // 1/30 s add up in single precision).
    ship.StartRespawnFade();
    EXPECT_TRUE(ship.IsAlive());
    EXPECT_TRUE(ship.IsProtected());
    EXPECT_TRUE(Game().IsShipProtected());
    int updates = 0;
    // The limit of 100 turns a timer that never runs out into a failed check instead of an endless
    // loop.
    while (ship.IsProtected() && updates < 100) {
        ship.Update(kTick);
        ++updates;
        EXPECT_EQ(ship.IsProtected(), ship.GetRespawnTimer() > 0.0f);
    }
    // 2 s in steps of 1/30 s is 60 updates, and rounding may leave a tiny rest that needs one
    // more.
    EXPECT_GE(updates, 60);
    EXPECT_LE(updates, 61);
    EXPECT_EQ(ship.GetRespawnTimer(), 0.0f);
    EXPECT_FALSE(Game().IsShipProtected());
}

TEST_F(PlayerShipDamageTest, ALevelStartPlacesTheShipWithItsMaceLaidOutOnIt)
{
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    CSequence* link = MakeDiscSequence(4, CColor(200, 200, 200, 255));
    auto* mace = new CMaceChain(&ship, 5, link, 0.95f, link, 0.99f, nullptr);
    ship.AttachMace(mace);
    // Spreads the links from x = 1000 to 1048, so finding them all at one x afterwards proves that
    // the respawn moved them.
    for (uint32_t i = 0; i < 5; ++i)
        mace->GetLink(i)->SetPosition(1000.0f + 12.0f * float(i), 1000);
    ship.AddEztCarried(5);
    ship.SetLevelTime(30.0f);
    GetMouseState()->ShowCursor();

    ship.Respawn(true);
    const CFPoint placed = ship.GetPositionValue();
    EXPECT_NE(placed.x, 1000.0f) << "at a random free spot";
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(mace->GetLink(i)->GetPositionValue().x, placed.x) << i;
        // The last position has to move along with the link, or the jump from the old place would
        // count as motion.
        EXPECT_EQ(mace->GetLink(i)->GetLastPosition().y, placed.y) << "without momentum";
    }
    EXPECT_EQ(ship.GetEztCarried(), 0u);
    EXPECT_EQ(ship.GetLevelTime(), 0.0f);
    EXPECT_FALSE(ship.IsAlive()) << "until the entry gate lets it out";
    EXPECT_TRUE(ship.IsProtected());
    EXPECT_FALSE(GetMouseState()->IsCursorVisible());

    // A partial respawn keeps the ship where it is.
    ship.SetPosition(100, 100);
    // Compared with a position set just before, so neither the earlier random spot nor the
    // starting place could pass.
    ship.Respawn(false);
    EXPECT_EQ(ship.GetPositionValue().x, 100.0f);
}

} // namespace
