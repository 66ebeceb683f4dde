// The jump gates, update by update with the fake clock at 30 updates a
// second: the entry gate lets the ship out halfway through its vortex, waits
// and shows the thrust hint; the exit gate lights up as the ship nears,
// catches it, pulls it onto its centre while the vortex plays, fades out and
// ends the level; the whirl of what is drawn over it while the ship goes in.
// Sounds are read back from the sound device on the null backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/TargetCache.h"
#include "game/frontend/CreditsRun.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/ShipScene.h"
#include "game/world/VirtualFrame.h"
#include "game/world/WarpEffect.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/Sequence.h"

using namespace game_test;

namespace {

constexpr uint32_t kVortexFrames = 20;
constexpr uint32_t kLightsFrames = 12;

class JumpGateTest : public ShipScene {
protected:
    std::vector<std::string> ExtraSoundNames() const override { return GateSoundNames(); }

    void SetUp() override
    {
        ShipScene::SetUp();
        m_Art = MakeGateArt(kVortexFrames, kLightsFrames);
        TakeHeard();
    }
    void TearDown() override
    {
        Game().SetExitGate(nullptr);
        ShipScene::TearDown();
    }

    // One game update of the gate: the search's answers of the last update
    // go, the gate runs, the update is counted. What it played is heard.
    void Step(CJumpGate& gate)
    {
        ClearTargetCache();
        gate.Update(kTick);
        Game().CountGameUpdate();
        for (const std::string& name : TakeHeard())
            m_Heard.push_back(name);
    }
    // Steps until the gate is in the state (at most limit updates).
    void StepUntil(CJumpGate& gate, int32_t state, int limit = 200)
    {
        for (int i = 0; i < limit && gate.GetState() != state && gate.IsGateActive(); ++i)
            Step(gate);
        ASSERT_EQ(gate.GetState(), state);
    }

    // An exit gate owned by the game, started (at a free spot of the
    // playfield) and then moved to (x, y).
    CExitGate& StartExitGate(float x, float y)
    {
        auto* gate = new CExitGate(m_Art);
        Game().SetExitGate(gate);
        gate->Start(1);
        EXPECT_FALSE(gate->GetPositionValue().x == 0.0f && gate->GetPositionValue().y == 0.0f);
        gate->SetPosition(x, y);
        for (const std::string& name : TakeHeard())
            m_Heard.push_back(name);
        return *gate;
    }

    static bool SamePlace(const CGameSprite& a, const CGameSprite& b)
    {
        return a.GetPositionValue().x == b.GetPositionValue().x
            && a.GetPositionValue().y == b.GetPositionValue().y;
    }

    CGateSequences m_Art;
    std::vector<std::string> m_Heard;
    // The level's tally has begun.
    int Tallies() const { return Game().GetTallyTimer() > 0.0f ? 1 : 0; }
};

using Heard = std::vector<std::string>;

TEST_F(JumpGateTest, EntryGateLetsTheShipOutHalfwayThroughItsVortexThenShowsTheHint)
{
    CPlayerShip& ship = MakeIdleShip(500, 400);
    CEntryGate gate(m_Art);
    gate.Start(1);
    m_Heard = TakeHeard();
    EXPECT_TRUE(SamePlace(gate, ship));
    EXPECT_TRUE(gate.IsGateActive());

    int update = 0, released = -1, waitFrom = -1, hinted = -1;
    for (; update < 600 && gate.IsGateActive(); ++update) {
        const bool wasAlive = ship.IsAlive();
        const int32_t wholeBefore = int32_t(gate.GetVortexFrame());
        const int32_t stateBefore = gate.GetState();
        const bool hintBefore = Game().WasThrustHintShown();
        Step(gate);
        if (!wasAlive && ship.IsAlive()) {
            released = update;
            // The update on which the vortex first reaches its middle frame.
            EXPECT_LT(wholeBefore, int32_t(kVortexFrames / 2));
            EXPECT_EQ(int32_t(gate.GetVortexFrame()), int32_t(kVortexFrames / 2));
            EXPECT_EQ(ship.GetRespawnTimer(), CPlayerShip::kRespawnSeconds);
        }
        if (stateBefore != CEntryGate::kWaiting && gate.GetState() == CEntryGate::kWaiting)
            waitFrom = update;
        if (!hintBefore && Game().WasThrustHintShown()) {
            hinted = update;
            EXPECT_EQ(gate.GetState(), CEntryGate::kFadingOut);
            EXPECT_EQ(Game().GetHintOpacity(), 0.0f);
        }
        // The entry gate never shows on the radar.
        EXPECT_EQ(gate.GetColor().GetPixel32() & 0xFFFFFFu, 0u);
    }
    EXPECT_FALSE(gate.IsGateActive());
    ASSERT_GE(released, 0);
    ASSERT_GE(waitFrom, released);
    ASSERT_GE(hinted, 0);
    // Two seconds' wait from the lights going off to the hint.
    EXPECT_NEAR(float(hinted - waitFrom) * kTick, CEntryGate::kWaitSeconds, 1.5f * kTick);
    // Then 0.6 s of fading out.
    EXPECT_NEAR(float(update - 1 - hinted) * kTick, CJumpGate::kFadeOutSeconds, 1.5f * kTick);
    EXPECT_EQ(m_Heard, Heard({ "GateFadeIn", "GateLightsOn", "GateShipIn", "GateLightsOff", "GateFadeOut" }));
}

// Bad art must not leave the ship in the gate for ever: a one-frame vortex
// without lights still lets the ship out and ends.
TEST_F(JumpGateTest, EntryGateWithoutAVortexToSpeakOfStillLetsTheShipOut)
{
    CPlayerShip& ship = MakeIdleShip(500, 400);
    CGateSequences art = MakeGateArt(1, 1);
    art.m_pLights = nullptr;
    CEntryGate gate(art);
    gate.Start(1);
    for (int i = 0; i < 400 && gate.IsGateActive(); ++i)
        Step(gate);
    EXPECT_FALSE(gate.IsGateActive());
    EXPECT_TRUE(ship.IsAlive());
    EXPECT_TRUE(gate.HasReleasedShip());
}

// The lights follow the ship's distance (on nearer than 250 pixels); the
// gate catches the ship nearer than 100, and after its fade-out begins the
// tally. Every sound in its order.
TEST_F(JumpGateTest, ExitGateLightsUpNearTheShipAndCatchesItBelow100)
{
    CPlayerShip& ship = MakeFlyingShip(1000, 1000);
    CExitGate& gate = StartExitGate(2000, 1600);
    EXPECT_FALSE(Game().IsExitGateOpen());
    StepUntil(gate, CExitGate::kWaitingForShip);
    EXPECT_TRUE(Game().IsExitGateOpen());
    // About a second of fading in.
    EXPECT_NEAR(gate.GetOpacity(), 1.0f, 0.05f);

    const struct {
        float distance;
        int updates;
        bool lights;
        int32_t state;
    } steps[] = {
        { 260, 3, false, CExitGate::kWaitingForShip },
        { 240, 15, true, CExitGate::kWaitingForShip },
        // Off again: the lights run back out.
        { 260, 15, false, CExitGate::kWaitingForShip },
        { 250, 1, false, CExitGate::kWaitingForShip },
        { 100, 1, true, CExitGate::kWaitingForShip },
        { 99, 1, true, CExitGate::kShipLeaving },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.distance);
        ship.SetPosition(2000.0f + s.distance, 1600.0f);
        for (int i = 0; i < s.updates; ++i)
            Step(gate);
        EXPECT_EQ(gate.AreLightsOn(), s.lights);
        EXPECT_EQ(gate.GetState(), s.state);
    }
    EXPECT_EQ(gate.GetShipPoint().x, 2099.0f);
    EXPECT_TRUE(ship.IsProtected());
    EXPECT_FALSE(Game().IsExitGateOpen());

    StepUntil(gate, CExitGate::kFadingOut);
    EXPECT_EQ(Tallies(), 0);
    for (int i = 0; i < 40 && gate.IsGateActive(); ++i)
        Step(gate);
    EXPECT_FALSE(gate.IsGateActive());
    EXPECT_EQ(Tallies(), 1);
    EXPECT_FALSE(Game().IsMenuMode());
    EXPECT_EQ(m_Heard,
        Heard(
            { "GateFadeIn", "GateLightsOn", "GateLightsOff", "GateLightsOn", "GateShipOut", "GateFadeOut" }));
}

// Once caught the ship slides onto the centre: a twentieth of the way at the
// first update (the vortex plays for 20/30 s), exactly onto it by the
// vortex's last frame, also across the world's corner. In the credits run
// the gate ends the run instead of beginning the tally.
TEST_F(JumpGateTest, ExitGatePullsTheShipExactlyOntoItsCentre)
{
    const struct {
        float gateX, gateY, shipX, shipY;
        bool autopilot;
    } cases[] = {
        { 2000, 1600, 2060, 1650, false },
        // 42 and 32 pixels away across both seams.
        { 3850, 3220, 20, 20, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gateX);
        Game().SetTallyTimer(0.0f);
        Game().LeaveMenuMode();
        Game().SetAutopilot(c.autopilot);
        // Past the run's first second, which ignores the end.
        Game().GetCreditsRun().m_Timer = -1.0f;
        CPlayerShip& ship = MakeFlyingShip(c.shipX, c.shipY);
        CExitGate& gate = StartExitGate(c.gateX, c.gateY);
        StepUntil(gate, CExitGate::kWaitingForShip);
        Step(gate);
        ASSERT_EQ(gate.GetState(), CExitGate::kShipLeaving);

        const float before = Distance(&ship, &gate);
        Step(gate);
        EXPECT_TRUE(ship.IsInGate());
        EXPECT_NEAR(Distance(&ship, &gate) / before, 19.0f / 20.0f, 1e-4f);
        while (int32_t(gate.GetVortexFrame()) < int32_t(kVortexFrames - 1)) {
            const CFPoint& p = ship.GetPositionValue();
            ASSERT_TRUE(p.x >= 0.0f && p.x < 3872.0f && p.y >= 0.0f && p.y < 3232.0f) << p.x << ", " << p.y;
            Step(gate);
        }
        EXPECT_TRUE(SamePlace(ship, gate)) << ship.GetPositionValue().x << ", " << ship.GetPositionValue().y;
        Step(gate);
        EXPECT_EQ(gate.GetState(), CExitGate::kFadingOut);
        EXPECT_TRUE(SamePlace(ship, gate));
        for (int i = 0; i < 40 && gate.IsGateActive(); ++i)
            Step(gate);
        EXPECT_EQ(Tallies(), c.autopilot ? 0 : 1);
        // The run is over and the game is back at the menu.
        EXPECT_FALSE(Game().IsAutopilot());
        EXPECT_EQ(Game().IsMenuMode(), c.autopilot);
    }
}

// The exit gate's blip blinks every 16 updates, white while bit 4 of the
// update counter is set and grey otherwise; a gate that is not running is
// black and has none.
TEST_F(JumpGateTest, ExitGateBlipBlinksWithTheUpdateCounter)
{
    MakeFlyingShip(1000, 1000);
    CExitGate& gate = StartExitGate(2000, 1600);
    EXPECT_EQ(gate.GetColor().GetPixel32() & 0xFFFFFFu, 0u);
    for (int i = 0; i < 40; ++i) {
        const bool white = (Game().GetUpdateCount() & 16) != 0;
        Step(gate);
        const uint8_t level = white ? 255 : 128;
        ASSERT_EQ(gate.GetColor().GetRed(), level) << i;
        ASSERT_EQ(gate.GetColor().GetGreen(), level) << i;
        ASSERT_EQ(gate.GetColor().GetBlue(), level) << i;
    }
    gate.Stop();
    EXPECT_EQ(gate.GetColor().GetPixel32() & 0xFFFFFFu, 0u);
    EXPECT_EQ(gate.GetColor().GetPixel16(), 0u);
    EXPECT_FALSE(gate.IsGateActive());
    EXPECT_FALSE(Game().IsExitGateOpen());
}

// While the ship goes in, what is drawn after the gate lands whirled around
// it: a disc on the gate's centre is sucked away, one outside the whirl stays
// put. A gate outside the view neither draws nor whirls anything.
TEST_F(JumpGateTest, ExitGateWhirlsWhatIsDrawnOverItOnlyInView)
{
    CFrame target;
    target.Create(800, 600, 32);
    UsePlayfieldTarget(&target);
    Playfield().CenterOn(2000, 1600);
    CSequence* disc = MakeDiscSequence(12, CColor(255, 0, 0, 255));
    const uint32_t red = 0xFFFF0000u;
    auto drawDiscs = [&](float x, float y) {
        for (float dx : { 0.0f, 150.0f }) {
            CWorldSprite sprite;
            sprite.SetSequence(disc);
            sprite.SetPosition(x + dx, y);
            sprite.Draw(&Playfield());
        }
    };
    auto pixel = [&](int32_t x, int32_t y) { return target.GetPixel(x, y); };

    const struct {
        float gateX;
        bool visible;
    } cases[] = { { 2000, true }, { 2000 + 1800, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visible);
        target.Clear();
        MakeFlyingShip(c.gateX + 50, 1600);
        CExitGate& gate = StartExitGate(c.gateX, 1600);
        StepUntil(gate, CExitGate::kWaitingForShip);
        Step(gate);
        ASSERT_EQ(gate.GetState(), CExitGate::kShipLeaving);

        gate.Draw(&Playfield());
        EXPECT_EQ(gate.IsVisible(), c.visible);
        EXPECT_EQ(gate.IsWarping(), c.visible);
        EXPECT_EQ(Playfield().GetTarget() == &target, !c.visible);
        drawDiscs(2000, 1600);
        gate.DrawWarp();
        EXPECT_EQ(Playfield().GetTarget(), &target);
        EXPECT_FALSE(gate.IsWarping());
        // The view's centre is (400, 300); the second disc 150 pixels right.
        EXPECT_EQ(pixel(550, 300), red);
        if (c.visible) {
            EXPECT_NE(pixel(400, 300), red);
            EXPECT_NE(pixel(400, 300), 0u); // the vortex
        } else {
            EXPECT_EQ(pixel(400, 300), red);
            // Nothing of the gate (grey, yellow and blue) anywhere: only the
            // red discs.
            uint32_t others = 0;
            for (int32_t y = 0; y < 600; ++y)
                for (int32_t x = 0; x < 800; ++x)
                    others += (pixel(x, y) & 0x0000FFFFu) != 0 ? 1 : 0;
            EXPECT_EQ(others, 0u);
        }
    }
    UsePlayfieldTarget(&GetScreenFrame());
}

// The warp frame follows the playfield's target: its size after a change of
// screen size, its pixel format.
TEST_F(JumpGateTest, WarpBuffersFollowTheScreen)
{
    CExitGate gate(m_Art);
    CFrame first;
    first.Create(800, 600, 32);
    UsePlayfieldTarget(&first);
    gate.EnsureWarpBuffers();
    ASSERT_NE(gate.GetWarpFrame(), nullptr);
    ASSERT_NE(gate.GetWarpEffect(), nullptr);
    EXPECT_EQ(gate.GetWarpEffect()->GetWidth(), CExitGate::kWarpSize);
    EXPECT_EQ(gate.GetWarpFrame()->GetWidth(), 800);
    CFrame second;
    second.Create(640, 480, 16);
    UsePlayfieldTarget(&second);
    gate.EnsureWarpBuffers();
    EXPECT_EQ(gate.GetWarpFrame()->GetWidth(), 640);
    EXPECT_EQ(gate.GetWarpFrame()->GetHeight(), 480);
    EXPECT_EQ(gate.GetWarpFrame()->GetBitDepth(), 16u);
    UsePlayfieldTarget(&GetScreenFrame());
}

} // namespace
