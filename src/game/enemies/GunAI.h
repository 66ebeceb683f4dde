// CGunAI: fires shots at a selected target in front of the sprite. After
// each shot the gun reloads: it never tries before the shortest reload, is
// sure to try after the longest, and in between tries with a chance that
// spreads the tries evenly over the window. A try fires when the target is
// within 400 pixels and within the fire cone of the heading; within the
// narrower snap cone the shot flies straight at the target, otherwise along
// the heading. Shots at the ship go to the enemy-shot list, others to the
// friendly list.
#pragma once

#include <cstdint>

#include "game/enemies/TargetingAI.h"

class CSequence;

class CGunAI : public CTargetingAI {
public:
    static constexpr uint32_t kRange = 400;

    // Cones in radians, the muzzle in pixels from the sprite's position,
    // reloads in ticks of 1/30 s; the integer before them is not used. The
    // impact effect is the game's "SmallFire", damage 30, speed 10 pixels
    // per tick and lifetime 2 s until SetShot.
    CGunAI(CSequence* shotSequence, float fireCone, float snapCone, uint32_t selector, float muzzleDistance,
        int32_t unused, uint32_t minimumTicks, uint32_t maximumTicks);
    void SetShot(CSequence* impactEffect, float damage, float speed, float lifetime);
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    CSequence* GetShotSequence() const { return m_pShotSequence; }
    CSequence* GetImpactEffect() const { return m_pImpactEffect; }
    float GetShotDamage() const { return m_ShotDamage; }
    float GetShotSpeed() const { return m_ShotSpeed; }
    float GetShotLifetime() const { return m_ShotLifetime; }
    float GetFireCone() const { return m_FireCone; }
    float GetSnapCone() const { return m_SnapCone; }
    float GetMuzzleDistance() const { return m_MuzzleDistance; }
    uint32_t GetSelector() const { return m_Selector; }
    float GetShortestReload() const { return m_ShortestReload; }
    float GetLongestReload() const { return m_LongestReload; }
    float GetReloadTimer() const { return m_ReloadTimer; }

private:
    // Whether this update tries a shot.
    bool WantsToTry(float seconds);
    void Fire(CGameSprite* sprite, float direction);

    CSequence* m_pImpactEffect;
    CSequence* m_pShotSequence;
    float m_ShotDamage = 30.0f;
    float m_ShotSpeed = 10.0f;
    float m_ShotLifetime = 2.0f;
    float m_FireCone;
    float m_SnapCone;
    float m_MuzzleDistance;
    uint32_t m_Selector;
    float m_ReloadTimer = 0.0f;
    float m_LongestReload;
    float m_ShortestReload;
};

// The angle between two headings in [0, 2pi), the short way: 0 to pi.
float AngleBetween(float a, float b);
