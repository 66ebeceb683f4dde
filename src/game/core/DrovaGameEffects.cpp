// The effect spawner: the short animations (explosions, puffs, flashes)
// that sprites leave behind, each a still sprite of the effect list that
// plays its sequence once and is gone.
#include "game/core/DrovaGame.h"

#include "game/sprites/AnimationAI.h"
#include "game/sprites/WorldSprite.h"

void CDrovaGame::SpawnEffect(float x, float y, CSequence* sequence, float rate, CAudio* sound)
{
    if (!sequence || m_bTearingDown)
        return;
    auto* effect = new CWorldSprite();
    effect->SetSequence(sequence);
    effect->ClearFrameFollowsAngle();
    effect->SetPosition(x, y);
    effect->SetDrag(0.0f);
    effect->AddBehaviour(new CPlayOnceAnimationAI(rate));
    effect->AddFlags(CGameSprite::kFrozen);
    GetSpriteList(SpriteListId::Effects).Add(effect);
    effect->PlayAudio(sound);
}

void CDrovaGame::SpawnEffectAt(CGameSprite* sprite, CSequence* sequence, float rate, CAudio* sound)
{
    if (sprite)
        SpawnEffect(sprite->GetPositionValue().x, sprite->GetPositionValue().y, sequence, rate, sound);
}
