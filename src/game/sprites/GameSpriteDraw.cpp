// How a sprite draws: its current frame through a transformed blit at its
// float position, turned the rest of the way from the nearest stored heading
// to its angle, and its shadow through the shadow blit mode.
#include "game/sprites/GameSprite.h"

#include "foundation/math/Color.h"
#include "game/sprites/SpriteAI.h"
#include "game/sprites/WorldBounds.h"
#include "graphics/blit/BlitAsShadow.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"

void CGameSprite::RenderFrame(CFrameInterface* target, CFrame* frame, float rotation)
{
    // The sprites' transparent mode carries the fades (materialising, the
    // ship's respawn, the heads-up display) as its opacity.
    const CColor tint(255, 255, 255, CBlitTrans::GetInstance().GetOpacityIndex());
    CBlitXParams blit(frame, m_Place.m_Position.x, m_Place.m_Position.y, rotation, 1.0f, 1.0f, tint, 0, 0.0f, 0.0f, true);
    target->Render(&blit);
}

void CGameSprite::Draw(CFrameInterface* target)
{
    if (!IsActive() || !target)
        return;
    CFrame* frame = GetFrame();
    if (frame)
        RenderFrame(target, frame, GetResidualRotation());
    if (m_Life.m_pBehaviours)
        m_Life.m_pBehaviours->AfterDraw(this, target);
}

void CGameSprite::DrawFrameAt(CFrameInterface* target, int32_t frameIndex, float angle)
{
    if (!IsActive() || !target)
        return;
    CFrame* frame = nullptr;
    if (m_Frame.m_pSequence && uint32_t(frameIndex) < m_Frame.m_pSequence->GetFrameCount())
        frame = m_Frame.m_pSequence->GetFrame(uint32_t(frameIndex));
    if (frame)
        RenderFrame(target, frame, angle * kDegreesPerRadian);
    if (m_Life.m_pBehaviours)
        m_Life.m_pBehaviours->AfterDraw(this, target);
}

void CGameSprite::DrawShadow(CFrameInterface* target)
{
    if (!IsActive() || !target)
        return;
    CFrame* frame = GetFrame();
    if (frame) {
        const CPoint& offset = GetShadowOffset();
        target->BlitAt(frame, m_Place.m_RoundedPosition.x + offset.x, m_Place.m_RoundedPosition.y + offset.y,
            &CBlitAsShadow::GetInstance());
    }
    if (m_Life.m_pBehaviours)
        m_Life.m_pBehaviours->AfterShadow(this, target);
}

void CGameSprite::DrawOverlay(CFrameInterface* target)
{
    if (m_Life.m_pBehaviours)
        m_Life.m_pBehaviours->DrawOverlay(this, target);
}
