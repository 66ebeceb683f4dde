// A short 16-bit mono WAVE file in memory: the sound the fuzz targets' data
// sets give every sound and audio event they play.
#pragma once

#include <cstdint>
#include <string>

inline std::string ToneWave()
{
    std::string body;
    for (int i = 0; i < 400; ++i) {
        const int16_t v = int16_t((i % 20) * 1000 - 10000);
        body += char(v & 0xFF);
        body += char((v >> 8) & 0xFF);
    }
    auto u32 = [](uint32_t v) { return std::string { char(v), char(v >> 8), char(v >> 16), char(v >> 24) }; };
    auto u16 = [](uint16_t v) { return std::string { char(v), char(v >> 8) }; };
    const std::string fmt = u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16);
    const std::string chunks = "fmt " + u32(uint32_t(fmt.size())) + fmt + "data" + u32(uint32_t(body.size())) + body;
    return "RIFF" + u32(uint32_t(chunks.size() + 4)) + "WAVE" + chunks;
}
