// The plain movers: CThrustAI pushes along the heading; CWanderAI drifts
// toward a heading it picks at random now and then. Both set the sprite's
// acceleration (pixels per tick per tick) along its heading.
#pragma once

#include "game/enemies/TargetingAI.h"

class CThrustAI : public CTargetingAI {
public:
    explicit CThrustAI(float thrust);
    // Thrust along the heading, then passes on.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;
    float GetThrust() const { return m_Thrust; }

private:
    float m_Thrust;
};

class CWanderAI : public CTargetingAI {
public:
    // turnRate in radians per second. The first wanted heading is a random
    // whole degree from the game's generator.
    CWanderAI(float turnRate, float thrust);
    // Passes on first, so whatever follows in the chain acts before the
    // wandering overrides the acceleration; then, with a chance of 1 in 60,
    // a new wanted heading; a turn toward it and thrust along the heading.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;
    float GetTurnRate() const { return m_TurnRate; }
    float GetThrust() const { return m_Thrust; }
    float GetWantedHeading() const { return m_WantedHeading; }

private:
    float m_TurnRate;
    float m_WantedHeading;
    float m_Thrust;
};

// A random whole degree, in radians, from the game's generator.
float RandomWholeDegree();
