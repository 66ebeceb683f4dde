// One sound buffer of the output layer: the primary buffer (the output
// itself: its format and whether it runs) or a secondary buffer of PCM
// samples that the mixer plays with its own position, volume, pan and
// frequency. Duplicates share the sample bytes and keep everything else to
// themselves; the bytes live as long as any buffer that shares them.
//
// Every operation answers false when it is refused, as the sound code
// expects of its output layer. All state the mixer reads is guarded by the
// mixer's mutex; Lock hands out direct pointers into the samples, and the
// cursor guarantee (bytes outside [play, write) are not being read) is what
// makes writing through them safe while the buffer plays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/WaveFormat.h"

namespace platform::audio {

class Mixer;

// Buffer description flags.
enum : uint32_t {
    kBufferPrimary = 0x01,
    kBufferLocSoftware = 0x08,
    kBufferControlFrequency = 0x20,
    kBufferControlPan = 0x40,
    kBufferControlVolume = 0x80,
};

// Play flags, status bits and lock flags.
enum : uint32_t { kPlayLooping = 0x1 };
enum : uint32_t { kStatusPlaying = 0x1, kStatusLooping = 0x4 };
enum : uint32_t { kLockEntireBuffer = 0x2 };

constexpr int32_t kVolumeMin = -10000;
constexpr int32_t kVolumeMax = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;

// Secondary buffers hold at least one 16-bit stereo frame and at most 256 MB.
constexpr uint32_t kMinBufferBytes = 4;
constexpr uint32_t kMaxBufferBytes = 256u << 20;

class SoundBuffer {
public:
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    // Leaves the mixer and frees the buffer; the pointer is dead afterwards.
    void Release();

    bool IsPrimary() const { return m_Primary; }
    uint32_t GetFlags() const { return m_Flags; }
    uint32_t GetSize() const;

    // The primary buffer's format is the output's; SetFormat re-opens the
    // output (secondary buffers refuse it).
    bool GetFormat(WaveFormat& out);
    bool SetFormat(const WaveFormat& format);

    // One or two regions of the samples from offset (two when the range
    // wraps past the end). kLockEntireBuffer ignores offset and bytes.
    bool Lock(uint32_t offset, uint32_t bytes, uint8_t** first, uint32_t* firstBytes, uint8_t** second,
              uint32_t* secondBytes, uint32_t flags);
    // Commits a Lock: the pointers must be the ones Lock gave.
    bool Unlock(uint8_t* first, uint32_t firstBytes, uint8_t* second, uint32_t secondBytes);

    // Plays from the current position; kPlayLooping wraps at the end, else
    // the buffer stops by itself there. On the primary buffer: starts output.
    bool Play(uint32_t flags);
    bool Stop();
    bool SetCurrentPosition(uint32_t position);
    // Play cursor: the next byte the mixer reads. Write cursor: past the
    // bytes the mixer may already be reading.
    bool GetCurrentPosition(uint32_t* play, uint32_t* write);
    bool GetStatus(uint32_t* status);

    // Hundredths of a decibel, kVolumeMin..kVolumeMax; kVolumeMin is silence.
    bool SetVolume(int32_t volume);
    bool GetVolume(int32_t* volume);
    // kPanLeft..kPanRight: the far side is attenuated; the ends silence it.
    bool SetPan(int32_t pan);
    bool GetPan(int32_t* pan);
    // kMinFrequency..kMaxFrequency Hz.
    bool SetFrequency(uint32_t hz);
    bool GetFrequency(uint32_t* hz);

    // Identity of the shared sample bytes (tests compare duplicates).
    const void* GetSampleDataIdentity() const { return m_Samples.get(); }

private:
    friend class Mixer;
    friend class AudioDevice;

    SoundBuffer(std::shared_ptr<Mixer> mixer, bool primary, uint32_t flags);

    // Called by the mixer with its mutex held. Adds this buffer's next
    // frames to the accumulator (outChannels int32 per frame); false when
    // it added nothing (not playing).
    bool MixInto(int32_t* accumulator, uint32_t frames, uint16_t outChannels, uint32_t outRate);
    void UpdateGains();

    std::shared_ptr<Mixer> m_Mixer;
    std::shared_ptr<std::vector<uint8_t>> m_Samples;
    WaveFormat m_Format;
    bool m_Primary;
    uint32_t m_Flags;

    // Mixer state (guarded by the mixer's mutex).
    bool m_Playing = false;
    bool m_Looping = false;
    uint32_t m_Frame = 0;     // next frame the mixer reads
    uint32_t m_Fraction = 0;  // position between it and the next, 0.32
    int32_t m_Volume = 0;
    int32_t m_Pan = 0;
    uint32_t m_Frequency = 0;
    int32_t m_GainLeft = 65536;   // 16.16
    int32_t m_GainRight = 65536;  // 16.16
};

}  // namespace platform::audio
