#include "game/sprites/ExitGate.h"

#include <cmath>

#include "game/core/DrovaGame.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/TargetingAI.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/WorldBounds.h"
#include "game/world/VirtualFrame.h"
#include "game/world/WarpEffect.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"

namespace {

// Back into [low, high) with one correction, as sprites wrap.
float WrappedInto(float value, int32_t low, int32_t high)
{
    const float size = float(high - low);
    if (value >= float(high))
        value -= size;
    if (value < float(low))
        value += size;
    return value;
}

} // namespace

CExitGate::CExitGate(const CGateSequences& sequences)
    : CJumpGate(sequences)
{
}

CExitGate::~CExitGate()
{
    RestorePlayfieldTarget();
}

void CExitGate::ChangeExitState(int32_t state)
{
    ChangeState(state);
    UpdateOpenFlag();
}

void CExitGate::UpdateOpenFlag()
{
    CDrovaGame* game = GetDrovaGame();
    if (game && game->GetExitGate() == this)
        game->SetExitGateOpen(m_Active && m_State == kWaitingForShip);
}

void CExitGate::Start(int32_t mode)
{
    Restart(mode);
    ChangeExitState(kFadingIn);
    if (mode != 1)
        return;
    if (CDrovaGame* game = GetDrovaGame())
        game->PlaceAtFreeSpot(this, false);
    Play(GateSound::FadeIn);
}

void CExitGate::Stop()
{
    CJumpGate::Stop();
    UpdateOpenFlag();
    RestorePlayfieldTarget();
}

void CExitGate::WaitForShip()
{
    // The search says whether the ship is in play; the distance is measured
    // exactly, since the search's table square root is coarse (it makes 100
    // pixels 99.5) and a ship 100 pixels away must not be caught.
    CGameSprite* ship = CTargetingAI::GetTargetSprite(this, TargetSelector::kShip, uint32_t(kCatchDistance));
    CDrovaGame* game = GetDrovaGame();
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    if (!ship || !playfield) {
        m_bLightsOn = 0;
        return;
    }
    const float squared = playfield->GetDistanceSquared(GetPositionValue(), ship->GetPositionValue());
    if (squared < kCatchDistance * kCatchDistance) {
        m_ShipPoint = ship->GetPositionValue();
        if (CPlayerShip* player = game->GetPlayerShip())
            player->SetProtected();
        else
            game->SetShipProtected(true);
        ChangeExitState(kShipLeaving);
        Play(GateSound::ShipOut);
    }
    m_bLightsOn = squared < kLightsDistance * kLightsDistance ? 1 : 0;
}

void CExitGate::PullShip(float seconds)
{
    const int32_t last = LastVortexFrame();
    if (int32_t(m_VortexFrame) >= last) {
        ChangeExitState(kFadingOut);
        Play(GateSound::FadeOut);
        return;
    }
    CDrovaGame* game = GetDrovaGame();
    if (CPlayerShip* player = game ? game->GetPlayerShip() : nullptr)
        player->EnterGate();
    m_VortexFrame = Advanced(m_VortexFrame, seconds, last);
    CGameSprite* ship = game ? game->GetShip() : nullptr;
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    if (!ship || !playfield)
        return;
    // The ship slides in a straight line onto the centre while the vortex
    // plays once through: at k = 1 where it is, at 0 on the centre. k stays
    // within [0, 1], so a vortex that plays faster than its pictures run
    // never flings the ship past the centre, and one without a rate puts it
    // there at once.
    const CSequence* vortex = GetGateSequences().m_pVortex;
    const float rate = vortex ? vortex->GetFramesPerSecond() : 0.0f;
    const float playing = rate > 0.0f ? float(vortex->GetFrameCount()) / rate : 0.0f;
    float k = std::isfinite(playing) && playing > 0.0f ? (playing - m_StateTime) / playing : 0.0f;
    k = k < 0.0f ? 0.0f : k > 1.0f ? 1.0f : k;
    const CFPoint& centre = GetPositionValue();
    CFPoint from = ship->GetPositionValue();
    playfield->WrapNear(centre, from);
    const CRect& world = GetWorldBounds();
    ship->SetPosition(WrappedInto(centre.x + k * (from.x - centre.x), world.left, world.right),
        WrappedInto(centre.y + k * (from.y - centre.y), world.top, world.bottom));
}

void CExitGate::FinishLevel()
{
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return;
    if (game->IsAutopilot())
        game->EndCreditsRun();
    else
        game->BeginTally();
}

void CExitGate::UpdateLights(float seconds)
{
    const int32_t last = LastLightsFrame();
    const int32_t whole = int32_t(m_LightsFrame);
    if (!m_bLightsOn) {
        if (whole > 0) {
            if (whole == last)
                Play(GateSound::LightsOff);
            const float next = m_LightsFrame - seconds * kAnimationRate;
            m_LightsFrame = next > 0.0f ? next : 0.0f;
        }
    } else if (whole < last) {
        if (m_LightsFrame == 0.0f)
            Play(GateSound::LightsOn);
        m_LightsFrame = Advanced(m_LightsFrame, seconds, last);
    }
}

void CExitGate::Update(float seconds)
{
    if (!m_Active)
        return;
    switch (m_State) {
    case kFadingIn:
        if (m_StateTime > kFadeInSeconds)
            ChangeExitState(kWaitingForShip);
        else
            m_Opacity = m_StateTime;
        break;
    case kWaitingForShip:
        WaitForShip();
        break;
    case kShipLeaving:
        PullShip(seconds);
        break;
    case kFadingOut:
        m_Opacity = 1.0f - m_StateTime / kFadeOutSeconds;
        if (m_Opacity <= 0.0f) {
            m_Active = 0;
            UpdateOpenFlag();
            // What follows may start a new level; the gate is done.
            FinishLevel();
            return;
        }
        break;
    default:
        break;
    }
    CDrovaGame* game = GetDrovaGame();
    const bool blink = game && (game->GetUpdateCount() & kBlinkBit) != 0;
    if (blink)
        SetColor(255, 255, 255);
    else
        SetColor(128, 128, 128);
    m_StateTime += seconds;
    UpdateLights(seconds);
}

void CExitGate::Draw(CFrameInterface* target)
{
    if (!m_Active)
        return;
    DrawLayers(target);
    if ((m_State == kShipLeaving || m_State == kFadingOut) && m_bVisible)
        BeginWarp();
}
