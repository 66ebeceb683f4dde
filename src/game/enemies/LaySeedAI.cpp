/*
 * Runs the seed layer as a state machine, one step per update. Update calls the handler of the
 * current state: roaming leads to opening, opening to open, and from then on open and laying
 * alternate. The two timers count only while roaming; the lay step and offset change only while
 * laying and are back at their starting values when it ends.
 */
#include "game/enemies/LaySeedAI.h"

#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/NamedAudio.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/TargetSelector.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/EnemySprite.h"

namespace {

constexpr uint32_t kEztSenseRange = 320;
constexpr uint32_t kShipLayRange = 400;
constexpr uint32_t kSeedLayerKind = 6;
constexpr float kOpeningHealthPerSecond = 250.0f;
constexpr float kFramesPerSecond = 30.0f;
constexpr float kSeedLifetime = 5.0f;
// At 60 pi radians a second an update of 1/30 s allows a turn of 2 pi, more than the half turn
// that the short way to a heading can need.
constexpr float kSeedTurnRate = 60.0f * kPi;
constexpr uint32_t kSeedChaseRange = 500;

} // namespace

CLaySeedAI::CLaySeedAI(
    uint32_t layFrame, float senseDelay, float roamTime, uint32_t layChanceDivisor, float seedThrust)
    : m_LayChanceDivisor(layChanceDivisor)
    , m_RoamTimer(roamTime + GameRandom.GetFloatInRange(0.0f, roamTime * 0.5f))
    , m_SenseDelay(senseDelay)
    , m_LayFrame(layFrame)
    , m_SeedThrust(seedThrust)
{
}

uint32_t CLaySeedAI::OpenFrame(const CGameSprite* sprite) const
{
    // A sequence that ends before the lay frame would never open: it opens
    // at its last frame.
    const uint32_t frames = sprite->GetFrameCount();
    // With a lay frame of 20, a 12-frame sequence opens at frame 11. An empty sequence keeps the
    // lay frame, because 0 - 1 would wrap round in unsigned arithmetic.
    return frames > m_LayFrame || frames == 0 ? m_LayFrame : frames - 1;
}

void CLaySeedAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    switch (m_State) {
    case kRoaming:
        Roam(seconds, sprite, extra);
        break;
    case kOpening:
        Open(seconds, sprite);
        break;
    case kOpen:
        KeepOpen(seconds, sprite);
        break;
    case kLaying:
        Lay(sprite);
        break;
    default:
        break;
    }
}

void CLaySeedAI::Roam(float seconds, CGameSprite* sprite, int32_t extra)
{
    if (!(m_RoamTimer > 0.0f))
        return;
    PassOn(seconds, sprite, extra);
    sprite->SetFrameIndex(0);
    // Clamped to exactly zero because the sensing test compares with zero. A negative delay from
    // the constructor never equals it and leaves sensing off.
    if (m_SenseDelay > 0.0f)
        m_SenseDelay = m_SenseDelay - seconds > 0.0f ? m_SenseDelay - seconds : 0.0f;
    if (m_SenseDelay == 0.0f && HasTargetWithin(sprite, TargetSelector::kEzt, kEztSenseRange))
        m_State = kOpening;
    m_RoamTimer = m_RoamTimer - seconds > 0.0f ? m_RoamTimer - seconds : 0.0f;
    if (m_RoamTimer == 0.0f)
        m_State = kOpening;
}

// The animation starts from frame 0, where Roam left it, and runs at 30 frames a second, so a lay
// frame of 30 takes about a second and adds about 250 health.
void CLaySeedAI::Open(float seconds, CGameSprite* sprite)
{
    sprite->SetAcceleration(CFPoint {});
    sprite->SetDrag(0.9f);
    if (sprite->GetFrameIndex() >= int32_t(OpenFrame(sprite))) {
        m_State = kOpen;
        CDrovaGame* game = GetDrovaGame();
        auto* layer = dynamic_cast<CWorldSprite*>(sprite);
        if (game && layer)
            layer->SetEndEffect(game->GetGameSequence(GameSequence::LargeGore));
        return;
    }
    sprite->m_Health += kOpeningHealthPerSecond * seconds;
    sprite->SetFramePosition(sprite->GetFramePosition() + kFramesPerSecond * seconds);
}

void CLaySeedAI::KeepOpen(float seconds, CGameSprite* sprite)
{
    sprite->SetFramePosition(sprite->GetFramePosition() + kFramesPerSecond * seconds);
    // A pass ends when the index reaches the frame count. With 40 frames and an open frame of 25
    // that is every half second, and the lay chance is drawn once per pass, not once per update.
    if (sprite->GetFrameIndex() < int32_t(sprite->GetFrameCount()))
        return;
    sprite->SetFrameIndex(int32_t(OpenFrame(sprite)));
    // The draw comes first, so the ship is looked for only when the draw has come up.
    if (GameRandom.GetInt(m_LayChanceDivisor) == 0 && HasTargetWithin(sprite, TargetSelector::kShip, kShipLayRange)) {
        PlayAudioEventAt(sprite, "LaySeed");
        m_State = kLaying;
    }
}

void CLaySeedAI::Lay(CGameSprite* sprite)
{
    // Stepped per update: six frames back from the open frame and six
    // forward again.
    m_LayOffset += m_LayStep;
    // From 0 the offset runs -1 to -6 and then -5 to 0, so the seed leaves on the twelfth update,
    // however long the updates are.
    sprite->SetFramePosition(float(OpenFrame(sprite)) + m_LayOffset);
    if (m_LayOffset >= 0.0f) {
        ReleaseSeed(sprite);
        m_State = kOpen;
        m_LayStep = -1.0f;
        m_LayOffset = 0.0f;
    }
    if (m_LayOffset < -5.0f)
        m_LayStep = 1.0f;
}

void CLaySeedAI::ReleaseSeed(CGameSprite* sprite)
{
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return;
    const CFPoint& at = sprite->GetPositionValue();
    // The flag is set only once a child exists: when CreateEnemy gives none, a seed shot goes out
    // instead and the next lay tries for a child again.
    if (!m_bSpawnedChild) {
        if (CEnemySprite* child = game->CreateEnemy(kSeedLayerKind, false, false)) {
            m_bSpawnedChild = 1;
            child->SetPositionFrom(at);
            return;
        }
    }
    auto* seed = new CWorldSprite();
    seed->SetSequence(game->GetGameSequence(GameSequence::SeedShot));
    seed->SetEndEffect(game->GetGameSequence(GameSequence::SmallFire));
    seed->SetLifetime(kSeedLifetime, &game->GetSpriteList(SpriteListId::EnemyShots));
    seed->AddBehaviour(new CLoopAnimationAI(1.0f));
    seed->AddBehaviour(new CChaseAI(kSeedTurnRate, TargetSelector::kShip, m_SeedThrust, kSeedChaseRange));
    seed->m_Health = 1.0f;
    seed->m_Points = 30;
    seed->m_Damage = 100.0f;
    seed->SetPositionFrom(at);
}
