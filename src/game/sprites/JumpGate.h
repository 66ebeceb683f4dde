// CJumpGate: what the two jump gates share. Every level begins with the ship
// arriving through the entry gate (EntryGate.h) and ends with it leaving
// through the exit gate (ExitGate.h). A gate is a world sprite that the game
// owns and updates and draws apart from its lists; it runs a small timed
// state machine (fade in, lights on, the ship's passage through a vortex,
// lights off, fade out) and draws three layers: the gate, its lights and the
// vortex. Gates never move, and they start and stop black, without a radar
// blip.
//
// The vortex and the lights animate at 30 frames a second whatever their
// sequences say.
#pragma once

#include <array>
#include <cstdint>

#include "game/sprites/WorldSprite.h"

class CAudio;
class CSequence;

// The three pictures of a gate.
struct CGateSequences {
    CSequence* m_pVortex = nullptr;
    CSequence* m_pBase = nullptr;
    // Run forward to switch the lights on, back to switch them off.
    CSequence* m_pLights = nullptr;
};

// Each gate's from the sequence library; a missing name is the library's
// fatal "not found" report.
CGateSequences LookUpEntryGateSequences();
CGateSequences LookUpExitGateSequences();

// The gates' audio events, in the order a level plays them.
enum class GateSound : uint32_t {
    FadeIn = 0,
    LightsOn,
    ShipIn,
    LightsOff,
    FadeOut,
    ShipOut,
};
constexpr uint32_t kGateSoundCount = 6;
const char* GetGateSoundName(GateSound sound);

class CJumpGate : public CWorldSprite {
public:
    // Frames of the vortex and of the lights per second.
    static constexpr float kAnimationRate = 30.0f;
    static constexpr float kFadeInSeconds = 1.0f;
    static constexpr float kFadeOutSeconds = 0.6f;

    // Inactive and black, showing the base sequence, with the six audio
    // events looked up (a missing one is the audio list's fatal report).
    explicit CJumpGate(const CGateSequences& sequences);
    ~CJumpGate() override;

    // Black, inactive and no longer seen.
    virtual void Stop();

    // Whether the gate runs (its state machine updates and it draws).
    bool IsGateActive() const { return m_Active != 0; }
    int32_t GetState() const { return m_State; }
    float GetStateTime() const { return m_StateTime; }
    float GetOpacity() const { return m_Opacity; }
    // Whether the gate was inside the view when it was last drawn.
    bool IsVisible() const { return m_bVisible != 0; }
    float GetVortexFrame() const { return m_VortexFrame; }
    float GetLightsFrame() const { return m_LightsFrame; }
    bool AreLightsOn() const { return m_bLightsOn != 0; }
    const CGateSequences& GetGateSequences() const { return m_Sequences; }

protected:
    // The common start: fade-in from nothing, both animations at their first
    // frame, lights off, still; active = mode. With mode 1 the gate shows
    // its base sequence; placing it and the sound are the caller's.
    void Restart(int32_t mode);
    // A new state, its clock from 0.
    void ChangeState(int32_t state);
    void Play(GateSound sound);
    // The gate, its lights when they are past their first frame, then the
    // vortex, at the gate's opacity; only inside the view, which is noted.
    void DrawLayers(CFrameInterface* target);
    // The last frame of a sequence; 0 without frames.
    static int32_t LastFrameOf(const CSequence* sequence);
    int32_t LastVortexFrame() const { return LastFrameOf(m_Sequences.m_pVortex); }
    int32_t LastLightsFrame() const { return LastFrameOf(m_Sequences.m_pLights); }
    // Advances a frame position by dt at the animation rate, no further than
    // the last frame.
    static float Advanced(float frame, float seconds, int32_t last);

    float m_Opacity = 0.0f;
    int32_t m_Active = 0;
    uint8_t m_bVisible = 0;
    int32_t m_State = 0;
    float m_StateTime = 0.0f;
    float m_VortexFrame = 0.0f;
    uint8_t m_bLightsOn = 0;
    float m_LightsFrame = 0.0f;

private:
    // Shows frame index of the sequence and draws it.
    void DrawLayer(CFrameInterface* target, CSequence* sequence, int32_t index);

    CGateSequences m_Sequences;
    std::array<CAudio*, kGateSoundCount> m_Sounds {};
};
