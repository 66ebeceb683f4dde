/*
 * Carries a sprite through its delayed entry, its drawing and its end. StartMaterialising sets a
 * countdown that Update runs down and Draw reads; once it is no longer above zero, both hand
 * straight over to CGameSprite. The destructor leaves an effect behind an expired sprite, and
 * RollDrop picks an item by chance. Sparkles and drops use separate random generators, so drawing
 * does not shift the drop rolls.
 */
#include "game/sprites/WorldSprite.h"

#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/PickWeighted.h"
#include "game/world/VirtualFrame.h"
#include "game/world/WorldPixels.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/sequences/Sequence.h"

CWorldSprite::CWorldSprite() = default;

CWorldSprite::~CWorldSprite()
{
    // Age must be strictly past the lifetime; a sprite deleted before that spawns nothing here.
    const bool expired = GetAge() > GetLifetime();
    if (m_pEndEffect && expired) {
        if (CDrovaGame* game = GetDrovaGame())
            game->SpawnEffectAt(this, m_pEndEffect, 1.0f, m_pDeathAudio);
    }
}

void CWorldSprite::CopyStateFrom(const CWorldSprite& other)
{
    CopyGameSpriteState(other);
    // The effect and the sounds are copied as plain pointers, so both sprites refer to the same
    // objects.
    m_pEndEffect = other.m_pEndEffect;
    m_ExplosionCount = other.m_ExplosionCount;
    m_pDeathAudio = other.m_pDeathAudio;
    m_Color = other.m_Color;
    m_bBadGuy = other.m_bBadGuy;
    m_DropChance = other.m_DropChance;
    m_MaterialiseCountdown = other.m_MaterialiseCountdown;
    m_pHurtAudio = other.m_pHurtAudio;
}

void CWorldSprite::StartMaterialising()
{
    RemoveFlags(kCollidable);
    m_MaterialiseCountdown = kMaterialiseSeconds;
}

void CWorldSprite::Update(float seconds)
{
    // Every world sprite runs this on every step: the countdown is read
    // through one reference.
    float& countdown = m_MaterialiseCountdown;
    if (!(countdown > 0.0f)) {
        CGameSprite::Update(seconds);
        return;
    }
    // Neither moving, ageing nor thinking: only the countdown runs.
    countdown = seconds > countdown ? 0.0f : countdown - seconds;
    // The clamp above makes the end exactly 0: with 0.01 left, a step of 0.03 gives 0 and not
    // -0.02, so this test catches it.
    if (countdown == 0.0f)
        AddFlags(kCollidable);
}

void CWorldSprite::Draw(CFrameInterface* target)
{
    if (!(m_MaterialiseCountdown > 0.0f)) {
        CGameSprite::Draw(target);
        return;
    }
    CDrovaGame* game = GetDrovaGame();
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    if (!target || !playfield || !playfield->IsSpriteVisible(*this))
        return;
    if (m_MaterialiseCountdown < 1.0f) {
        CBlitTrans& fade = CBlitTrans::GetInstance();
        // Opacity climbs towards a quarter, not to full: 0.5 seconds left gives 0.125.
        fade.SetOpacity((1.0f - m_MaterialiseCountdown) / 4.0f);
        CGameSprite::Draw(target);
        // The blitter is a shared instance, so full opacity is put back for whatever draws with it
        // next.
        fade.SetOpacity(1.0f);
    }
    DrawSparkles(target);
}

void CWorldSprite::DrawSparkles(CFrameInterface* target)
{
    CSequence* sequence = GetSequence();
    if (!sequence)
        return;
    CRect bounds;
    sequence->GetBounds(bounds);
    const int32_t width = bounds.GetWidth();
    const int32_t height = bounds.GetHeight();
    // A sequence without frames has inverted bounds: no spread.
    const int32_t spread = width > height ? width : height;
    const uint32_t size = spread > 0 ? uint32_t(spread) : 0;
    const int32_t half = int32_t(size / 2);
    constexpr float kRadiansPerDegree = kPi / 180.0f;
    const CFPoint& position = GetPositionValue();
    for (uint32_t i = 0; i < kSparkleCount; ++i) {
        const CColor color(128 + EffectRandom.GetInt(128), 0, 0, 255);
        // Each offset is scaled by the cosine or sine of its own random angle, which gathers the
        // sparkles towards the middle.
        const int32_t dx = int32_t(EffectRandom.GetInt(size)) - half;
        const float a = float(EffectRandom.GetInt(360)) * kRadiansPerDegree;
        const int32_t dy = int32_t(EffectRandom.GetInt(size)) - half;
        const float b = float(EffectRandom.GetInt(360)) * kRadiansPerDegree;
        target->SetPixel(NearestPixel(position.x + float(dx) * FastCos(a)),
            NearestPixel(position.y + float(dy) * FastSin(b)), color);
    }
}

// A pick over all the goody weights answers their count when none is set.
static_assert(CWorldSprite::kNoDrop == int32_t(kGoodyKindCount));

int32_t CWorldSprite::RollDrop()
{
    if (!(m_DropChance > 0.0f))
        return kNoDrop;
    const uint32_t roll = GameRandom.GetInt(100);
    // A chance of 0.25 passes on a roll of 24 and fails on 25.
    if (!(m_DropChance * 100.0f > float(roll)))
        return kNoDrop;
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return kNoDrop;
    const CLevelInfo& level = game->GetLevelInfo();
    return int32_t(PickWeighted(level.m_GoodyFactors, level.m_GoodyTotal, kGoodyKindCount));
}
