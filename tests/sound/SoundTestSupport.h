// Helpers of the sound tests: WAVE files built in memory, fixtures from
// tests/data/sound, names that open memory copies, and the measurements the
// output checks use (frequency by zero crossings, RMS).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/files/MemFileBuf.h"
#include "foundation/text/String.h"

namespace soundtest {

inline void Put16(std::string& s, uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}

inline void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

inline std::string Chunk(const char* id, const std::string& body)
{
    std::string s(id, 4);
    Put32(s, uint32_t(body.size()));
    return s + body;
}

inline std::string FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t align = 0)
{
    if (align == 0)
        align = uint16_t(channels * bits / 8);
    std::string s;
    Put16(s, tag);
    Put16(s, channels);
    Put32(s, rate);
    Put32(s, rate * align);
    Put16(s, align);
    Put16(s, bits);
    return s;
}

inline std::string Riff(const std::string& chunks)
{
    std::string s = "RIFF";
    Put32(s, uint32_t(chunks.size() + 4));
    return s + "WAVE" + chunks;
}

inline std::string Samples16(const std::vector<int16_t>& samples)
{
    std::string s;
    for (int16_t v : samples)
        Put16(s, uint16_t(v));
    return s;
}

inline std::string PcmWave(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples)
{
    return Riff(Chunk("fmt ", FmtBody(1, channels, rate, 16)) + Chunk("data", Samples16(samples)));
}

// Whole cycles of a sine, so a looping buffer has no seam.
inline std::vector<int16_t> Sine(double hz, uint32_t rate, uint32_t frames, double amplitude)
{
    std::vector<int16_t> out(frames);
    for (uint32_t i = 0; i < frames; ++i)
        out[i] = int16_t(std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * i / rate)));
    return out;
}

inline std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(DROVA_TEST_DATA_DIR) + "/sound/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A "~CFileBuf" name over a memory copy of bytes; opening it hands the copy
// to the file, which frees it.
inline std::string MemoryName(const std::string& bytes, const char* fileName)
{
    auto* data = static_cast<uint8_t*>(std::malloc(bytes.size() ? bytes.size() : 1));
    if (!bytes.empty())
        std::memcpy(data, bytes.data(), bytes.size());
    auto* buffer = new CMemFileBuf(data, uint32_t(bytes.size()), true);
    CJString name;
    MakeFileBufName(name, buffer, fileName);
    return name.GetCString();
}

inline std::vector<int16_t> ToSamples(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> out(bytes.size() / 2);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return out;
}

// Rising zero crossings per second of one channel of interleaved samples.
inline double ZeroCrossingHz(const std::vector<int16_t>& samples, int channels, int channel, uint32_t rate)
{
    size_t frames = samples.size() / channels;
    int crossings = 0;
    for (size_t i = 1; i < frames; ++i)
        if (samples[(i - 1) * channels + channel] < 0 && samples[i * channels + channel] >= 0)
            ++crossings;
    return crossings * double(rate) / double(frames);
}

inline double Rms(const std::vector<int16_t>& samples, int channels, int channel)
{
    double sum = 0;
    size_t frames = samples.size() / channels;
    for (size_t i = 0; i < frames; ++i) {
        double v = samples[i * channels + channel];
        sum += v * v;
    }
    return frames ? std::sqrt(sum / frames) : 0.0;
}

}  // namespace soundtest
