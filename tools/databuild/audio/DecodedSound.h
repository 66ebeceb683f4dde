// A whole sound file decoded by the engine's own readers (WAVE, Ogg Vorbis,
// raw), as the sound list and the voice-over queue would decode it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/WaveFormat.h"

enum class ESoundCoding : uint8_t { Wave, ConvertedWave, Vorbis, Raw };

struct SDecodedSound {
    // How the file is stored: PCM WAVE, another WAVE coding the reader
    // converts, Ogg Vorbis or headerless samples.
    ESoundCoding m_Coding = ESoundCoding::Raw;
    // The format the reader delivers (PCM, 16 bits).
    platform::audio::WaveFormat m_Format;
    // Interleaved 16-bit samples.
    std::vector<int16_t> m_Samples;

    uint32_t GetChannels() const { return m_Format.channels; }
    double GetSeconds() const;
};

// False, with the reason in error, when no reader takes the file, it
// delivers something other than 16-bit PCM of one or two channels, or its
// data ends early.
bool DecodeSoundFile(const std::string& path, SDecodedSound& out, std::string& error);
