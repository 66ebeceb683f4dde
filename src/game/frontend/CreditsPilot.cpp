/*
 * Turns a wanted direction into a heading and a thrust, one update at a time. SteerTowards and
 * AimAndFire both get the angle from the playfield, turn the kept heading through TurnTowards and
 * then measure what is left, so thrust cuts and firing depend on the heading after the turn.
 */
#include "game/frontend/CreditsPilot.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/world/VirtualFrame.h"

float AngleDifference(float heading, float wanted)
{
    float difference = std::fmod(wanted - heading, kTwoPi);
    if (difference > kPi)
        difference -= kTwoPi;
    else if (difference < -kPi)
        difference += kTwoPi;
    return difference;
}

float TurnTowards(float heading, float wanted, float rate, float seconds)
{
    // At kTurnRate an update of 1/30 s allows 7.85 radians, more than any folded difference; one
    // of 1/100 s allows about 2.36.
    const float limit = rate * seconds * 30.0f;
    const float step = std::clamp(AngleDifference(heading, wanted), -limit, limit);
    float turned = std::fmod(heading + step, kTwoPi);
    if (turned < 0.0f)
        turned += kTwoPi;
    // fmod of a value just below 0 can round up to a whole turn.
    return turned >= kTwoPi ? 0.0f : turned;
}

bool CCreditsPilot::SteerTowards(const CVirtualFrame& playfield, const CFPoint& shipPosition, float shipSpeed,
    const CFPoint& target, float radius, bool keepMoving, float seconds)
{
    float squared = 0.0f;
    const float angle = playfield.GetDirectionAndDistance(shipPosition, target, &squared);
    const float distance = std::sqrt(squared);
    if (distance <= radius) {
        // With a radius of 50, a distance of 25 gives thrust 0.25; it drops below kArrivalThrust
        // at about 15.8 pixels.
        const float near = distance / radius;
        m_Thrust = near * near;
        if (keepMoving && m_Thrust < kArrivalThrust && shipSpeed < kStallSpeed)
            m_Thrust = 1.0f;
        // Arrival returns before the turn, so the heading stays as it was.
        if (m_Thrust < kArrivalThrust) {
            m_Thrust = 0.0f;
            return false;
        }
    } else {
        m_Thrust = 1.0f;
    }
    m_Heading = TurnTowards(m_Heading, angle, kTurnRate, seconds);
    const float off = std::fabs(AngleDifference(m_Heading, angle));
    if (off > kSlowAngle)
        m_Thrust *= kSlowFactor;
    if (off > kSlowerAngle)
        m_Thrust *= kSlowFactor;
    return true;
}

bool CCreditsPilot::AimAndFire(
    const CVirtualFrame& playfield, const CFPoint& shipPosition, const CFPoint& enemy, float seconds)
{
    const float angle = playfield.GetDirectionAndDistance(shipPosition, enemy, nullptr);
    m_Heading = TurnTowards(m_Heading, angle, kTurnRate, seconds);
    if (!(std::fabs(AngleDifference(m_Heading, angle)) < kAimAngle))
        return false;
    if (m_FireTimer <= 0.0f) {
        m_FireTimer = kFireInterval;
        return true;
    }
    // The timer runs down only in updates that are on aim; while the ship is still turning it
    // stands still.
    m_FireTimer = seconds > m_FireTimer ? 0.0f : m_FireTimer - seconds;
    return false;
}
