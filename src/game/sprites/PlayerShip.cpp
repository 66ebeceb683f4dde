// The ship's life: construction, a new game, a new life, respawning, and the
// update that runs its clocks, fades, shield and flight.
#include "game/sprites/PlayerShip.h"

#include "foundation/system/Cursor.h"
#include "game/audio/AudioList.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/TargetSelector.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/ShipControls.h"
#include "graphics/frames/sequences/Sequence.h"
#include "sound/Sound.h"
#include "sound/SoundList.h"
#include "ui/input/CursorHelpers.h"
#include "ui/input/MouseState.h"

namespace {

// The markers only turn toward their targets: no thrust, and a range that
// reaches across the whole playfield.
constexpr float kMarkerTurnRate = 11.780972f;
constexpr uint32_t kMarkerRange = 4048;
// The marker's selector accepts both kinds of target, and UpdateMarkers updates it under the same
// two conditions: live EZT or an open exit gate.
constexpr uint32_t kEztMarkerTargets = TargetSelector::kEzt | TargetSelector::kOpenExitGate;

void SetUpMarker(CWorldSprite& marker, CSequence* sequence, uint32_t selector)
{
    marker.SetSequence(sequence);
    marker.AddBehaviour(new CChaseAI(kMarkerTurnRate, selector, 0.0f, kMarkerRange));
}

} // namespace

CPlayerShip::CPlayerShip(const CShipSequences& sequences)
    : m_Sequences(sequences)
    , m_pControls(MakeShipControls())
{
    SetUpMarker(m_EztMarker, sequences.Get(ShipSequence::EztMarker), kEztMarkerTargets);
    SetUpMarker(m_EnemyMarker, sequences.Get(ShipSequence::EnemyMarker), TargetSelector::kEnemies);
    // These show frames worked out from the ship's heading, not their own.
    m_ThrustFlame.SetSequence(sequences.Get(ShipSequence::ShipThrust));
    m_ThrustFlame.ClearFrameFollowsAngle();
    m_MuzzleFlash.SetSequence(sequences.Get(ShipSequence::DefaultShotFlash));
    m_MuzzleFlash.ClearFrameFollowsAngle();
    m_ShieldOver.SetSequence(sequences.Get(ShipSequence::ShieldOver));
    m_ShieldOver.ClearFrameFollowsAngle();
    m_ShieldUnder.SetSequence(sequences.Get(ShipSequence::ShieldUnder));
    m_ShieldUnder.ClearFrameFollowsAngle();

    m_Damage = kRamDamage;
    CAudioList& audio = GetAudioList();
    m_pDeathAudio = audio.GetAtByName("Player Killed");
    m_pHurtAudio = audio.GetAtByName("PlayerDamaged");
    m_pFireAudio = audio.GetAtByName("Fire");
    // A game without the sound flies silently.
    m_pThrustSound = GetSoundList().GetSoundByName("Thrust.wav");
    if (CDrovaGame* game = GetDrovaGame())
        SetSequence(game->GetGameSequence(GameSequence::Ship));
    // Runs once the sounds are looked up, since ResetMotion goes through m_pThrustSound. It leaves
    // the ship not alive, so Update does not fly it until StartRespawnFade.
    ResetForNewLife();
}

CPlayerShip::~CPlayerShip()
{
    StopThrustSound();
    // The held chain is a raw owning pointer and may be null, which delete accepts. The controls
    // go with their unique_ptr.
    delete m_pMace;
}

// --- life and death ------------------------------------------------------------------------------

void CPlayerShip::NewGame(int32_t)
{
    // The level time is not touched here; Respawn(true) restarts it.
    m_Points = 0;
    m_EztDelivered = 0;
    m_Lives = kStartLives;
    ResetForNewLife();
}

// Score, lives and delivered EZT survive this, so it serves a death as well as a new game.
void CPlayerShip::ResetForNewLife()
{
    SwitchGun(0, true);
    m_MineType = kNormalMine;
    m_Health = kFullShield;
    // Cleared after SwitchGun, so no rack from the old life is left to blend from.
    m_pPreviousRack = nullptr;
    m_Ammunition.fill(0);
    // Indexed by mine kind: ten normal mines, no electro mines.
    m_Mines = { kStartMines, 0 };
    ResetMotion();
    m_EztCarried = 0;
    m_LivesEarned = 0;
}

// Does not bring the ship to life: ResetMotion leaves it not alive and protected. Without full,
// the level time, the position and a held mace's layout stay as they are.
void CPlayerShip::Respawn(bool full)
{
    ResetMotion();
    m_EztCarried = 0;
    m_LivesEarned = 0;
    if (full) {
        m_LevelTime = 0.0f;
        if (CDrovaGame* game = GetDrovaGame())
            game->PlaceAtFreeSpot(this, false);
        if (m_pMace)
            m_pMace->LayOut();
    }
    GetMouseState()->HideCursor();
}

void CPlayerShip::StartRespawnFade()
{
    // Must come first: ResetMotion clears m_bAlive, which is set again below, and turns on the
    // protection that UpdateAlive lifts when the timer runs out.
    ResetMotion();
    m_RespawnTimer = kRespawnSeconds;
    m_bAlive = 1;
}

void CPlayerShip::ResetMotion()
{
    m_ShieldFlashTime = 0.0f;
    m_ShieldBreakTime = 0.0f;
    m_MuzzleFlashDraws = 0;
    m_ThrustFrame = 0;
    SetFrameIndex(0);
    m_bInGate = 0;
    m_bMarkersShown = 1;
    StopThrustSound();
    m_Velocity = CFPoint {};
    SetAcceleration(CFPoint {});
    m_bProtected = 1;
    m_bAlive = 0;
    CMouseState* mouse = GetMouseState();
    mouse->SetCursorVisible(false);
    if (mouse->IsSystemCursorMode())
        ShowArrowCursor();
    else
        HideOSCursor();
}

void CPlayerShip::EnterGate()
{
    m_bInGate = 1;
    m_bMarkersShown = 0;
}

void CPlayerShip::SetLives(uint32_t lives)
{
    if (m_Lives < kMaxLives)
        m_Lives = lives;
}

void CPlayerShip::StopThrustSound()
{
    // The pointer is null when the sound list has no thrust sound.
    if (m_pThrustSound && m_pThrustSound->IsPlaying())
        m_pThrustSound->Stop();
}

// --- update --------------------------------------------------------------------------------------

void CPlayerShip::Update(float seconds)
{
    // Weapon choice and the level time run even while the ship is not alive; only UpdateAlive
    // depends on that.
    SelectBestWeapons();
    m_LevelTime += seconds;
    CDrovaGame* game = GetDrovaGame();
    if (game && (m_Mines[0] > 0 || m_Mines[1] > 0))
        game->SetMinesUnusedTime(game->GetMinesUnusedTime() + seconds);
    if (m_bAlive)
        UpdateAlive(seconds);
    if (m_bMarkersShown)
        UpdateMarkers(seconds);
}

void CPlayerShip::UpdateAlive(float seconds)
{
    if (m_RespawnTimer > 0.0f) {
        // Clamped to exactly 0, so the equality test below holds on the one update that ends the
        // protection. With 0.01 s left, a step of 0.016 s gives 0, not -0.006.
        m_RespawnTimer = seconds >= m_RespawnTimer ? 0.0f : m_RespawnTimer - seconds;
        if (m_RespawnTimer == 0.0f) {
            m_Opacity = 1.0f;
            m_bProtected = 0;
        }
    }
    if (m_RackBlend < 1.0f) {
        // A full blend from 0 to 1 takes half a second; after that the previous rack is dropped.
        m_RackBlend += 2.0f * seconds;
        if (m_RackBlend >= 1.0f) {
            m_RackBlend = 1.0f;
            m_pPreviousRack = nullptr;
        }
    }
    // Steps once per update whatever its length, cycling through 0 to 3.
    m_ThrustFrame = (m_ThrustFrame + 1) % 4;
    UpdateShield(seconds);
    // The behaviours fly the ship.
    CGameSprite::Update(seconds);
    // After the flight, so the ship has already moved when the chain is updated.
    if (m_pMace)
        m_pMace->UpdateAll(seconds);
}

void CPlayerShip::UpdateShield(float seconds)
{
    if (!(m_ShieldFlashTime > 0.0f))
        return;
    m_ShieldFlashTime = seconds >= m_ShieldFlashTime ? 0.0f : m_ShieldFlashTime - seconds;
    // The shield's animations run at 60 frames a second.
    for (CGameSprite* shield : { &m_ShieldOver, &m_ShieldUnder })
        shield->SetFramePosition(shield->GetFramePosition() + 60.0f * seconds);
    // m_ShieldBreakTime is not counted down but compared with the flash time left. At 0.067, a
    // remaining 0.070 still waits and 0.060 starts the break. A long step that takes the flash
    // straight to 0 starts it too.
    if (!(m_ShieldBreakTime > 0.0f) || m_ShieldFlashTime > m_ShieldBreakTime)
        return;
    // The hit's flash is over: the shield breaks.
    m_ShieldBreakTime = 0.0f;
    CSequence* shutdown = m_Sequences.Get(ShipSequence::ShieldShutdown);
    m_ShieldOver.SetSequence(shutdown);
    m_ShieldOver.SetFrameIndex(0);
    m_ShieldUnder.SetActive(false);
    m_ShieldUnder.SetFrameIndex(0);
    // The flash clock now times the shutdown animation: 30 frames give 0.5 s. The break time is
    // already 0, so this run cannot start another break. Without a sequence the time is 0 and the
    // shield display ends at once.
    m_ShieldFlashTime = float(shutdown ? shutdown->GetFrameCount() : 0) / 60.0f;
}

void CPlayerShip::UpdateMarkers(float seconds)
{
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return;
    const bool eztInPlay = game->GetSpriteList(SpriteListId::Ezt).HasLiveSprite();
    if (eztInPlay || game->IsExitGateOpen()) {
        // Moved onto the ship before its update, so the chase behaviour turns it from where the
        // ship is now. With no target the marker is not updated and keeps its last heading.
        m_EztMarker.SetPositionFrom(GetPositionValue());
        m_EztMarker.Update(seconds);
    }
    if (game->HasBadGuy()) {
        m_EnemyMarker.SetPositionFrom(GetPositionValue());
        m_EnemyMarker.Update(seconds);
    }
}

uint32_t CPlayerShip::GetAmmunition(int32_t gun) const
{
    // The negative check comes before the cast to unsigned. Guns 0 to 6 have a count; any other
    // number reads as 0.
    return gun >= 0 && gun < int32_t(m_Ammunition.size()) ? m_Ammunition[uint32_t(gun)] : 0;
}

void CPlayerShip::PlayFireSound()
{
    PlayAudio(m_pFireAudio);
}
