// CCreditsPilot: the steering of the credits run's autopilot. It keeps a
// heading of its own between updates, which it turns toward what it wants
// (fast enough to face anything within one update at 30 Hz), and a thrust
// that is full far from the target, falls with the square of the distance
// inside the target's radius and is cut while the heading is still far off.
// Near an enemy it aims and fires five times a second.
//
// It only decides: the game hands its heading and thrust to the ship's
// control behaviour and fires the ship's gun when AimAndFire says so.
#pragma once

#include "foundation/math/Point.h"

class CVirtualFrame;

class CCreditsPilot {
public:
    // Radians a turn may cover per second; per update it is this x dt x 30.
    static constexpr float kTurnRate = 7.8539815f;
    // Off by more than 20 degrees the thrust is cut to 40%, beyond 90
    // degrees to 16%.
    static constexpr float kSlowAngle = 0.34906584f;
    static constexpr float kSlowerAngle = 1.5707964f;
    static constexpr float kSlowFactor = 0.4f;
    // Inside the radius a thrust below this means "arrived".
    static constexpr float kArrivalThrust = 0.1f;
    // A keep-moving approach never lets the ship stall below this speed.
    static constexpr float kStallSpeed = 1.0f;
    // Fires within 15 degrees of the enemy, at most once per 0.2 s.
    static constexpr float kAimAngle = 0.2617994f;
    static constexpr float kFireInterval = 0.2f;

    // The ship at shipPosition moving at shipSpeed (pixels per tick) steers
    // for target, wrap-aware on the playfield. Sets the heading and the
    // thrust; false when it has arrived (and the thrust is 0).
    bool SteerTowards(const CVirtualFrame& playfield, const CFPoint& shipPosition, float shipSpeed,
        const CFPoint& target, float radius, bool keepMoving, float seconds);
    // Turns the heading toward the enemy; true when the ship should fire its
    // gun now.
    bool AimAndFire(const CVirtualFrame& playfield, const CFPoint& shipPosition, const CFPoint& enemy, float seconds);

    float GetHeading() const { return m_Heading; }
    void SetHeading(float heading) { m_Heading = heading; }
    float GetThrust() const { return m_Thrust; }
    void SetThrust(float thrust) { m_Thrust = thrust; }
    float GetFireTimer() const { return m_FireTimer; }

private:
    float m_Heading = 0.0f;
    float m_Thrust = 0.0f;
    // Kept from run to run, as the heading is.
    float m_FireTimer = kFireInterval;
};

// wanted - heading folded into [-pi, pi].
float AngleDifference(float heading, float wanted);
// The heading turned toward wanted by at most rate x seconds x 30, the
// short way round, and brought into [0, 2pi).
float TurnTowards(float heading, float wanted, float rate, float seconds);
