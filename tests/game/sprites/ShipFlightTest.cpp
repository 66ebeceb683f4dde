// The ship flown as the player flies it: real SDL key, button and motion
// events pumped into the keyboard and mouse records, the fake clock, and the
// ship's update after each frame. The pointer is a stick around the centre
// of the 800 x 600 screen; warps are taken by the recording cursor backend.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/math/FastMath.h"
#include "game/frontend/CreditsRun.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/ShipControls.h"
#include "game/sprites/ShipScene.h"
#include "sound/Sound.h"
#include "ui/input/MouseState.h"

using namespace game_test;

namespace {

using Warps = std::vector<std::pair<int32_t, int32_t>>;

class ShipFlightTest : public ShipScene {
protected:
    // One game update: the frame pumps the events, then the ship flies.
    void Fly(float seconds = kTick)
    {
        RunFrame(seconds);
        Ship().Update(seconds);
    }
    float Speed() { return std::hypot(Ship().m_Velocity.x, Ship().m_Velocity.y); }
    // The pointer to (x, y) with a frame, and the ship brought to rest.
    void PointAt(int32_t x, int32_t y)
    {
        MoveTo(x, y);
        RunFrame();
        Ship().m_Velocity = CFPoint {};
        platform::GetRecordingCursorBackend().Clear();
    }
};

TEST_F(ShipFlightTest, TheShipFacesThePointerAtOnce)
{
    MakeFlyingShip(1000, 1000);
    const float step = kTwoPi / 8.0f;
    struct Case {
        int32_t x, y;
        float steering;
        int32_t frame;
    };
    const Case cases[] = {
        { 500, 300, 0.0f, 0 },
        { 500, 400, kPi / 4.0f, 1 },
        { 300, 300, kPi, 4 },
        { 400, 100, 1.5f * kPi, 6 },
        // Inside the dead zone the pointer still steers, without thrust.
        { 396, 303, std::atan2(3.0f, -4.0f), 3 },
        { 460, 292, kTwoPi + std::atan2(-8.0f, 60.0f), 0 },
    };
    for (const Case& c : cases) {
        MoveTo(c.x, c.y);
        Fly();
        // Half a heading on, kept in one turn.
        const float expected = std::fmod(c.steering + step / 2.0f, kTwoPi);
        EXPECT_NEAR(Ship().GetAngle(), expected, 0.002f) << c.x << "," << c.y;
        EXPECT_EQ(Ship().GetFrameIndex(), c.frame) << c.x << "," << c.y;
    }
}

TEST_F(ShipFlightTest, ThrustAddsOnePointTwoATickUpToTwentyTwoPointEight)
{
    MakeFlyingShip(1000, 1000);
    PointAt(600, 300);
    KeyDown(SDL_SCANCODE_SPACE);
    Fly();
    // 1.2 added on the tick, then the drag of 0.95.
    EXPECT_FLOAT_EQ(Ship().m_Velocity.x, 1.14f);
    EXPECT_EQ(Ship().m_Velocity.y, 0.0f);
    EXPECT_EQ(Ship().GetThrustLevel(), 1.0f);
    float highest = 0.0f;
    for (int i = 0; i < 300; ++i) {
        Fly();
        highest = std::max(highest, Ship().m_Velocity.x);
    }
    EXPECT_LE(highest, 22.8f);
    EXPECT_NEAR(Ship().m_Velocity.x, 22.8f, 0.001f);

    // The engine loops while thrusting and stops with the thrust.
    CSound* engine = Ship().GetThrustSound();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->IsPlaying());
    EXPECT_TRUE(engine->IsLooping());
    EXPECT_EQ(engine->GetVolume(), 0);
    KeyUp(SDL_SCANCODE_SPACE);
    Fly();
    EXPECT_EQ(Ship().GetThrustLevel(), 0.0f);
    EXPECT_FALSE(engine->IsPlaying());
}

TEST_F(ShipFlightTest, TheStickHasNoDeadZoneWhileThrustIsHeldAndEightyOtherwise)
{
    MakeFlyingShip(1000, 1000);
    // Thrust held: a pixel off the centre pushes, and full deflection is at
    // 180 pixels, where the pointer is held.
    KeyDown(SDL_SCANCODE_SPACE);
    PointAt(401, 300);
    Fly();
    EXPECT_GT(Ship().m_Velocity.x, 0.0f);
    MoveTo(700, 300);
    Fly();
    EXPECT_EQ(platform::GetRecordingCursorBackend().GetWarps(), (Warps { { 580, 300 } }));
    KeyUp(SDL_SCANCODE_SPACE);

    // Released (thrusting with "Always Thrust"): within 80 pixels the stick
    // is at rest, full deflection 100 pixels further out.
    Game().SetAlwaysThrust(true);
    PointAt(479, 300);
    Fly();
    EXPECT_EQ(Ship().m_Velocity.x, 0.0f);
    EXPECT_EQ(Ship().GetThrustLevel(), 0.0f);
    PointAt(481, 300);
    Fly();
    EXPECT_GT(Ship().m_Velocity.x, 0.0f);
    MoveTo(400, 50);
    Fly();
    EXPECT_EQ(platform::GetRecordingCursorBackend().GetWarps(), (Warps { { 400, 120 } }));
}

TEST_F(ShipFlightTest, AlwaysThrustThrustsWhileReleasedAndCoastsWhileHeld)
{
    MakeFlyingShip(1000, 1000);
    PointAt(600, 300);
    Fly();
    EXPECT_EQ(Ship().m_Velocity.x, 0.0f) << "released, without the option: coasting";

    Game().SetAlwaysThrust(true);
    Fly();
    EXPECT_FLOAT_EQ(Ship().m_Velocity.x, 1.14f);
    KeyDown(SDL_SCANCODE_SPACE);
    Fly();
    EXPECT_FLOAT_EQ(Ship().m_Velocity.x, 1.14f * 0.95f) << "held: coasting";
    EXPECT_EQ(Ship().GetThrustLevel(), 0.0f);
    KeyUp(SDL_SCANCODE_SPACE);

    // No thrust in a gate, whatever the controls say.
    Ship().EnterGate();
    Ship().m_Velocity = CFPoint {};
    Fly();
    EXPECT_EQ(Ship().m_Velocity.x, 0.0f);
}

TEST_F(ShipFlightTest, SpaceThrustsWithoutFiringAndTheLeftButtonFires)
{
    MakeFlyingShip(1000, 1000);
    PointAt(600, 300);
    KeyDown(SDL_SCANCODE_SPACE);
    for (int i = 0; i < 10; ++i)
        Fly();
    EXPECT_GT(Ship().m_Velocity.x, 0.0f);
    EXPECT_EQ(List(SpriteListId::PlayerShots).GetCount(), 0u);
    KeyUp(SDL_SCANCODE_SPACE);

    PressButton(SDL_BUTTON_LEFT);
    Fly();
    EXPECT_EQ(List(SpriteListId::PlayerShots).GetCount(), 2u) << "gun 0 fires a pair";
    ReleaseButton(SDL_BUTTON_LEFT);
    Fly();

    // The right button drops a mine.
    PressButton(SDL_BUTTON_RIGHT);
    Fly();
    EXPECT_EQ(List(SpriteListId::Mines).GetCount(), 1u);
    EXPECT_EQ(Ship().GetMines(CPlayerShip::kNormalMine), 9u);
    ReleaseButton(SDL_BUTTON_RIGHT);
}

TEST_F(ShipFlightTest, TheAutopilotSteersInPlaceOfTheControls)
{
    MakeFlyingShip(1000, 1000);
    Game().SetAutopilot(true);
    // Nothing about but a credit point far below the ship: the autopilot
    // heads straight down at full thrust.
    Game().GetCreditsRun().m_CreditPoint = CFPoint { 1000, 2000 };
    PressButton(SDL_BUTTON_LEFT);
    Fly();
    Fly();
    EXPECT_NEAR(Ship().GetAngle(), kHalfPi + kTwoPi / 16.0f, 0.0001f);
    // The thrust is 1.2 along its direction, whatever its length.
    EXPECT_NEAR(Ship().m_Velocity.y, (1.14f + 1.2f) * 0.95f, 0.0001f);
    EXPECT_EQ(List(SpriteListId::PlayerShots).GetCount(), 0u) << "the controls are not read";
    ReleaseButton(SDL_BUTTON_LEFT);
    Game().SetAutopilot(false);
    // The press the controls never read is still waiting for them, and the
    // input layer outlives this test: fly once so the ship takes it here,
    // not in the next test's first update.
    Fly();
}

TEST_F(ShipFlightTest, TheDesktopPointerShowsOnlyWhileThePlayerFlies)
{
    MakeFlyingShip(1000, 1000);
    Fly();
    EXPECT_TRUE(platform::IsSystemCursorVisible());
    Game().SetShowMouseCursor(false);
    Fly();
    EXPECT_FALSE(platform::IsSystemCursorVisible());
    Game().SetShowMouseCursor(true);
    Fly();
    Game().SetAutopilot(true);
    Fly();
    EXPECT_FALSE(platform::IsSystemCursorVisible());
    Game().SetAutopilot(false);
    Fly();
    EXPECT_TRUE(platform::IsSystemCursorVisible());
    // Stopped, the drawn cursor and (without the system cursor mode) the
    // desktop's are hidden.
    GetMouseState()->ShowCursor();
    Ship().ResetMotion();
    EXPECT_FALSE(GetMouseState()->IsCursorVisible());
    EXPECT_FALSE(platform::IsSystemCursorVisible());
}

} // namespace
