// CAudioPlayParams: what every audio event takes and hands back. An event
// either reaches a sound, which plays with these values, or changes them and
// hands them on to the event it refers to.
#pragma once

class CSound;

struct CAudioPlayParams {
    // Multiplies the sound's own sample rate; 1 plays it as recorded.
    float m_FrequencyRatio = 1.0f;
    // Fraction of the recorded level, clamped to 0..1 when the sound starts,
    // so nothing plays louder than recorded.
    float m_Volume = 1.0f;
    // -1 full left, 0 centre, +1 full right; clamped when the sound starts.
    float m_Pan = 0.0f;
    // Resolves which sound would play without starting it and without
    // moving any series on.
    bool m_bSilent = false;
    // The sound the event reached; set by the event that names a sound file,
    // meaningless before.
    CSound* m_pSound = nullptr;
};
