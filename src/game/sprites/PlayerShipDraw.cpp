// How the ship draws: the flame and the inner shield under the ship, the
// racks, mace, muzzle flash and outer shield over the upper sprite lists,
// and the direction markers over everything. Every part sits on the ship's
// hot spot; the flame and the flash are laid out per heading of the ship and
// turned the rest of the way as the ship is.
#include <cmath>

#include "foundation/math/FastMath.h"
#include "foundation/text/LocalizableString.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/TargetingAI.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/PlayerShip.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/fonts/Font.h"

namespace {

const CLocalizableString g_FollowThisToCollectEzt("Follow This To Collect EZT");

constexpr uint32_t kMarkerRange = 4048;
constexpr uint32_t kEztMarkerTargets = TargetSelector::kEzt | TargetSelector::kOpenExitGate;
constexpr uint32_t kCaptionWidth = 100;
constexpr int32_t kCaptionSpacing = 2;

// Whether the marker's nearest target is there and far enough away to point
// at.
bool IsTargetFar(CGameSprite& marker, uint32_t selector)
{
    if (!CTargetingAI::GetTargetSprite(&marker, selector, kMarkerRange))
        return false;
    return CTargetingAI::GetTargetDistance(&marker, selector, kMarkerRange) > CPlayerShip::kMarkerDistance;
}

} // namespace

float CPlayerShip::GetResidualAngle() const
{
    return GetAngle() - GetAngleStep() * float(GetFrameIndex());
}

void CPlayerShip::Draw(CFrameInterface* target)
{
    CBlitTrans& fade = CBlitTrans::GetInstance();
    if (m_RespawnTimer > 0.0f && kRespawnSeconds - m_RespawnTimer < kFadeInSeconds) {
        m_Opacity = (kRespawnSeconds - m_RespawnTimer) / kFadeInSeconds;
        fade.SetOpacity(m_Opacity);
    }
    if (m_ThrustLevel > 0.0f) {
        // The flames of one heading: 4 flickers; the last third of the
        // sequence is the full flame.
        const int32_t count = int32_t(m_ThrustFlame.GetFrameCount());
        const int32_t level = FloorToInt(m_ThrustLevel * 2.999f);
        const int32_t frame = int32_t(m_ThrustFrame) + 4 * GetFrameIndex() + count * level / 3;
        m_ThrustFlame.SetPositionFrom(GetPositionValue());
        m_ThrustFlame.DrawFrameAt(target, frame, GetResidualAngle());
    }
    if (m_ShieldFlashTime > 0.0f && m_ShieldUnder.IsActive()) {
        m_ShieldUnder.SetPositionFrom(GetPositionValue());
        m_ShieldUnder.Draw(target);
    }
    CGameSprite::Draw(target);
    fade.SetOpacity(1.0f);
}

void CPlayerShip::DrawRack(CFrameInterface* target, CSequence* rack)
{
    m_GunRack.SetSequence(rack);
    m_GunRack.SetPositionFrom(GetPositionValue());
    m_GunRack.SetFramePosition(GetFramePosition());
    m_GunRack.Draw(target);
}

void CPlayerShip::DrawAttachments(CFrameInterface* target)
{
    CBlitTrans& fade = CBlitTrans::GetInstance();
    if (m_RespawnTimer != 0.0f)
        fade.SetOpacity(m_Opacity);
    // The old rack fades out under the new one.
    if (m_pPreviousRack) {
        fade.SetOpacity((1.0f - m_RackBlend) * m_Opacity);
        DrawRack(target, m_pPreviousRack);
    }
    if (m_pRack) {
        if (m_RackBlend != 1.0f)
            fade.SetOpacity(m_RackBlend * m_Opacity);
        DrawRack(target, m_pRack);
    }
    fade.SetOpacity(m_Opacity);
    if (m_pMace)
        m_pMace->DrawAll(target);
    if (m_MuzzleFlashDraws > 0) {
        m_MuzzleFlash.SetPositionFrom(GetPositionValue());
        m_MuzzleFlash.DrawFrameAt(target, 4 * GetFrameIndex(), GetResidualAngle());
        --m_MuzzleFlashDraws;
    }
    if (m_ShieldFlashTime > 0.0f) {
        m_ShieldOver.SetPositionFrom(GetPositionValue());
        m_ShieldOver.Draw(target);
    }
    fade.SetOpacity(1.0f);
}

void CPlayerShip::DrawMarkers(CFrameInterface* target)
{
    CDrovaGame* game = GetDrovaGame();
    if (!game || !m_bAlive || !m_bMarkersShown)
        return;
    const bool eztInPlay = game->GetSpriteList(SpriteListId::Ezt).HasLiveSprite();
    // Distances are measured from the ship, where the markers follow it.
    m_EztMarker.SetPositionFrom(GetPositionValue());
    m_EnemyMarker.SetPositionFrom(GetPositionValue());
    if ((eztInPlay || game->IsExitGateOpen()) && IsTargetFar(m_EztMarker, kEztMarkerTargets)) {
        const float heading = m_EztMarker.GetAngle();
        const CFPoint& ship = GetPositionValue();
        m_EztMarker.SetPosition(
            ship.x + kEztMarkerOffset * std::cos(heading), ship.y + kEztMarkerOffset * std::sin(heading));
        m_EztMarker.Draw(target);
        // On the first level, until the first crystal is taken, the marker
        // says what it points at.
        CFont* font = game->GetGameFont(GameFont::Win);
        CFrameInterface* screen = game->GetTargetFrame();
        if (game->GetLevelNumber() == 1 && game->WasThrustHintShown() && !game->WasResourceVoiceOverPlayed()
            && font && screen) {
            const int32_t x
                = int32_t(screen->GetWidth() / 2) + int32_t(std::lround(100.0f * std::cos(heading)));
            const int32_t y = int32_t(screen->GetHeight() / 2)
                + int32_t(std::lround(100.0f * std::sin(heading))) + font->GetPointSizeInPixels();
            font->DrawWrappedText(
                screen, x, y, g_FollowThisToCollectEzt, kCaptionWidth, kCaptionSpacing, CFont::kCentered);
        }
    }
    if (game->HasBadGuy() && IsTargetFar(m_EnemyMarker, TargetSelector::kEnemies))
        m_EnemyMarker.Draw(target);
}
