// The mace and companion drone factories: a new mace's chain from the
// level's length, a dropped mace that keeps its chain and stays out of reach
// for 2 s, the mace code that lays a whole mace on the ship, and the drone
// with its guard and gun chain that hunts enemies, or debris in the credits
// run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/RecordingFrame.h"
#include "game/levels/ChainText.h"
#include "game/levels/FactoryScene.h"
#include "game/levels/MaceCode.h"
#include "game/levels/MaceSprite.h"
#include "game/sprites/ChainLink.h"
#include "game/sprites/EnemySprite.h"
#include "game/sprites/MaceChain.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/Sequence.h"

using namespace game_test;

namespace {

// Calls the game's own factories and checks the sprites they hand back, first as built and then
// after some updates. The mace tests cover three ways a mace comes to lie on the playfield: new
// from the level's length, dropped with the chain the ship had, and laid by the typed code. The
// drone test compares the behaviour chain as text, then lets the drone move and fire to see that
// the chain picks the right quarry. Each test sets the level info, ship or autopilot before it
// calls the factory, since the result depends on them.
class MaceAndDroneFactoryTest : public FactoryScene {
protected:
    // How many sprites of the goody list a sprite lying on the ball touches.
    uint32_t Touches(CMaceSprite* ball)
    {
        // The probe goes into no sprite list, so the test owns it and deletes it below. It wears
        // the mace end's picture and lies exactly on the ball, so a zero count means the ball
        // refuses touches, not that the probe missed it.
        auto* ship = new CWorldSprite();
        ship->SetSequence(Art(SpawnSequence::MaceEnd));
        ship->SetPositionFrom(ball->GetPositionValue());
        uint32_t count = 0;
        // The callback gets the address of count as its untyped argument and adds one for each
        // touching pair.
        List(SpriteListId::Goodies)
            .CollideWithSprite([](CGameSprite*, CGameSprite*, void* n) { ++*static_cast<uint32_t*>(n); },
                &count, ship, nullptr, nullptr, false);
        delete ship;
        return count;
    }
    float Distance(const CFPoint& a, const CFPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(MaceAndDroneFactoryTest, ANewMaceHasTheLevelsChainLengthAndHalfAsManyCharges)
{
    // Half the links, rounded down, gives the charges: 9 links make 4, and the cut to 200 comes
    // first, so the largest length makes 100.
    struct Case {
        uint32_t maceLength;
        uint32_t links;
        int32_t charges;
    };
    // 0 is the default length; a length beyond reason is cut to 200.
    for (const Case& c : { Case { 0, 24, 12 }, Case { 9, 9, 4 }, Case { 0xFFFFFFFFu, 200, 100 } }) {
        SCOPED_TRACE(c.maceLength);
        List(SpriteListId::Goodies).DeleteAll();
        Game().GetLevelInfo().m_MaceLength = c.maceLength;
        // Noted right before the factory call, so that the check of the drawn spot relates to this
        // mace's own draws.
        NoteGenerator();
        CMaceSprite* ball = Game().CreateMace(nullptr, nullptr);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(List(SpriteListId::Goodies).GetTail(), ball);
        EXPECT_TRUE(StandsOnDrawnSpot(*ball)) << "at a free spot";
        EXPECT_EQ(ball->m_GoodyKind, uint32_t(GoodyKind::Mace));
        EXPECT_EQ(NameOf(ball->GetSequence()), "Mace End");
        EXPECT_EQ(ball->GetEndEffect(), nullptr);
        EXPECT_EQ(ball->m_pDeathAudio, Game().GetSpawnAssets().Get(SpawnAudio::PickupMace))
            << "its pickup sound";
        EXPECT_EQ(ball->GetDrag(), 0.97f);
        EXPECT_EQ(ball->m_Points, 0);
        EXPECT_EQ(Rgb(ball->GetColor()), "200,200,200");
        EXPECT_TRUE(ball->IsTouchable());
        CMaceChain* chain = ball->GetChain();
        ASSERT_NE(chain, nullptr);
        EXPECT_EQ(chain->GetCount(), c.links);
        EXPECT_EQ(chain->m_Charges, c.charges);
        EXPECT_EQ(chain->GetFirstLink()->GetPredecessor(), ball);
        EXPECT_EQ(NameOf(chain->GetFirstLink()->GetSequence()), "Mace Chain Link");
        EXPECT_EQ(chain->GetFirstLink()->GetDrag(), 0.95f);
        // Links count from 0, so the last of 24 is link 23.
        CChainLink* end = chain->GetLink(c.links - 1);
        EXPECT_EQ(NameOf(end->GetSequence()), "Mace End") << "the end link is the ball one sees";
        EXPECT_EQ(end->GetDrag(), 0.99f);
    }
}

TEST_F(MaceAndDroneFactoryTest, AMaceTheShipDropsKeepsItsChainAndIsOutOfReachForTwoSeconds)
{
    CWorldSprite* ship = Place(SpriteListId::Trails, 1500.5f, 900.25f);
    ship->m_Velocity = { 4, -2 };
    Game().GetLevelInfo().m_MaceLength = 9;
    // Five links and 2 charges differ from what the level's length of 9 would give, 9 links and 4
    // charges, so a chain built anew would show in the checks below.
    auto* chain = new CMaceChain(
        ship, 5, Art(SpawnSequence::MaceChainLink), 0.95f, Art(SpawnSequence::MaceEnd), 0.99f, nullptr);
    chain->m_Charges = 2;
    NoteGenerator();
    CMaceSprite* ball = Game().CreateMace(chain, ship);
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(DrewNothing()) << "at the ship, not a free spot";
    EXPECT_EQ(ball->GetPositionValue().x, 1500.5f);
    EXPECT_EQ(ball->GetRoundedPosition().y, 900);
    EXPECT_EQ(ball->m_Velocity.x, 4.0f);
    EXPECT_EQ(ball->GetChain(), chain) << "its own chain, not a new one";
    EXPECT_EQ(chain->GetCount(), 5u);
    EXPECT_EQ(chain->m_Charges, 2);
    EXPECT_EQ(chain->GetFirstLink()->GetPredecessor(), ball);

    // Touches is asked before each update, so the count is the number of updates the ball stayed
    // out of reach. The cap of 100 ends the loop if it never comes into reach, and the upper bound
    // of 61 then fails.
    uint32_t updates = 0;
    while (Touches(ball) == 0 && updates < 100) {
        RunUpdate();
        ++updates;
    }
    // 2 s, a tick more as the steps of 1/30 s add up in single precision.
    EXPECT_GE(updates, 60u);
    EXPECT_LE(updates, 61u);
    EXPECT_EQ(ball->GetPickupDelay(), 0.0f);
    // The chain came along behind the ball as it drifted.
    EXPECT_LT(Distance(chain->GetFirstLink()->GetPositionValue(), ball->GetPositionValue()), 30.0f);
    // The ball started at 1500.5, so it must have drifted more than 19.5 on the velocity it took
    // from the ship.
    EXPECT_GT(ball->GetPositionValue().x, 1520.0f);

    // The ball draws its chain only: the chain's end link is the ball one
    // sees. Once the ship takes the chain back, the ball draws nothing.
    Game().SetGameSequence(GameSequence::MaceActiveDot, NamedDisc("MaceActiveDot", 2));
    // The frame lives on this test's stack, so the playfield's target has to go back to the screen
    // frame before the test ends.
    RecordingFrame frame;
    UsePlayfieldTarget(&frame);
    Playfield().CenterOn(ball->GetPositionValue().x, ball->GetPositionValue().y);
    // With no charges, five renders are expected, one for each link and none for the ball itself.
    chain->m_Charges = 0;
    ball->Draw(&frame);
    ASSERT_EQ(frame.m_Renders.size(), 5u);
    CSequence* end = Art(SpawnSequence::MaceEnd);
    bool endFrame = false;
    for (uint32_t i = 0; i < end->GetFrameCount(); ++i)
        endFrame = endFrame || frame.m_Renders[4].source == end->GetFrame(i);
    EXPECT_TRUE(endFrame) << "the end link last";
    // Drops the renders of the first draw, so that the empty list below speaks for the second draw
    // alone.
    frame.Forget();
    // Releasing hands the chain to the caller, who must delete it; the ball lives on with a null
    // chain.
    delete ball->ReleaseChain();
    EXPECT_EQ(ball->GetChain(), nullptr);
    ball->Draw(&frame);
    EXPECT_TRUE(frame.m_Renders.empty());
    // An update must also cope with a ball that has no chain.
    RunUpdate();
    UsePlayfieldTarget(&GetScreenFrame());
}

TEST_F(MaceAndDroneFactoryTest, TheMaceCodeLaysAWholeMaceOnTheShipAndCountsAsCheating)
{
    MakeShip(2222.5f, 1111.5f);
    EXPECT_FALSE(Game().IsCheated());
    OnMaceCodeTyped();
    EXPECT_TRUE(Game().IsCheated());
    ASSERT_EQ(List(SpriteListId::Goodies).GetCount(), 1u);
    auto* ball = dynamic_cast<CMaceSprite*>(List(SpriteListId::Goodies).GetHead());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->GetPositionValue().x, 2222.5f);
    EXPECT_EQ(ball->GetRoundedPosition().y, 1112);
    ASSERT_EQ(ball->GetChain()->GetCount(), 24u);
    // The chain is itself a sprite list. All 24 links lie on the ship's exact spot, not strung out
    // from it.
    for (CGameSprite* link = ball->GetChain()->GetHead(); link; link = link->GetNextInList()) {
        EXPECT_EQ(link->GetPositionValue().x, 2222.5f);
        EXPECT_EQ(link->GetPositionValue().y, 1111.5f);
    }
}

TEST_F(MaceAndDroneFactoryTest, ACompanionDroneGuardsTheShipAndHuntsEnemiesOrInTheCreditsRunDebris)
{
    CSequence* shot = NamedDisc("Default Shot", 3);
    MakeShip(1000, 1000);
    const ChainText text([this](const CSequence* s) { return NameOf(s); });
    struct Case {
        bool autopilot;
        const char* chain;
    };
    // The two texts differ in one number, 2 for the player and 4 for the autopilot, at four
    // places: last in Guard, fourth in Gun, last in the outer Circle and second in the outer
    // Chase. The part in Guard's brackets is the same in both.
    const Case cases[] = {
        { false,
            "Avoid(40,55) Guard(350,450,6,3,1,2)[Circle(6,100,60,3,1) Chase(6,1,3,1936) Thrust(3)] "
            "Gun(Default Shot,0.3926991,0.1963495,2,10,3,90;SmallFire,60,10,2) Circle(6,100,60,3,2) "
            "Chase(6,2,3,500) Thrust(3)" },
        { true,
            "Avoid(40,55) Guard(350,450,6,3,1,4)[Circle(6,100,60,3,1) Chase(6,1,3,1936) Thrust(3)] "
            "Gun(Default Shot,0.3926991,0.1963495,4,10,3,90;SmallFire,60,10,2) Circle(6,100,60,3,4) "
            "Chase(6,4,3,500) Thrust(3)" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autopilot ? "autopilot" : "player");
        // Clears the last case's drone, shot and targets; the wait for a shot below relies on the
        // drone being alone in its list.
        for (uint32_t i = 0; i < kSpriteListCount; ++i)
            List(SpriteListId(i)).DeleteAll();
        // Set before the drone is made, as its chain is checked right after creation and must
        // already fit the mode.
        Game().SetAutopilot(c.autopilot);
        CEnemySprite* drone = Game().CreateCompanionDrone(shot);
        ASSERT_NE(drone, nullptr);
        EXPECT_EQ(List(SpriteListId::PlayerShots).GetTail(), drone);
        EXPECT_EQ(text.Describe(drone, drone->GetBehaviours()), c.chain);
        EXPECT_EQ(NameOf(drone->GetSequence()), "Companion Drone");
        EXPECT_EQ(NameOf(drone->GetEndEffect()), "SmallFire");
        EXPECT_EQ(drone->GetPositionValue().x, 1000.0f);
        EXPECT_EQ(drone->GetDrag(), 0.7f);
        EXPECT_EQ(drone->m_Health, 110.0f);
        EXPECT_EQ(drone->m_Damage, 310.0f);
        EXPECT_EQ(drone->m_bBadGuy, 0);
        const CSpawnAssets& assets = Game().GetSpawnAssets();
        EXPECT_EQ(drone->m_pFireAudio, assets.Get(SpawnAudio::CompanionDroneShot));
        EXPECT_EQ(drone->m_pHurtAudio, assets.Get(SpawnAudio::EnemyDamaged));
        EXPECT_EQ(drone->m_pDeathAudio, assets.Get(SpawnAudio::EnemyDestroyed));

        // An enemy on one side of the ship and a rock on the other: the
        // drone goes for its quarry and shoots at it.
        CWorldSprite* enemy = AddSprite(SpriteListId::Enemies, Art(SpawnSequence::ClagBot), 1250, 1000);
        CWorldSprite* rock = AddSprite(SpriteListId::Debris, Art(SpawnSequence::Rock1), 750, 1000);
        enemy->AddFlags(CGameSprite::kFrozen);
        rock->AddFlags(CGameSprite::kFrozen);
        // 45 updates are a second and a half.
        for (int i = 0; i < 45; ++i)
            RunUpdate();
        const CFPoint& at = drone->GetPositionValue();
        const float toEnemy = Distance(at, enemy->GetPositionValue());
        const float toRock = Distance(at, rock->GetPositionValue());
        if (c.autopilot)
            EXPECT_LT(toRock, toEnemy);
        else
            EXPECT_LT(toEnemy, toRock);
        // Its gun tries at the latest after 3 s.
        for (int i = 0; i < 90 && List(SpriteListId::PlayerShots).GetCount() == 1; ++i)
            RunUpdate();
        // The drone shares the list with its shots, so 2 means the drone and one shot, and the
        // tail is that shot.
        ASSERT_EQ(List(SpriteListId::PlayerShots).GetCount(), 2u) << "it fired";
        const CGameSprite* fired = List(SpriteListId::PlayerShots).GetTail();
        EXPECT_EQ(fired->GetSequence(), shot);
        const CWorldSprite* quarry = c.autopilot ? rock : enemy;
        const CFPoint& from = fired->GetPositionValue();
        const CFPoint& to = quarry->GetPositionValue();
        // Fired at the quarry: it flies toward it.
        EXPECT_GT(fired->m_Velocity.x * (to.x - from.x) + fired->m_Velocity.y * (to.y - from.y), 0.0f);
    }
}

} // namespace
