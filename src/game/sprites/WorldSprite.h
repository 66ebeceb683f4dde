// CWorldSprite: what the sprites of the world share beyond CGameSprite. A
// radar colour; a materialise delay, during which the sprite sparkles into
// view and can neither move nor be hit; an end effect spawned when its
// lifetime runs out; the chance that destroying it drops an item; the
// sounds of its death and of its hurts; and sound placed by the sprite's
// distance and direction from the ship.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "game/sprites/GameSprite.h"

class CAudio;
class CSequence;

class CWorldSprite : public CGameSprite {
public:
    // Seconds a sprite takes to materialise; it fades in over the last one.
    static constexpr float kMaterialiseSeconds = 2.0f;
    // Sparkle pixels drawn each frame while materialising.
    static constexpr uint32_t kSparkleCount = 120;
    // RollDrop's answer when nothing drops: one past the last goody kind
    // (kGoodyKindCount).
    static constexpr int32_t kNoDrop = 12;

    CWorldSprite();
    // A sprite whose lifetime ran out leaves its end effect, with its death
    // sound, through the game's effect spawner.
    ~CWorldSprite() override;

    // While materialising, only the countdown runs; the update that brings
    // it to 0 makes the sprite collidable.
    void Update(float seconds) override;
    // While materialising, and only in view: the fading sprite under 120
    // sparkle pixels from the effects generator.
    void Draw(CFrameInterface* target) override;
    // The event at the sprite's place relative to the ship: nothing beyond
    // hearing. Always answers ratio 1, volume 1, pan 0, not silent.
    CAudioPlayParams PlayAudio(CAudio* audio) override;
    // A copy of the sound starts once with the sprite's volume and pan.
    void PlaySound(CSound* sound) override;
    // The sound itself takes the sprite's volume and pan (a loop following
    // the sprite); it is not started.
    void UpdateSoundPosition(CSound* sound) override;

    // Becomes a copy of other, all but its behaviours and list place (the
    // twin of a shot, made before either has a behaviour or a list).
    void CopyStateFrom(const CWorldSprite& other);

    // Untouchable and still for kMaterialiseSeconds.
    void StartMaterialising();
    float GetMaterialiseCountdown() const { return m_MaterialiseCountdown; }
    bool IsMaterialising() const { return m_MaterialiseCountdown > 0.0f; }

    // With the drop chance, a goody kind picked by the level's goody
    // factors; kNoDrop otherwise. Draws from the game's generator.
    int32_t RollDrop();

    void SetEndEffect(CSequence* sequence) { m_pEndEffect = sequence; }
    CSequence* GetEndEffect() const { return m_pEndEffect; }
    // Alpha 255.
    void SetColor(uint32_t red, uint32_t green, uint32_t blue) { m_Color = CColor(red, green, blue, 255); }
    const CColor& GetColor() const { return m_Color; }

    // Plain values that the game rules read and write.
    // End effects spawned when the game destroys the sprite.
    int32_t m_ExplosionCount = 1;
    // Played with the end effect, or when the sprite is destroyed.
    CAudio* m_pDeathAudio = nullptr;
    // Counted by the game's census of bad guys in the enemy list.
    uint8_t m_bBadGuy = 0;
    // 0..1; 0 never drops.
    float m_DropChance = 0.0f;
    // Played when the sprite is hit and survives.
    CAudio* m_pHurtAudio = nullptr;

private:
    void DrawSparkles(CFrameInterface* target);

    CSequence* m_pEndEffect = nullptr;
    // The radar blip; a colour whose 16-bit value is 0 shows none.
    CColor m_Color { 62, 153, 254, 255 };
    float m_MaterialiseCountdown = 0.0f;
};
