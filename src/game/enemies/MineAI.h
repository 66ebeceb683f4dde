// The behaviours of the mines the ship drops. CMineAI: a plain mine whose
// animation is its fuse; it explodes after one pass of it, or at once when
// something destroys it earlier, and a mine pickup lying next to it bursts
// into a ring of seven more explosions. CElectroMineAI: sits and zaps
// enemies in range in orange, crackling with idle arcs when nothing is near,
// and explodes when it goes.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "game/enemies/ZapAI.h"

class CSequence;
class CSound;

class CMineAI : public CTargetingAI {
public:
    // A mine pickup this near (pixels, included) is set off.
    static constexpr uint32_t kChainReach = 45;
    static constexpr float kChainRadius = 140.0f;
    static constexpr uint32_t kChainCount = 7;

    // The fuse is one pass of the sequence at 30 frames a second.
    explicit CMineAI(CSequence* sequence);
    // A mine destroyed before its fuse ran out explodes now.
    ~CMineAI() override;

    // The mine's drop sound at the sprite; remembers where it lies.
    void OnAttach(CGameSprite* sprite) override;
    // Runs the animation and the fuse; marks the sprite finished when it
    // explodes.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;
    // The explosion at the mine's last place, and the chain reaction.
    void Explode();

    float GetFuse() const { return m_Fuse; }
    float GetElapsed() const { return m_Elapsed; }

private:
    void Remember(const CGameSprite* sprite);

    // An instance of its own of "DropMine.wav"; null without one.
    CSound* m_pSound = nullptr;
    CPoint m_Position;
    float m_Elapsed = 0.0f;
    float m_Fuse;
};

class CElectroMineAI : public CZapAI {
public:
    static constexpr uint32_t kArcCount = 3;

    // Starts the mine's looping crackle ("ElectroMineShock.wav") at once.
    CElectroMineAI(CGameSprite* mine, uint32_t selector, float range, float damage);
    // Stops the crackle, then explodes where the mine was.
    ~CElectroMineAI() override;
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

private:
    struct Arc {
        float m_Angle;
        // Radians per update.
        float m_Spin;
    };
    static Arc RandomArc();

    CFPoint m_Position;
    Arc m_Arcs[kArcCount];
    CSound* m_pSound = nullptr;
};
