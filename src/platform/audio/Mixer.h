// The software mixer behind every sound buffer of one device: it keeps the
// buffers in creation order (so output is the same run after run), and the
// backend pulls mixed 16-bit frames from it. One mutex guards everything the
// pull reads; the buffers take it for each change.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/audio/WaveFormat.h"

namespace platform::audio {

class AudioBackend;
class SoundBuffer;

class Mixer {
public:
    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Fills frames x channels interleaved samples with the mix of every
    // playing buffer, advancing them. Called by the backend.
    void Mix(int16_t* out, uint32_t frames, uint16_t channels, uint32_t rate);

    // --- output, through the primary buffer -------------------------------------
    WaveFormat GetOutputFormat();
    bool SetOutputFormat(const WaveFormat& format);
    void StartOutput();
    uint32_t GetPeriodFrames();
    // The device plugs its backend in and takes it out before deleting it.
    void AttachBackend(AudioBackend* backend);
    // A rate the output refuses (tests of the fallback format); 0 for none.
    void SetRefusedRate(uint32_t rate);

    std::mutex& GetMutex() { return m_Mutex; }

private:
    friend class SoundBuffer;
    friend class AudioDevice;
    // Both with the mutex held.
    void Add(SoundBuffer* buffer);
    void Remove(SoundBuffer* buffer);

    std::mutex m_Mutex;
    std::vector<SoundBuffer*> m_Buffers;
    std::vector<int32_t> m_Accumulator;

    // Output side, under its own mutex so a re-open never holds m_Mutex.
    std::mutex m_OutputMutex;
    AudioBackend* m_pBackend = nullptr;
    WaveFormat m_Output;
    uint32_t m_RefusedRate = 0;
};

}  // namespace platform::audio
