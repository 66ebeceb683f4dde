/*
 * Builds a whole sound file in memory: a fixed 44-byte header, then the samples, with the numbers
 * stored little-endian.
 */
#include "WaveEncoder.h"

#include <cstring>

#include "foundation/memory/LittleEndian.h"

namespace {
constexpr uint32_t kHeaderSize = 44;
constexpr uint16_t kPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 16;
}

std::vector<uint8_t> EncodeWave(const std::vector<int16_t>& samples, uint32_t sampleRate)
{
    const uint32_t dataSize = uint32_t(samples.size() * sizeof(int16_t));
    const uint16_t blockAlign = kChannels * kBitsPerSample / 8;
    std::vector<uint8_t> out(kHeaderSize + dataSize);
    uint8_t* p = out.data();
    std::memcpy(p, "RIFF", 4);
    // Counts everything after this field, so not the first 8 bytes: 100 samples are 200 data
    // bytes, giving 236 here and a file of 244.
    StoreLittleU32(p + 4, kHeaderSize - 8 + dataSize);
    std::memcpy(p + 8, "WAVE", 4);
    std::memcpy(p + 12, "fmt ", 4);
    StoreLittleU32(p + 16, 16);
    StoreLittleU16(p + 20, kPcm);
    StoreLittleU16(p + 22, kChannels);
    StoreLittleU32(p + 24, sampleRate);
    // Bytes per second: at the default rate, 22050 * 2 = 44100.
    StoreLittleU32(p + 28, sampleRate * blockAlign);
    StoreLittleU16(p + 32, blockAlign);
    StoreLittleU16(p + 34, kBitsPerSample);
    std::memcpy(p + 36, "data", 4);
    StoreLittleU32(p + 40, dataSize);
    for (size_t i = 0; i < samples.size(); ++i)
        StoreLittle(p + kHeaderSize + i * 2, samples[i]);
    return out;
}
