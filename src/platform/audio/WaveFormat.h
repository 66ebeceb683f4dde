// The wave format record every sound buffer and reader describes its samples
// with: the 18-byte Windows layout (tag, channels, rate, average bytes per
// second, block align, bits per sample, extra size), held as plain fields.
// Files store it little-endian; ParseWaveFormat reads it byte by byte.
#pragma once

#include <cstdint>

namespace platform::audio {

enum : uint16_t {
    kWaveFormatPcm = 1,
    kWaveFormatMsAdpcm = 2,
    kWaveFormatIeeeFloat = 3,
    kWaveFormatALaw = 6,
    kWaveFormatMuLaw = 7,
    kWaveFormatImaAdpcm = 0x11,
};

struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

constexpr uint32_t kWaveFormatBytes = 18;

// Reads the record from its 18 file bytes.
WaveFormat ParseWaveFormat(const uint8_t* bytes);

// Rates the output layer plays a buffer at, in Hz.
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 100000;

// PCM that a sound buffer can hold: 8 or 16 bits, 1 or 2 channels, a rate
// the mixer can resample, and a block align and byte rate that agree with
// them. Everything the mixer divides by is checked here.
bool IsPlayablePcm(const WaveFormat& format);

}  // namespace platform::audio
