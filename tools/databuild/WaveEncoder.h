// The RIFF/WAVE form of a sound: PCM (format tag 1), 16-bit signed samples,
// one channel, the sound list's rate. Chunk sizes come out even: an odd
// count of bytes cannot occur with 2-byte samples.
#pragma once

#include <cstdint>
#include <vector>

constexpr uint32_t kWaveSampleRate = 22050;

std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, uint32_t sampleRate = kWaveSampleRate);
