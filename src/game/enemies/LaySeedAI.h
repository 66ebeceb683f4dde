// CLaySeedAI: the Seed Layer's head behaviour. The layer roams for a while
// (the rest of its chain steers), settles near EZT or when its time is up,
// opens up while it grows tougher, and then, at the end of each pass of its
// open animation, may lay a seed when the ship is near: its first seed grows
// into a new Seed Layer, the later ones are homing seed shots. Once it has
// settled it no longer passes the update on.
#pragma once

#include <cstdint>

#include "game/enemies/TargetingAI.h"

class CLaySeedAI : public CTargetingAI {
public:
    enum State : uint32_t { kRoaming = 0, kOpening, kOpen, kLaying };

    // layFrame: the frame at which the layer is fully open; senseDelay and
    // roamTime in seconds (it roams roamTime and up to half as long again);
    // a seed is laid with a chance of 1 in layChanceDivisor; seedThrust is
    // the seed shots' thrust.
    CLaySeedAI(uint32_t layFrame, float senseDelay, float roamTime, uint32_t layChanceDivisor, float seedThrust);
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    State GetState() const { return State(m_State); }
    float GetRoamTimer() const { return m_RoamTimer; }
    float GetSenseDelay() const { return m_SenseDelay; }
    bool HasSpawnedChild() const { return m_bSpawnedChild != 0; }
    uint32_t GetLayChanceDivisor() const { return m_LayChanceDivisor; }
    uint32_t GetLayFrame() const { return m_LayFrame; }
    float GetSeedThrust() const { return m_SeedThrust; }

private:
    void Roam(float seconds, CGameSprite* sprite, int32_t extra);
    void Open(float seconds, CGameSprite* sprite);
    void KeepOpen(float seconds, CGameSprite* sprite);
    void Lay(CGameSprite* sprite);
    void ReleaseSeed(CGameSprite* sprite);
    // The lay frame, or the last frame of a shorter sequence.
    uint32_t OpenFrame(const CGameSprite* sprite) const;

    uint32_t m_LayChanceDivisor;
    float m_RoamTimer;
    float m_SenseDelay;
    uint32_t m_LayFrame;
    uint8_t m_bSpawnedChild = 0;
    // Frames per update of the laying animation.
    float m_LayStep = -1.0f;
    float m_LayOffset = 0.0f;
    float m_SeedThrust;
    uint32_t m_State = kRoaming;
};
