// CAudioSound: the event that plays one sound of the sound list. Every sound
// file gets one of these automatically (see CAudioList::Initialise), so a
// sound can be played by name before anybody writes an event for it.
#pragma once

#include <cstdint>

#include "game/audio/Audio.h"

class CSound;

class CAudioSound : public CAudio {
    DECLARE_CLASS_INFO(CAudioSound)
public:
    CAudioPlayParams& Play(CAudioPlayParams& result, CAudioPlayParams& params) override;

    uint32_t GetSound() const { return m_Sound; }
    void SetSound(uint32_t index) { m_Sound = index; }

private:
    uint32_t m_Sound = 0; // index in the global sound list
};

// Starts an instance of sound with the parameters: frequency, volume, pan,
// then play, in that order. Nothing plays when the sound has no instance free
// in this device frame.
void PlaySoundWithParams(CSound& sound, const CAudioPlayParams& params);

// The engine values of a parameter block: the frequency in Hz for a sound
// recorded at baseHz, the volume in hundredths of a decibel and the pan in
// -10000..10000. Out-of-range and non-numeric values are clamped.
uint32_t AudioFrequencyHz(uint32_t baseHz, float ratio);
int32_t AudioVolumeLevel(float volume);
int32_t AudioPanValue(float pan);
