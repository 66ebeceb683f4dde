// A sound on a secondary buffer of the output layer.
#pragma once

#include "platform/audio/AudioDevice.h"
#include "sound/Sound.h"

class CSoundDS : public CSound {
public:
    CSoundDS() = default;
    ~CSoundDS() override;

    bool LoadFromFile(const char* name, uint32_t readerFlags) override;
    bool SetBufferVolume(int32_t level) override;
    bool SetFrequency(uint32_t hz) override;
    bool SetPan(int32_t pan) override;
    bool Play(uint32_t flags) override;
    bool Stop() override;
    bool IsPlaying() override;
    bool Duplicate(CSound* source) override;
    bool Release() override;
    bool Reset() override;

    // Borrowed: null before a load, and invalid once Release or a new load drops the buffer.
    platform::audio::SoundBuffer* GetBuffer() const { return m_pBuffer; }
    const platform::audio::WaveFormat& GetFormat() const { return m_Format; }

private:
    void ReleaseBuffer();

    // Its format pointer refers to m_Format below, so a description copied from another sound must
    // be pointed back here.
    platform::audio::BufferDescription m_Description;
    // Owned; ReleaseBuffer gives it up.
    platform::audio::SoundBuffer* m_pBuffer = nullptr;
    platform::audio::WaveFormat m_Format;
};
