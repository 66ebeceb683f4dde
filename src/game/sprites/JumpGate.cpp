/*
 * Gathers what the two jump gates share: finding their pictures and sounds, restarting and
 * stopping them, and drawing their layers. The constructor keeps the sequences it is given and
 * looks up the sounds in GateSound order, so that Play can index them directly. Restart puts the
 * clock, opacity and both animations back to their beginning, and ChangeState restarts the clock
 * for each new state. DrawLayers borrows the sprite's own sequence and the opacity of the shared
 * transparent blit mode for each layer, and puts both back once the layers are drawn.
 */
#include "game/sprites/JumpGate.h"

#include <cmath>

#include "game/audio/Audio.h"
#include "game/audio/AudioList.h"
#include "game/core/DrovaGame.h"
#include "game/world/VirtualFrame.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"

namespace {

// In the order of GateSound.
constexpr const char* kSoundNames[kGateSoundCount]
    = { "GateFadeIn", "GateLightsOn", "GateShipIn", "GateLightsOff", "GateFadeOut", "GateShipOut" };

CGateSequences LookUpGate(const char* base, const char* lights)
{
    CObjectArrayBaseTemplate<CSequence>& library = GetSequenceList();
    CGateSequences sequences;
    sequences.m_pVortex = GetSequenceByName(library, "Jump Gate Vortex");
    sequences.m_pBase = GetSequenceByName(library, base);
    sequences.m_pLights = GetSequenceByName(library, lights);
    return sequences;
}

} // namespace

CGateSequences LookUpEntryGateSequences()
{
    return LookUpGate("Enter Gate", "Enter Gate Lights");
}

CGateSequences LookUpExitGateSequences()
{
    // The data spells this one without a blank.
    return LookUpGate("ExitGate", "Exit Gate Lights");
}

const char* GetGateSoundName(GateSound sound)
{
    // A value outside the enumeration gives the empty text instead of reading past the table.
    const uint32_t index = uint32_t(sound);
    return index < kGateSoundCount ? kSoundNames[index] : "";
}

CJumpGate::CJumpGate(const CGateSequences& sequences)
    : m_Sequences(sequences)
{
    CAudioList& audio = GetAudioList();
    for (uint32_t i = 0; i < kGateSoundCount; ++i)
        m_Sounds[i] = audio.GetAtByName(kSoundNames[i]);
    // Black: no blip until the exit gate blinks.
    SetColor(0, 0, 0);
    ClearFrameFollowsAngle();
    SetSequence(m_Sequences.m_pBase);
    SetDrag(0.0f);
}

CJumpGate::~CJumpGate() = default;

void CJumpGate::Stop()
{
    // Opacity, state and animation frames keep their last values here; Restart is what resets
    // them.
    SetColor(0, 0, 0);
    m_Active = 0;
    m_bVisible = 0;
}

void CJumpGate::Restart(int32_t mode)
{
    m_Opacity = 0.0f;
    m_VortexFrame = 0.0f;
    m_LightsFrame = 0.0f;
    ChangeState(0);
    m_bLightsOn = 0;
    if (mode == 1) {
        SetSequence(m_Sequences.m_pBase);
        SetFrameIndex(0);
    }
    // Any mode other than 0 counts as active, but only mode 1 switches the picture to the base
    // sequence above.
    m_Active = mode;
    SetDrag(0.0f);
    m_Velocity = CFPoint {};
}

void CJumpGate::ChangeState(int32_t state)
{
    m_State = state;
    m_StateTime = 0.0f;
}

void CJumpGate::Play(GateSound sound)
{
    // Heard wherever the gate is: the gates announce the level's start and
    // end.
    if (CAudio* audio = m_Sounds[uint32_t(sound)])
        audio->PlayWithDefaults();
}

int32_t CJumpGate::LastFrameOf(const CSequence* sequence)
{
    // A null sequence is treated like an empty one, so callers get index 0 rather than a wrapped
    // count - 1.
    const uint32_t count = sequence ? sequence->GetFrameCount() : 0;
    return count > 0 ? int32_t(count - 1) : 0;
}

float CJumpGate::Advanced(float frame, float seconds, int32_t last)
{
    // A long step must not run past the pictures.
    const float next = frame + seconds * kAnimationRate;
    // From frame 5, a step of 0.1 s gives 5 + 0.1 * 30 = 8; with a last frame of 6 the result is
    // held at 6.
    return next < float(last) ? next : float(last);
}

void CJumpGate::DrawLayer(CFrameInterface* target, CSequence* sequence, int32_t index)
{
    SetSequence(sequence);
    SetFrameIndex(index);
    CWorldSprite::Draw(target);
}

void CJumpGate::DrawLayers(CFrameInterface* target)
{
    CDrovaGame* game = GetDrovaGame();
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    // The view test measures the gate by its base sequence.
    SetSequence(m_Sequences.m_pBase);
    SetFrameIndex(0);
    // Noted before the target is checked, so the visibility is brought up to date even when there
    // is nothing to draw on.
    m_bVisible = playfield && playfield->IsSpriteVisible(*this) ? 1 : 0;
    if (!m_bVisible || !target)
        return;
    CBlitTrans& blit = CBlitTrans::GetInstance();
    // The blit mode is shared by other drawing, so the gate's opacity must be set before the first
    // layer and put back to 1 after the last.
    blit.SetOpacity(m_Opacity);
    DrawLayer(target, m_Sequences.m_pBase, 0);
    // At frame 0 the lights count as off and their layer is left out.
    if (m_LightsFrame > 0.0f)
        DrawLayer(target, m_Sequences.m_pLights, int32_t(m_LightsFrame));
    DrawLayer(target, m_Sequences.m_pVortex, int32_t(m_VortexFrame));
    // Leaves the gate showing its base again, not the vortex that was drawn last.
    SetSequence(m_Sequences.m_pBase);
    SetFrameIndex(0);
    blit.SetOpacity(1.0f);
}
