// Decoders of the WAVE codings the converter accepts, each turning one
// block of coded bytes into interleaved 16-bit samples. Blocks may be cut
// short (the last block of a file); a decoder then delivers the samples its
// bytes hold.
#pragma once

#include <cstdint>

namespace platform::audio {

// Samples per channel in a whole block of the ADPCM codings.
uint32_t ImaAdpcmSamplesPerBlock(uint32_t blockAlign, uint32_t channels);
uint32_t MsAdpcmSamplesPerBlock(uint32_t blockAlign, uint32_t channels);

// Each answers the frames written (at most maxFrames).
uint32_t DecodeImaAdpcmBlock(const uint8_t* block, uint32_t bytes, uint32_t channels, int16_t* out,
                             uint32_t maxFrames);
uint32_t DecodeMsAdpcmBlock(const uint8_t* block, uint32_t bytes, uint32_t channels, int16_t* out,
                            uint32_t maxFrames);

int16_t DecodeALaw(uint8_t value);
int16_t DecodeMuLaw(uint8_t value);
// Full scale is +-1.0; beyond it clips, NaN is silence.
int16_t FloatToSample(double value);

}  // namespace platform::audio
