// Ogg Vorbis through libvorbisenc, the same on every run: a fixed stream
// serial number, no comments but the library's vendor string, and the
// samples fed in fixed-size blocks.
#pragma once

#include <cstdint>
#include <vector>

struct SVorbisSettings {
    uint32_t m_Channels = 1;
    uint32_t m_SampleRate = 22050;
    // libvorbisenc's quality, -0.1 to 1.0 (0.3 is "q3").
    float m_Quality = 0.3f;
    // Different for each stream of a build, so two files never share one.
    int m_Serial = 1;
};

// samples: interleaved, full scale 1.0 (values beyond are clamped by the
// encoder's own rounding). Ends the build when the library refuses the
// settings.
std::vector<uint8_t> EncodeVorbis(const std::vector<float>& samples, const SVorbisSettings& settings);

// A stable serial number made from a file's path, so adding a file leaves
// the others' bytes alone.
int VorbisSerialFor(const char* path);
