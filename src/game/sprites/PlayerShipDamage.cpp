// What happens to the ship when something hits it, rams it, or when it
// hands in its EZT.
#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/audio/Audio.h"
#include "game/audio/AudioList.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/NamedAudio.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/SpriteList.h"
#include "game/stats/PlayerStats.h"
#include "game/world/VirtualFrame.h"
#include "sound/SoundList.h"

namespace {

// Reflection with a restitution of 0.95.
constexpr float kBounceFactor = 1.95f;
constexpr float kGameOverSeconds = 2.0f;

// False without a game, so the ordinary rules of damage and death then apply.
bool IsKidsMode()
{
    CDrovaGame* game = GetDrovaGame();
    return game && game->GetDifficulty() == kDifficultyKids;
}

} // namespace

// The hit that uses up the health only breaks the shield; the next one kills. With health 10 and
// damage 25 the first hit leaves 0 and plays the shutdown sound, and the second goes straight to
// Die.
void CPlayerShip::TakeHit(CGameSprite* other)
{
    if (!other)
        return;
    float direction = 0.0f;
    CDrovaGame* game = GetDrovaGame();
    if (CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr) {
        direction
            = playfield->GetDirectionAndDistance(GetPositionValue(), other->GetPositionValue(), nullptr);
        if (direction < 0.0f)
            direction += kTwoPi;
    }
    // Tested before any damage is taken, so it sees the state the previous hit left. In kids mode
    // this branch and the one below are skipped, and health may run below zero.
    if (!(m_Health > 0.0f) && !IsKidsMode()) {
        Die();
        return;
    }
    ShowShieldHit(direction);
    m_Health -= other->m_Damage;
    if (!(m_Health > 0.0f) && !IsKidsMode()) {
        m_Health = 0.0f;
        PlayAudioEventAt(this, "Shield Shutdown");
        m_ShieldBreakTime = kShieldFlashSeconds;
    } else {
        PlayAudio(m_pHurtAudio);
    }
}

void CPlayerShip::ShowShieldHit(float direction)
{
    // Each shield sequence holds its directions of 4 frames each; the
    // over-shield shows the hit, not the break, again.
    m_ShieldOver.SetSequence(m_Sequences.Get(ShipSequence::ShieldOver));
    for (CGameSprite* shield : { &m_ShieldOver, &m_ShieldUnder }) {
        // With 64 frames there are 16 directions, so a hit at a quarter turn gives sector 4 and
        // frame 16, the first of that direction's four.
        const uint32_t directions = shield->GetFrameCount() / 4;
        const int32_t sector = FloorToInt(float(directions) * direction / kTwoPi);
        shield->SetFrameIndex(4 * sector);
    }
    m_ShieldUnder.SetActive(true);
    m_ShieldFlashTime = kShieldFlashSeconds;
}

void CPlayerShip::Die()
{
    PlayAudio(m_pDeathAudio);
    CDrovaGame* game = GetDrovaGame();
    // The game-over timer starts only on the step from one life to none; a ship already at zero
    // does not start it again.
    if (m_Lives > 0) {
        --m_Lives;
        if (m_Lives == 0 && game)
            game->SetGameOverTimer(kGameOverSeconds);
    }
    ResetForNewLife();
    if (game) {
        game->SpawnEffectAt(this, m_Sequences.Get(ShipSequence::LargeGore), 1.0f, nullptr);
        game->StartRespawnPause();
    }
}

void CPlayerShip::Bounce(CGameSprite* other)
{
    CFPoint normal = GetSpriteHitPoint();
    normal.Normalize();
    const float along = m_Velocity.x * normal.x + m_Velocity.y * normal.y;
    // The normal is taken as pointing from the ship towards the contact. Closing at 10 along it,
    // the ship loses 19.5 and leaves at 9.5; the sideways part of the velocity is untouched.
    if (along > 0.0f) {
        m_Velocity.x -= kBounceFactor * along * normal.x;
        m_Velocity.y -= kBounceFactor * along * normal.y;
    } else {
        // Already moving away: a push of one pixel a tick away from it.
        m_Velocity.x -= normal.x;
        m_Velocity.y -= normal.y;
    }
    // Comes last because a hit can end in Die, which resets the ship.
    TakeHit(other);
}

void CPlayerShip::DeliverEZT(uint32_t n)
{
    if (n > m_EztCarried)
        n = m_EztCarried;
    if (n == 0)
        return;
    // Comparing whole quotients finds a crossed multiple: if a life cost 50, going from 45 to 52
    // would move the quotient from 0 to 1.
    const uint32_t fiftiesBefore = m_EztDelivered / kEztPerExtraLife;
    m_EztDelivered += n;
    m_EztCarried -= n;
    if (m_EztDelivered / kEztPerExtraLife > fiftiesBefore) {
        // Heard as it is, wherever the ship is.
        if (CAudio* extraLife = GetAudioList().GetAtByName("ExtraLife"))
            extraLife->PlayWithDefaults();
        if (m_Lives < kMaxLives)
            ++m_Lives;
        // Counted even when the ship already has the most lives it can hold.
        ++m_LivesEarned;
    } else {
        GetSoundList().PlayByName("TallyEZT.ogg");
    }
}
