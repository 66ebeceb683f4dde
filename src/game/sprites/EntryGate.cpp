/*
 * Steps the ship's arrival through a chain of states, each left when a time, a lights frame or a
 * vortex frame is reached. Start resets the run, Update handles the current state and then
 * advances the clock and the lights, and UpdateArrival plays the vortex and calls ReleaseShip on
 * the way.
 */
#include "game/sprites/EntryGate.h"

#include "game/core/DrovaGame.h"
#include "graphics/frames/sequences/Sequence.h"

CEntryGate::CEntryGate(const CGateSequences& sequences)
    : CJumpGate(sequences)
{
}

void CEntryGate::Start(int32_t mode)
{
    Restart(mode);
    // Cleared in every mode, so the next run can let the ship out again.
    m_bShipReleased = 0;
    if (mode != 1)
        return;
    if (CDrovaGame* game = GetDrovaGame()) {
        if (CGameSprite* ship = game->GetShip())
            SetPositionFrom(ship->GetPositionValue());
    }
    Play(GateSound::FadeIn);
}

void CEntryGate::ReleaseShip()
{
    // UpdateArrival calls this on each step from the middle frame on; the flag lets only the first
    // call start the fade.
    if (m_bShipReleased)
        return;
    m_bShipReleased = 1;
    if (CDrovaGame* game = GetDrovaGame())
        game->StartRespawnFade();
}

void CEntryGate::UpdateArrival(float seconds)
{
    const int32_t last = LastVortexFrame();
    if (int32_t(m_VortexFrame) < last) {
        m_VortexFrame = Advanced(m_VortexFrame, seconds, last);
        const CSequence* vortex = GetGateSequences().m_pVortex;
        const int32_t middle = int32_t(vortex->GetFrameCount() / 2);
        // A vortex of 20 frames releases the ship on reaching frame 10, and the rest plays on
        // behind it.
        if (int32_t(m_VortexFrame) >= middle)
            ReleaseShip();
        return;
    }
    // A vortex too short to have a middle still lets the ship out.
    ReleaseShip();
    ChangeState(kLightsOff);
    m_bLightsOn = 0;
    Play(GateSound::LightsOff);
}

void CEntryGate::Update(float seconds)
{
    if (!m_Active)
        return;
    switch (m_State) {
    case kFadingIn:
        if (m_StateTime <= kFadeInSeconds) {
            m_Opacity = m_StateTime;
        } else {
            ChangeState(kLightsOn);
            m_bLightsOn = 1;
            Play(GateSound::LightsOn);
        }
        break;
    case kLightsOn:
        m_bLightsOn = 1;
        if (int32_t(m_LightsFrame) >= LastLightsFrame()) {
            ChangeState(kShipArriving);
            Play(GateSound::ShipIn);
        }
        break;
    case kShipArriving:
        UpdateArrival(seconds);
        break;
    case kLightsOff:
        m_bLightsOn = 0;
        // The end of Update runs the lights back and holds them at exactly 0, which is what this
        // waits for.
        if (!(m_LightsFrame > 0.0f))
            ChangeState(kWaiting);
        break;
    case kWaiting:
        if (m_StateTime > kWaitSeconds) {
            ChangeState(kFadingOut);
            Play(GateSound::FadeOut);
            if (CDrovaGame* game = GetDrovaGame())
                game->ShowThrustHint();
        }
        break;
    case kFadingOut:
        m_Opacity = 1.0f - m_StateTime / kFadeOutSeconds;
        // Once inactive, the gate is neither updated nor drawn.
        if (m_Opacity <= 0.0f)
            m_Active = 0;
        break;
    default:
        break;
    }
    // Time and lights move after the state is handled, so lights switched on or off above already
    // run the new way in this update.
    m_StateTime += seconds;
    if (m_bLightsOn) {
        if (int32_t(m_LightsFrame) < LastLightsFrame())
            m_LightsFrame = Advanced(m_LightsFrame, seconds, LastLightsFrame());
    } else {
        const float next = m_LightsFrame - seconds * kAnimationRate;
        m_LightsFrame = next > 0.0f ? next : 0.0f;
    }
}

void CEntryGate::Draw(CFrameInterface* target)
{
    if (m_Active)
        DrawLayers(target);
}
