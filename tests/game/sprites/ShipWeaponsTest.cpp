// The ship's guns, mines and mace: what one trigger of each gun sends out
// and where, the ammunition it takes, the switch to the best loaded weapon,
// the fire control's timing per gun on the fake clock, and the mace held
// and let go.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/math/FastMath.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/MineAI.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/TrailAI.h"
#include "game/enemies/WanderAI.h"
#include "game/levels/MaceSprite.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/AuraSprite.h"
#include "game/sprites/ChainLink.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/ShipControls.h"
#include "game/sprites/ShipScene.h"
#include "game/sprites/ThrustSprite.h"
#include "graphics/frames/sequences/Sequence.h"

using namespace game_test;

namespace {

using Heard = std::vector<std::string>;

// Flies a ship, triggers its weapons directly or through a faked mouse button, and reads the
// result back from the sprite lists: shots and missiles from PlayerShots, mines from Mines,
// released mace balls from Goodies. Shots and heard sounds pile up between triggers, so tests call
// ClearShots and TakeHeard where they need a fresh start. Expected values are matched to shots by
// index, so the order in which a gun sends them out is tested too. The pick of the best weapon may
// wait for the ship's Update, so several tests check the state on both sides of that call.
class ShipWeaponsTest : public ShipScene {
protected:
    // Copies the list's pointers in list order. The list keeps the sprites, so the vector must not
    // be used after ClearShots.
    std::vector<CGameSprite*> Shots()
    {
        std::vector<CGameSprite*> shots;
        for (CGameSprite* s = List(SpriteListId::PlayerShots).GetHead(); s; s = s->GetNextInList())
            shots.push_back(s);
        return shots;
    }
    void ClearShots() { List(SpriteListId::PlayerShots).DeleteAll(); }
    // A mace of n links hanging from the ship.
    CMaceChain* MakeMace(uint32_t n)
    {
        // One disc sequence is passed for both art arguments, since no test here looks at the
        // mace's own art. The bare pointer returned is handed to AttachMace by the tests.
        CSequence* link = MakeDiscSequence(4, CColor(200, 200, 200, 255));
        return new CMaceChain(&Ship(), n, link, 0.95f, link, 0.99f, nullptr);
    }
};

// Fires each of guns 0 to 3 once with a moving ship, rebuilds the expected barrel positions and
// directions in firing order, and compares them with the shot list index by index.
TEST_F(ShipWeaponsTest, EachGunFiresItsShotsFromTheBarrels)
{
    struct Case {
        int32_t gun;
        // In radians. The headings differ per gun, and 5.0 is past half a turn on purpose useful:
        // it makes the angle comparison below go through its wrap.
        float heading;
        ShipSequence sequence;
        // Must be even, because the shots are checked as pairs, one to each side of the ship.
        uint32_t count;
        float damage;
        float speed;
        // Spread: the three directions; quad: the inner pair.
        bool spread;
        bool quad;
        // True when the shot's frame shows its heading; otherwise the shot must carry a looping
        // animation instead.
        bool headingFrames;
        const char* sound;
    };
    const Case cases[] = {
        { 0, 0.3f, ShipSequence::DefaultShot, 2, 50, 10, false, false, false, "Fire" },
        { 1, 5.0f, ShipSequence::RedLasersShot, 2, 85, 15, false, false, true, "Fire Red Laser" },
        { 2, 0.1f, ShipSequence::SpreadGunShot, 6, 35, 20, true, false, false, "Fire Spread Gun" },
        { 3, 2.0f, ShipSequence::QuadLaserShot, 4, 75, 20, false, true, true, "Fire Quad Laser" },
    };
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    for (const Case& c : cases) {
        ClearShots();
        ship.SetAngle(c.heading);
        // A velocity other than zero, so that the shots' share of the ship's motion shows up in
        // the checks below.
        ship.m_Velocity = { 2.0f, -1.0f };
        ship.AddAmmunition(c.gun, 5, true);
        // Empties the sound log after the ammunition is added, so that only the trigger's own
        // sound is compared.
        TakeHeard();
        ship.Fire(c.gun);
        EXPECT_EQ(TakeHeard(), Heard({ c.sound })) << c.gun;
        EXPECT_EQ(ship.GetAmmunition(c.gun), c.gun == 0 ? 0u : 4u) << "one unit a trigger, none for gun 0";
        EXPECT_EQ(ship.GetMuzzleFlashDraws(), 4);

        // The barrels: 25 ahead of where the ship will be, 21 to either side.
        CFPoint p;
        // The shots start from where the ship will be one thirtieth of a second later, so the
        // expected barrels are built on the predicted position and not on the current one.
        ship.PredictPosition(1.0f / 30.0f, p);
        const float a = c.heading;
        const CFPoint q { p.x + 25.0f * std::cos(a), p.y + 25.0f * std::sin(a) };
        // The sideways vector, a quarter turn from the heading and 21 long. For heading 0 it is
        // (0, 21), so side -1 lies at y - 21 and side 1 at y + 21.
        const CFPoint s { 21.0f * std::cos(a + kHalfPi), 21.0f * std::sin(a + kHalfPi) };
        std::vector<CFPoint> positions;
        std::vector<float> directions;
        const uint32_t pairs = c.count / 2;
        // One pass per pair of shots. With the spread gun, k = 0, 1, 2 turns the pair by -17.5, 0
        // and 17.5 degrees: heading 0.1 gives about -0.205, 0.1 and 0.405. With the quad laser,
        // the second pair sits at 0.7 * 21 = 14.7 to either side.
        for (uint32_t k = 0; k < pairs; ++k) {
            const float spacing = c.quad && k == 1 ? 0.7f : 1.0f;
            float direction = a;
            if (c.spread)
                direction = a + (float(k) - 1.0f) * 0.30543262f;
            // The -1 side goes first in each pair, matching the order of the shots in the list.
            for (float side : { -1.0f, 1.0f }) {
                positions.push_back({ q.x + side * spacing * s.x, q.y + side * spacing * s.y });
                directions.push_back(direction);
            }
        }
        const std::vector<CGameSprite*> shots = Shots();
        // Has to stop the test on a mismatch, because the loop below indexes positions and
        // directions by shot.
        ASSERT_EQ(shots.size(), c.count) << c.gun;
        for (size_t i = 0; i < shots.size(); ++i) {
            auto* shot = dynamic_cast<CWorldSprite*>(shots[i]);
            ASSERT_NE(shot, nullptr);
            EXPECT_EQ(shot->GetSequence(), Art(c.sequence));
            EXPECT_EQ(shot->m_Health, 1.0f);
            EXPECT_EQ(shot->m_Damage, c.damage);
            EXPECT_EQ(shot->GetDrag(), 1.0f);
            EXPECT_EQ(shot->GetLifetime(), 2.0f);
            EXPECT_NEAR(shot->GetPositionValue().x, positions[i].x, 0.001f) << c.gun << " shot " << i;
            EXPECT_NEAR(shot->GetPositionValue().y, positions[i].y, 0.001f) << c.gun << " shot " << i;
            // Its own speed along its direction, on top of the ship's.
            const float vx = shot->m_Velocity.x - 2.0f, vy = shot->m_Velocity.y + 1.0f;
            EXPECT_NEAR(std::hypot(vx, vy), c.speed, 0.001f);
            // atan2 answers between -pi and pi, while the expected direction can be larger. For
            // heading 5.0 it gives about -1.283, which is below 5.0 - pi = 1.858, so a full turn
            // is added and the two compare equal.
            float direction = std::atan2(vy, vx);
            if (direction < directions[i] - kPi)
                direction += kTwoPi;
            EXPECT_NEAR(direction, directions[i], 0.0001f) << c.gun << " shot " << i;
            EXPECT_EQ(shot->FrameFollowsAngle(), c.headingFrames);
            if (c.headingFrames)
                EXPECT_NEAR(shot->GetAngle(), directions[i], 0.0001f);
            else
                EXPECT_NE(dynamic_cast<CLoopAnimationAI*>(shot->GetBehaviours()), nullptr);
        }
    }
}

// Fires each missile gun once and then walks the behaviours of every missile through GetNext. The
// expected order is trail, chase, thrust, and each cast that fails stops the test before the next
// step would use a null pointer.
TEST_F(ShipWeaponsTest, MissilesHomeWithTheirTrailsAndThrust)
{
    struct Case {
        int32_t gun;
        ShipSequence missile;
        uint32_t count;
        // These are compared exactly, not within a tolerance, so a change in how the ship computes
        // them can fail the test by rounding alone. The turn rates are radians: 320, 360 and 300
        // degrees.
        float damage, drag, turnRate, thrust;
        const char* sound;
        const char* death;
        GameSequence endEffect;
    };
    const Case cases[] = {
        { 4, ShipSequence::BlueMissile, 1, 160, 0.7f, 5.585053f, 7.714286f, "Fire Blue Missile",
            "Little Missile Explode", GameSequence::SmallFire },
        { 5, ShipSequence::RedMissile, 1, 220, 0.65f, 6.283185f, 11.846154f, "Fire Red Missile",
            "Big Missile Explode", GameSequence::LargeFire },
        { 6, ShipSequence::DrovaerMissile, 5, 65, 0.6f, 5.235988f, 15.111110f, "Fire Drovaer Missiles",
            "Little Missile Explode", GameSequence::SmallFire },
    };
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    // Small enough that the fan of five reaches below zero, which exercises the wrap of the
    // heading: the first missile points at 0.2 - 0.48 = -0.28 and is expected at about 6.003.
    const float a = 0.2f;
    for (const Case& c : cases) {
        ClearShots();
        ship.SetAngle(a);
        ship.m_Velocity = { 3.0f, 0.0f };
        // Two units each: one is fired in this loop, and gun 6 keeps its second for the autopilot
        // check after it.
        ship.AddAmmunition(c.gun, 2, true);
        TakeHeard();
        ship.Fire(c.gun);
        EXPECT_EQ(TakeHeard(), Heard({ c.sound }));
        EXPECT_EQ(ship.GetAmmunition(c.gun), 1u);
        CFPoint p;
        ship.PredictPosition(1.0f / 30.0f, p);
        const std::vector<CGameSprite*> shots = Shots();
        ASSERT_EQ(shots.size(), c.count) << c.gun;
        for (size_t i = 0; i < shots.size(); ++i) {
            auto* missile = dynamic_cast<CThrustSprite*>(shots[i]);
            ASSERT_NE(missile, nullptr);
            EXPECT_EQ(missile->GetSequence(), Art(c.missile));
            EXPECT_EQ(missile->m_Health, 10.0f);
            EXPECT_EQ(missile->m_Damage, c.damage);
            EXPECT_EQ(missile->GetDrag(), c.drag);
            EXPECT_EQ(missile->GetLifetime(), 2.0f);
            EXPECT_EQ(missile->GetEndEffect(), Game().GetGameSequence(c.endEffect));
            EXPECT_EQ(missile->m_pDeathAudio, GetAudioList().GetAtByName(c.death));
            // Unlike the shots of guns 0 to 3, a missile gets no speed of its own at launch. It
            // starts with the ship's velocity, at the ship's predicted position and not at a
            // barrel.
            EXPECT_EQ(missile->m_Velocity.x, 3.0f);
            EXPECT_EQ(missile->GetPositionValue().x, p.x);
            // 13.75 degrees apart around the heading.
            float heading = c.count == 1 ? a : a + float(i) * 0.23998277f - 0.47996554f;
            if (heading < 0.0f)
                heading += kTwoPi;
            EXPECT_NEAR(missile->GetAngle(), heading, 0.0001f) << c.gun << " missile " << i;
            auto* trail = dynamic_cast<CTrailAI*>(missile->GetBehaviours());
            ASSERT_NE(trail, nullptr);
            EXPECT_EQ(trail->GetPuffsPerSecond(), 60.0f);
            auto* chase = dynamic_cast<CChaseAI*>(trail->GetNext());
            ASSERT_NE(chase, nullptr);
            EXPECT_EQ(chase->GetTurnRate(), c.turnRate);
            EXPECT_EQ(chase->GetThrust(), c.thrust);
            EXPECT_EQ(chase->GetRange(), 500u);
            // The usual target is the enemies; only the autopilot check further down expects a
            // different selector.
            EXPECT_EQ(chase->GetSelector(), TargetSelector::kEnemies);
            auto* thrust = dynamic_cast<CThrustAI*>(chase->GetNext());
            ASSERT_NE(thrust, nullptr);
            EXPECT_EQ(thrust->GetThrust(), c.thrust);
        }
    }
    // The salvo goes for the rocks while the autopilot flies.
    ClearShots();
    Game().SetAutopilot(true);
    ship.Fire(6);
    // Looks at the first missile of the salvo only. The static_cast relies on the chase behaviour
    // following the trail, which the loop above has established for this gun.
    auto* trail = Shots().front()->GetBehaviours();
    EXPECT_EQ(static_cast<CChaseAI*>(trail->GetNext())->GetSelector(), TargetSelector::kDebris);
    // Out of ammunition, nothing.
    ClearShots();
    ship.Fire(6);
    EXPECT_TRUE(Shots().empty());
}

// Loads two guns, lets the update pick the better one, then fires it dry. The switch to the next
// loaded gun happens inside FireCurrentGun, without another update.
TEST_F(ShipWeaponsTest, TheShipFiresRedMissilesUntilTheyRunOutThenTheSpreadGunSilently)
{
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    ship.AddAmmunition(2, 3, false);
    ship.AddAmmunition(5, 2, false);
    // Adding ammunition alone leaves the current gun as it was, even though both loaded guns are
    // better than gun 0.
    EXPECT_EQ(ship.GetGun(), 0) << "switched at the next update";
    ship.Update(kTick);
    EXPECT_EQ(ship.GetGun(), 5);
    EXPECT_EQ(ship.GetRack(), Art(ShipSequence::RedMissileRack));
    TakeHeard();
    ship.FireCurrentGun();
    EXPECT_EQ(TakeHeard(), Heard({ "Fire Red Missile" }));
    // Takes the last red missile. The shot still belongs to gun 5, and the ship moves on to gun 2
    // after it.
    ship.FireCurrentGun();
    EXPECT_EQ(TakeHeard(), Heard({ "Fire Red Missile" })) << "no switch sound";
    EXPECT_EQ(ship.GetGun(), 2) << "gun 5 ran dry";
    ship.FireCurrentGun();
    EXPECT_EQ(TakeHeard(), Heard({ "Fire Spread Gun" }));
    // Two red missiles, one for each trigger, and six shots from a single trigger of the spread
    // gun.
    EXPECT_EQ(Shots().size(), 2u + 6u);
    EXPECT_EQ(ship.GetAmmunition(2), 2u);
    // The racks cross-fade, and the fire control takes the spread gun's timing.
    EXPECT_EQ(ship.GetRack(), Art(ShipSequence::SpreadGun));
    EXPECT_EQ(ship.GetPreviousRack(), Art(ShipSequence::RedMissileRack));
    // No update has run since the switch, so the blend has not yet begun to move away from the old
    // rack.
    EXPECT_EQ(ship.GetRackBlend(), 0.0f);
    const PlayerControl* fire = ship.GetControls()->GetControl(uint32_t(ShipControl::Fire));
    // The intervals must follow the current gun. They are in milliseconds, and differ from the 250
    // held and 50 tapped that the next test finds for gun 0.
    EXPECT_EQ(fire->m_HoldInterval, 150u);
    EXPECT_EQ(fire->m_TapInterval, 75u);
    for (int i = 0; i < 15; ++i)
        ship.Update(kTick);
    EXPECT_EQ(ship.GetRackBlend(), 1.0f) << "a cross-fade of half a second";
    EXPECT_EQ(ship.GetPreviousRack(), nullptr);

    // A switch by hand is heard.
    ship.SwitchGun(1, false);
    EXPECT_EQ(TakeHeard(), Heard({ "Switch Guns" }));
    // SwitchGunIfLoaded refuses gun 4, which got no ammunition in this test, and accepts gun 2,
    // which has two units left. SwitchGun asked for gun 1 without any having been added.
    EXPECT_FALSE(ship.SwitchGunIfLoaded(4, false));
    EXPECT_TRUE(ship.SwitchGunIfLoaded(2, true));
    EXPECT_EQ(ship.GetGun(), 2);
}

TEST_F(ShipWeaponsTest, HoldingFireWithGunZeroFiresEvery250MsAndTappingUpToEvery50)
{
    MakeFlyingShip(1000, 1000);
    // Runs a frame of the given length, lets the ship act on the controls, and returns the
    // triggers since the last ClearShots. Gun 0 sends out two shots a trigger, hence the division
    // by two.
    auto fly = [this](float seconds) {
        RunFrame(seconds);
        Ship().Update(seconds);
        return uint32_t(Shots().size() / 2);
    };
    // Held through 30 frames of 33 ms: a trigger at once, then on the first
    // frame past each 250 ms.
    PressButton(SDL_BUTTON_LEFT);
    std::vector<int> triggerFrames;
    uint32_t triggers = 0;
    for (int frame = 0; frame < 30; ++frame) {
        // The count is cumulative, so a rise over the previous frame marks a trigger in this one.
        const uint32_t now = fly(1.0f / 30.0f);
        if (now > triggers)
            triggerFrames.push_back(frame);
        triggers = now;
    }
    // Seven frames are about 233 ms and eight about 267 ms, so the next trigger comes eight frames
    // on. The wait restarts at the actual trigger: counted from the first one, 750 ms would
    // already be reached at frame 23, not 24.
    EXPECT_EQ(triggerFrames, (std::vector<int> { 0, 8, 16, 24 }));
    ReleaseButton(SDL_BUTTON_LEFT);
    // A long frame with the button up puts the last held trigger well over 50 ms back, so that the
    // first tap below is not refused.
    fly(0.1f);
    ClearShots();

    // Tapped every 20 ms: a push 40 ms after the last trigger is refused,
    // one 80 ms after fires.
    PressButton(SDL_BUTTON_LEFT);
    EXPECT_EQ(fly(0.02f), 1u);
    ReleaseButton(SDL_BUTTON_LEFT);
    fly(0.02f);
    PressButton(SDL_BUTTON_LEFT);
    // The push is too early for the 50 ms tap interval, and the count stays at one.
    EXPECT_EQ(fly(0.02f), 1u) << "40 ms after";
    ReleaseButton(SDL_BUTTON_LEFT);
    fly(0.02f);
    PressButton(SDL_BUTTON_LEFT);
    // The refused push must not restart the wait: it came only 40 ms before this one, which would
    // then be refused as well.
    EXPECT_EQ(fly(0.02f), 2u) << "80 ms after";
    ReleaseButton(SDL_BUTTON_LEFT);
    fly(0.02f);
}

// The mace counts as gun 7 while it is held. Triggering it lets the chain go as a ball in the
// Goodies list, costs no ammunition and brings back the best loaded gun.
TEST_F(ShipWeaponsTest, FiringWhileTheMaceIsHeldLetsItGoAndFiresNothing)
{
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    // The balls the mace factory made for the chains the ship let go of.
    auto released = [this] {
        std::vector<CMaceChain*> chains;
        for (CGameSprite* s = List(SpriteListId::Goodies).GetHead(); s; s = s->GetNextInList())
            if (auto* ball = dynamic_cast<CMaceSprite*>(s))
                chains.push_back(ball->GetChain());
        return chains;
    };
    ship.AddAmmunition(3, 10, true);
    // Makes gun 3 current before the mace is attached, so that there is a gun to return to.
    ship.Update(kTick);
    CMaceChain* mace = MakeMace(6);
    ship.AttachMace(mace);
    EXPECT_EQ(ship.GetGun(), 7);
    EXPECT_EQ(ship.GetRack(), Game().GetGameSequence(GameSequence::MaceHook));
    EXPECT_EQ(mace->GetFirstLink()->GetPredecessor(), &ship);
    // An update would normally pick gun 3, the best loaded one.
    ship.Update(kTick);
    EXPECT_EQ(ship.GetGun(), 7) << "the best gun waits while the mace is held";

    ship.FireCurrentGun();
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(ship.GetMace(), nullptr);
    ASSERT_EQ(released().size(), 1u);
    EXPECT_EQ(released()[0], mace);
    EXPECT_EQ(List(SpriteListId::Goodies).GetHead()->GetPositionValue().x, ship.GetPositionValue().x)
        << "the ball starts at the ship";
    EXPECT_EQ(ship.GetGun(), 3);
    EXPECT_EQ(ship.GetAmmunition(3), 10u);

    // A second mace sends the first back to the playfield.
    CMaceChain* second = MakeMace(3);
    ship.AttachMace(second);
    ship.AttachMace(MakeMace(4));
    // One is the mace fired off above. The other is the second mace, pushed out when the chain of
    // four links took its place; it stands behind the first in the list.
    EXPECT_EQ(released().size(), 2u);
    EXPECT_EQ(released()[1], second);
    ship.ReleaseMace();
    EXPECT_EQ(ship.GetMace(), nullptr);
    EXPECT_EQ(released().size(), 3u);
}

TEST_F(ShipWeaponsTest, MinesDropBehindTheShipElectroMinesFirst)
{
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    ship.m_Velocity = { 1.0f, 2.0f };
    // Any value above zero will do: dropping a mine has to set the time back to zero.
    Game().SetMinesUnusedTime(50.0f);
    ship.DropCurrentMine();
    EXPECT_EQ(Game().GetMinesUnusedTime(), 0.0f);
    CSpriteList& mines = List(SpriteListId::Mines);
    ASSERT_EQ(mines.GetCount(), 1u);
    auto* mine = dynamic_cast<CWorldSprite*>(mines.GetHead());
    EXPECT_EQ(mine->GetSequence(), Art(ShipSequence::Mine));
    EXPECT_EQ(mine->GetDrag(), 0.96f);
    EXPECT_EQ(mine->m_Health, 40.0f);
    EXPECT_EQ(mine->m_Damage, 510.0f);
    EXPECT_EQ(mine->GetLifetime(), 0.0f);
    EXPECT_EQ(mine->m_Velocity.y, 2.0f);
    EXPECT_EQ(mine->GetEndEffect(), Game().GetGameSequence(GameSequence::SmallFire));
    EXPECT_NE(dynamic_cast<CMineAI*>(mine->GetBehaviours()), nullptr);
    // One drop leaves nine, so the ship starts with ten normal mines. The total at the end of the
    // test depends on that number.
    EXPECT_EQ(ship.GetMines(CPlayerShip::kNormalMine), 9u);

    // Electro mines picked up are current at the next update.
    TakeHeard();
    ship.AddMines(CPlayerShip::kElectroMine, 2, false);
    // Nine normal mines are left, so the current kind stays and no switch is heard until the
    // update.
    EXPECT_EQ(ship.GetMineType(), CPlayerShip::kNormalMine);
    EXPECT_EQ(TakeHeard(), Heard());
    ship.Update(kTick);
    EXPECT_EQ(ship.GetMineType(), CPlayerShip::kElectroMine);
    ship.DropCurrentMine();
    // A dropped mine goes to the end of the list, so the newest one is the tail.
    auto* electro = dynamic_cast<CAuraSprite*>(mines.GetTail());
    ASSERT_NE(electro, nullptr);
    EXPECT_EQ(electro->GetSequence(), Art(ShipSequence::ElectroMine));
    EXPECT_EQ(electro->GetAura().GetSequence(), Art(ShipSequence::ElectroMineAura));
    EXPECT_EQ(electro->GetDrag(), 0.97f);
    EXPECT_EQ(electro->m_Damage, 210.0f);
    EXPECT_EQ(electro->GetLifetime(), 3.0f);
    auto* loop = dynamic_cast<CLoopAnimationAI*>(electro->GetBehaviours());
    ASSERT_NE(loop, nullptr);
    auto* zapper = dynamic_cast<CElectroMineAI*>(loop->GetNext());
    ASSERT_NE(zapper, nullptr);
    EXPECT_EQ(zapper->GetSelector(), TargetSelector::kEnemies);
    EXPECT_EQ(zapper->GetRange(), 245.0f);
    EXPECT_EQ(zapper->GetDamage(), 20.0f);
    // Uses the second and last electro mine, and the ship falls back to the normal kind within the
    // same call.
    ship.DropCurrentMine();
    EXPECT_EQ(ship.GetMineType(), CPlayerShip::kNormalMine) << "the electro mines ran out";

    // With none of the current kind, mines picked up are current at once.
    while (ship.GetMines(CPlayerShip::kNormalMine) > 0)
        ship.DropCurrentMine();
    // With no mine of either kind left this adds nothing: the list holds the ten normal and two
    // electro mines, twelve in all.
    ship.DropCurrentMine();
    EXPECT_EQ(mines.GetCount(), 12u);
    TakeHeard();
    ship.AddMines(CPlayerShip::kElectroMine, 1, false);
    EXPECT_EQ(ship.GetMineType(), CPlayerShip::kElectroMine);
    EXPECT_EQ(TakeHeard(), Heard({ "Switch Mine" }));
}

// Under the autopilot a pickup switches the gun inside AddAmmunition, with no update in between,
// but only when the new gun is better than the current one.
TEST_F(ShipWeaponsTest, TheAutopilotTakesABetterGunAtOnce)
{
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    ship.AddAmmunition(3, 5, true);
    // The same pickup without the autopilot leaves gun 0 in place, which sets the baseline for the
    // calls below.
    EXPECT_EQ(ship.GetGun(), 0);
    Game().SetAutopilot(true);
    ship.AddAmmunition(4, 5, true);
    EXPECT_EQ(ship.GetGun(), 4);
    ship.AddAmmunition(2, 5, true);
    EXPECT_EQ(ship.GetGun(), 4) << "a weaker gun waits";
    ship.AddAmmunition(6, 1, true);
    // A single unit is enough for the switch: the rank of the gun decides, not the amount picked
    // up.
    EXPECT_EQ(ship.GetGun(), 6);
    ship.AddMines(CPlayerShip::kElectroMine, 3, true);
    // The electro mines become current although the ship still has its normal ones.
    EXPECT_EQ(ship.GetMineType(), CPlayerShip::kElectroMine);
}

} // namespace
