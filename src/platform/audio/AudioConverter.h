// Converts compressed WAVE data to 16-bit PCM, in the steps the WAVE reader
// takes: suggest a target format, open a stream, ask how much source makes
// a given amount of output, convert piece by piece, close (destroy). The
// codings: IMA ADPCM, Microsoft ADPCM, A-law, mu-law and IEEE float.
//
// Only the 18-byte format record is known here (the reader keeps no extra
// bytes), so ADPCM block sizes come from the block align and MS ADPCM uses
// its seven standard predictor pairs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/WaveFormat.h"

namespace platform::audio {

// Conversion flags.
enum : uint32_t {
    kConvertBlockAlign = 0x04,  // whole source blocks only
    kConvertStart = 0x10,       // the first piece of the stream
    kConvertEnd = 0x20,         // the last piece: a partial block converts too
};

// Completes target as PCM with the source's channels and rate, 16 bits.
// A target whose tag is set to anything but PCM, or a source this converter
// cannot read, answers false.
bool SuggestPcmFormat(const WaveFormat& source, WaveFormat& target);

class AudioConverter {
public:
    // Null when the source cannot be read or the target is not what
    // SuggestPcmFormat gives.
    static std::unique_ptr<AudioConverter> Open(const WaveFormat& source, const WaveFormat& target);

    // Source bytes, in whole blocks, whose output fits in targetBytes.
    bool SourceBytesFor(uint32_t targetBytes, uint32_t* sourceBytes) const;
    // Output bytes a source amount gives at most.
    uint32_t TargetBytesFor(uint32_t sourceBytes) const;

    // Converts whole blocks while both sides have room; with kConvertEnd the
    // blocks that remain, whole or cut short, convert too and the output is
    // truncated at targetBytes. Answers the bytes used on each side.
    bool Convert(const uint8_t* source, uint32_t sourceBytes, uint8_t* target, uint32_t targetBytes,
                 uint32_t flags, uint32_t* sourceUsed, uint32_t* targetUsed);

    uint32_t GetSourceBlockBytes() const { return m_SourceBlock; }
    uint32_t GetTargetBlockBytes() const { return m_TargetBlock; }

private:
    AudioConverter(const WaveFormat& source, uint32_t framesPerBlock);
    // Decodes one block (maybe short) into frames; answers the frames.
    uint32_t DecodeBlock(const uint8_t* block, uint32_t bytes, int16_t* out);
    // Decodes frames whole frames of a one-frame coding straight into the
    // target as 16-bit little-endian samples.
    void DecodeFrames(const uint8_t* source, uint32_t frames, uint8_t* target) const;

    WaveFormat m_Source;
    uint32_t m_FramesPerBlock;
    uint32_t m_SourceBlock;
    uint32_t m_TargetBlock;
    std::vector<int16_t> m_Staging;
};

}  // namespace platform::audio
