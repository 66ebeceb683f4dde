/*
 * Steers the ship at each update, from the player's input or from the credits autopilot. Both
 * sources fill the same steering vector and angle, so turning, thrust and the engine sound run
 * through one path afterwards. The controls are polled before any held or pressed state is read,
 * and mines and guns are triggered from them only when the player is flying. Every path ends by
 * handing the update on through PassOn.
 */
#include "game/sprites/ShipControlAI.h"

#include <cmath>

#include "foundation/system/Cursor.h"
#include "game/core/DrovaGame.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipControls.h"
#include "graphics/frames/FrameInterface.h"
#include "sound/Sound.h"
#include "ui/input/CursorHelpers.h"
#include "ui/input/MouseState.h"

namespace {

constexpr uint32_t kFire = uint32_t(ShipControl::Fire);
constexpr uint32_t kThrustControl = uint32_t(ShipControl::Thrust);
constexpr uint32_t kDropMine = uint32_t(ShipControl::DropMine);

CPoint ScreenCentre(const CDrovaGame& game)
{
    CFrameInterface* screen = game.GetTargetFrame();
    // Without a screen, the middle of an 800 x 600 one.
    if (!screen)
        return CPoint { 400, 300 };
    return CPoint { int32_t(screen->GetWidth() / 2), int32_t(screen->GetHeight() / 2) };
}

void RunThrustSound(CPlayerShip& ship)
{
    CSound* sound = ship.GetThrustSound();
    if (!sound)
        return;
    const float level = ship.GetThrustLevel();
    if (level > 0.0f) {
        // Full thrust gives 0 and half thrust gives -500. The volume follows the level at each
        // update, but Play is called only when the sound is silent, so the loop is not restarted.
        sound->SetVolume(int32_t(std::floor((level - 1.0f) * 1000.0f)));
        if (!sound->IsPlaying()) {
            sound->SetLooping(true);
            sound->Play(0);
        }
    } else if (sound->IsPlaying()) {
        sound->Stop();
    }
}

} // namespace

void CShipControlAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    auto* ship = dynamic_cast<CPlayerShip*>(sprite);
    CDrovaGame* game = GetDrovaGame();
    if (!ship || !game) {
        PassOn(seconds, sprite, extra);
        return;
    }
    CPlayerControls* controls = ship->GetControls();
    const bool autopilot = game->IsAutopilot();
    const bool alwaysThrust = game->IsAlwaysThrust();
    CFPoint steering;
    float angle = 0.0f;
    bool thrustHeld = false;
    if (autopilot) {
        game->CreditsAutopilot(seconds, steering, angle);
    } else {
        controls->Poll(false, false);
        thrustHeld = controls->IsDown(kThrustControl);
        // The thrust dead zone and range apply only while the button means thrust; when thrust is
        // always on, the coasting pair is used.
        const bool fullStick = thrustHeld && !alwaysThrust;
        GetMouseState()->GetJoystickVector(steering, &angle, ScreenCentre(*game),
            fullStick ? kThrustDeadZone : kCoastDeadZone, fullStick ? kThrustRange : kCoastRange);
    }

    if (!autopilot && game->IsShowMouseCursor() && ship->IsAlive())
        ShowArrowCursor();
    else
        HideOSCursor();

    // Half a heading step on, as the ship's heading frames are laid out:
    // the frame nearest the steering direction shows.
    TurnToward(ship, angle + ship->GetAngleStep() * 0.5f, kMaximumTurn, kSlowZone, kSlowTurn);

    // The button's meaning flips with the always-thrust setting: normally holding it thrusts, and
    // with the setting on holding it coasts. Equal values therefore mean no thrust. A ship in a
    // gate never thrusts, not even on autopilot.
    const bool noThrust = ship->IsInGate() || (!autopilot && thrustHeld == alwaysThrust);
    if (noThrust) {
        ship->SetThrustLevel(0.0f);
    } else if (steering.x != 0.0f || steering.y != 0.0f) {
        // Velocity is added only when the tick timer has run out, so acceleration does not grow
        // with the number of updates. The steering is reduced to a direction, so how far the stick
        // is pushed does not matter.
        if (ship->GetTickTimer() < 0.0f) {
            CFPoint unit = steering;
            unit.Normalize();
            ship->m_Velocity.x += kThrust * unit.x;
            ship->m_Velocity.y += kThrust * unit.y;
        }
        // Set on updates between ticks as well, which keeps the flame and the sound steady.
        ship->SetThrustLevel(1.0f);
    } else {
        ship->SetThrustLevel(0.0f);
    }
    RunThrustSound(*ship);

    // The autopilot fires for itself; the controls are not read meanwhile.
    if (!autopilot) {
        if (controls->IsPressed(kDropMine))
            ship->DropCurrentMine();
        if (controls->IsPressed(kFire))
            ship->FireCurrentGun();
    }
    PassOn(seconds, sprite, extra);
}
