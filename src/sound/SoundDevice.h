// The sound device: the list of sounds that are playing (newest first), the
// levels every sound is scaled by (master level, effects factor and the
// attenuation under voice-overs) and the frame counter that limits how often
// one sound object is handed out. CSoundDeviceDS puts it on the output layer.
#pragma once

#include <cstdint>

#include "foundation/memory/List.h"

class CSound;

constexpr uint32_t kMaxPlayingSounds = 32;
// Added to every sound that is not exempt while a voice-over plays.
constexpr int32_t kVoiceOverAttenuation = -400;

class CSoundDevice {
public:
    using ShutdownCallback = void (*)();

    CSoundDevice() = default;
    virtual ~CSoundDevice() = default;
    CSoundDevice(const CSoundDevice&) = delete;
    CSoundDevice& operator=(const CSoundDevice&) = delete;

    virtual bool Open() = 0;
    // Runs the shutdown callbacks in order and forgets them.
    virtual void Close();
    virtual CSound* CreateSound() = 0;
    virtual bool SetStereo(bool stereo) = 0;

    void AddShutdownCallback(ShutdownCallback callback) { m_ShutdownCallbacks.Add(callback); }
    void NextFrame() { ++m_FrameCounter; }
    uint32_t GetFrameCounter() const { return m_FrameCounter; }

    void SetEffectsFactor(float factor) { m_EffectsFactor = factor; }
    float GetEffectsFactor() const { return m_EffectsFactor; }
    void SetMasterLevel(int32_t level) { m_MasterLevel = level; }
    int32_t GetMasterLevel() const { return m_MasterLevel; }
    bool IsStereo() const { return m_Stereo; }
    int32_t GetAttenuation() const { return m_Attenuation; }

    // The level sent to a sound's buffer for its own volume; an exempt
    // sound passes 0 as the attenuation.
    int32_t ComputeLevel(int32_t ownVolume, int32_t attenuation) const;

    bool SetAttenuated(bool attenuated);
    void ApplyGroupVolume(int32_t attenuation);
    bool StopAllSounds();

    // --- the playing list --------------------------------------------------------
    void AddPlaying(CSound* sound);
    // False when the sound is not listed. Unlinking an exempt sound ends the
    // attenuation.
    bool RemovePlaying(CSound* sound);
    bool IsListed(const CSound* sound) const;
    // Listed sounds that still play; stopped ones are unlinked on the way.
    uint32_t CountPlaying();
    // The playing sound with the lowest own volume below 0, first listed on
    // a tie; null when all play at 0 or above.
    CSound* FindQuietestPlaying();
    CSound* GetFirstPlaying() const { return m_pPlaying; }

protected:
    uint32_t m_FrameCounter = 1;
    CSound* m_pPlaying = nullptr;
    float m_EffectsFactor = 1.0f;
    int32_t m_MasterLevel = 0;
    bool m_Stereo = true;
    int32_t m_Attenuation = 0;
    CList<ShutdownCallback> m_ShutdownCallbacks;
};

// The process-wide device (a CSoundDeviceDS), built on first use.
CSoundDevice& GetSoundDevice();
