/*
 * Turns coded sound into 16-bit samples. The two ADPCM decoders take their starting state for each
 * channel from the block's header and then advance it with every 4-bit code, so a block decodes
 * without any other block. The functions for samples per block tell how many frames a whole block
 * yields, which a caller needs to size its output. The A-law, mu-law and float functions convert
 * one value at a time and keep no state.
 */
#include "platform/audio/AudioCodecs.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {

namespace {

constexpr int16_t kImaStep[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
// Magnitudes 0 to 3 make the step smaller for the next sample, 4 to 7 make it larger.
constexpr int8_t kImaIndexStep[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

// Factors in 256ths, looked up by the unsigned code: 230 shrinks the step to about 0.9 of its
// size, 768 triples it. Codes 8 to 15 stand for -8 to -1, hence the largest factor in the middle.
constexpr int32_t kMsAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                       768, 614, 512, 409, 307, 230, 230, 230};
// The seven predictor pairs every MS ADPCM file uses.
constexpr int32_t kMsCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                           {240, 0}, {460, -208}, {392, -232}};

// Reads a little-endian signed value at any alignment: FF FF gives -1.
int16_t Load16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

int16_t Clamp16(int32_t value) { return static_cast<int16_t>(value < -32768 ? -32768 : value > 32767 ? 32767 : value); }

// For each step index and the three magnitude bits of a nibble: the
// difference the nibble adds (the step's fractions summed as the coding
// defines, truncation and all) and the step index after it. Tables rather
// than tests: this runs for every sample of a compressed sound.
struct ImaTables {
    int32_t diff[89][8];
    uint8_t nextIndex[89][8];
};

// Filled at compile time. For index 0 the step is 7, so bits 7 add 0 + 1 + 3 + 7 = 11 and move the
// index to 8.
constexpr ImaTables MakeImaTables()
{
    ImaTables tables {};
    for (int32_t index = 0; index < 89; ++index) {
        const int32_t step = kImaStep[index];
        for (uint32_t bits = 0; bits < 8; ++bits) {
            int32_t diff = step >> 3;
            if (bits & 1)
                diff += step >> 2;
            if (bits & 2)
                diff += step >> 1;
            if (bits & 4)
                diff += step;
            tables.diff[index][bits] = diff;
            const int32_t stepped = index + kImaIndexStep[bits];
            // Kept within 0 to 88, so that a stored index can be used for the next lookup without
            // a check.
            tables.nextIndex[index][bits] = static_cast<uint8_t>(stepped < 0 ? 0 : stepped > 88 ? 88 : stepped);
        }
    }
    return tables;
}

constexpr ImaTables kIma = MakeImaTables();

// Running state of one channel. The index must start within 0 to 88, as Next does not test it.
struct ImaChannel {
    int32_t predictor;
    int32_t index;

    // Bit 3 of the nibble is the sign and the low three bits are the magnitude. The result is also
    // the base for the next sample.
    int16_t Next(uint32_t nibble)
    {
        const uint32_t bits = nibble & 7;
        const int32_t diff = kIma.diff[index][bits];
        // Clamped in place rather than through std::clamp.
        const int32_t next = nibble & 8 ? predictor - diff : predictor + diff;
        predictor = next < -32768 ? -32768 : next > 32767 ? 32767 : next;
        index = kIma.nextIndex[index][bits];
        return static_cast<int16_t>(predictor);
    }
};

}  // namespace

uint32_t ImaAdpcmSamplesPerBlock(uint32_t blockAlign, uint32_t channels)
{
    if (channels == 0 || blockAlign <= 4 * channels)
        return 0;
    // The header holds one sample per channel and each byte after it two. A mono block of 256
    // bytes gives 252 * 2 + 1 = 505.
    return (blockAlign - 4 * channels) * 2 / channels + 1;
}

uint32_t MsAdpcmSamplesPerBlock(uint32_t blockAlign, uint32_t channels)
{
    if (channels == 0 || blockAlign < 7 * channels)
        return 0;
    // The header holds two samples per channel here, so a header alone is already a valid block. A
    // mono block of 256 bytes gives 249 * 2 + 2 = 500.
    return (blockAlign - 7 * channels) * 2 / channels + 2;
}

// The output must have room for maxFrames * channels samples. Input too short for the header gives
// 0 frames.
uint32_t DecodeImaAdpcmBlock(const uint8_t* block, uint32_t bytes, uint32_t channels, int16_t* out,
                             uint32_t maxFrames)
{
    if (channels == 0 || channels > 2 || bytes < 4 * channels || maxFrames == 0)
        return 0;
    ImaChannel state[2];
    for (uint32_t c = 0; c < channels; ++c) {
        state[c].predictor = Load16(block + 4 * c);
        // The byte can hold up to 255, which would read past the step table.
        state[c].index = std::min<int32_t>(block[4 * c + 2], 88);
        // The header's predictor is itself the first frame.
        out[c] = static_cast<int16_t>(state[c].predictor);
    }
    uint32_t frames = 1;
    // After the headers: per channel in turn, 4 bytes holding 8 samples,
    // low nibble first.
    const uint8_t* data = block + 4 * channels;
    uint32_t left = bytes - 4 * channels;
    const uint32_t group = 4 * channels;
    // A group cut off at the end of a short block is dropped, since its last channel would lack
    // samples.
    while (left >= group && frames < maxFrames) {
        const uint32_t count = std::min<uint32_t>(8, maxFrames - frames);
        for (uint32_t c = 0; c < channels; ++c) {
            const uint8_t* p = data + 4 * c;
            ImaChannel channel = state[c];
            // Each channel fills every channels-th sample. In stereo the second channel's first
            // group starts at out[3], then goes to out[5].
            int16_t* sample = out + size_t(frames) * channels + c;
            // The eight nibbles in order, low first, from one word.
            uint32_t nibbles = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
            for (uint32_t i = 0; i < count; ++i, sample += channels, nibbles >>= 4)
                *sample = channel.Next(nibbles & 0xF);
            state[c] = channel;
        }
        frames += count;
        data += group;
        left -= group;
    }
    return frames;
}

uint32_t DecodeMsAdpcmBlock(const uint8_t* block, uint32_t bytes, uint32_t channels, int16_t* out,
                            uint32_t maxFrames)
{
    if (channels == 0 || channels > 2 || bytes < 7 * channels || maxFrames == 0)
        return 0;
    // The header stores each field for all channels before the next field. In stereo the predictor
    // indexes are bytes 0 and 1, the steps 2 to 5, the newer samples 6 to 9, the older ones 10 to
    // 13, and codes start at 14.
    int32_t coef1[2], coef2[2], delta[2], sample1[2], sample2[2];
    for (uint32_t c = 0; c < channels; ++c) {
        // A predictor index past the table is damage; the first pair decodes
        // it without reading outside the table.
        const uint32_t predictor = block[c] < 7 ? block[c] : 0;
        coef1[c] = kMsCoefficients[predictor][0];
        coef2[c] = kMsCoefficients[predictor][1];
        delta[c] = Load16(block + channels + 2 * c);
        sample1[c] = Load16(block + 3 * channels + 2 * c);
        sample2[c] = Load16(block + 5 * channels + 2 * c);
    }
    // The header's two samples come out oldest first.
    uint32_t frames = 0;
    for (uint32_t c = 0; c < channels; ++c)
        out[c] = static_cast<int16_t>(sample2[c]);
    frames = 1;
    if (frames < maxFrames) {
        for (uint32_t c = 0; c < channels; ++c)
            out[channels + c] = static_cast<int16_t>(sample1[c]);
        frames = 2;
    }
    // Then nibbles high first, alternating channels in stereo.
    const uint8_t* data = block + 7 * channels;
    const uint32_t nibbles = (bytes - 7 * channels) * 2;
    uint32_t channel = 0;
    for (uint32_t n = 0; n < nibbles && frames < maxFrames; ++n) {
        const uint32_t byte = data[n / 2];
        int32_t code = (n & 1) ? byte & 0xF : byte >> 4;
        const int32_t step = delta[channel];
        // Damaged data could grow the step without end; real streams stay far
        // below this cap.
        int32_t next = std::clamp<int32_t>((kMsAdaptation[code] * step) >> 8, 16, 1 << 21);
        delta[channel] = next;
        // The code becomes signed after the table lookup, which needs 0 to 15: 15 turns into -1.
        if (code & 8)
            code -= 16;
        // Extrapolates from the last two samples with weights in 256ths. With the pair 512, -256
        // and samples 100 after 90 it predicts (51200 - 23040) >> 8 = 110. The correction below
        // uses the step from before this code's adaptation.
        const int32_t predicted = (sample1[channel] * coef1[channel] + sample2[channel] * coef2[channel]) >> 8;
        const int16_t sample = Clamp16(predicted + code * step);
        sample2[channel] = sample1[channel];
        sample1[channel] = sample;
        out[frames * channels + channel] = sample;
        // A frame counts once all its channels are written, so half a stereo frame at the end of a
        // cut block is not reported.
        if (++channel == channels) {
            channel = 0;
            ++frames;
        }
    }
    return frames;
}

int16_t DecodeALaw(uint8_t value)
{
    // The coding stores every other bit inverted. 0xD5 becomes 0x80 and decodes to 8, while 0xAA
    // becomes 0xFF and decodes to (240 + 264) << 6 = 32256.
    value ^= 0x55;
    int32_t t = (value & 0x0F) << 4;
    const int32_t segment = (value & 0x70) >> 4;
    if (segment == 0)
        t += 8;
    else
        t = (t + 0x108) << (segment - 1);
    // A set top bit means positive here, the reverse of mu-law below.
    return static_cast<int16_t>(value & 0x80 ? t : -t);
}

int16_t DecodeMuLaw(uint8_t value)
{
    // All bits are stored inverted. 0xFF becomes 0, leaving just the bias 0x84, which is taken off
    // again to give 0. The byte 0 decodes to 132 - (252 << 7) = -32124.
    value = static_cast<uint8_t>(~value);
    int32_t t = ((value & 0x0F) << 3) + 0x84;
    t <<= (value & 0x70) >> 4;
    return static_cast<int16_t>(value & 0x80 ? 0x84 - t : t - 0x84);
}

int16_t FloatToSample(double value)
{
    // Tested first, because clamping lets NaN through and rounding it has no defined result.
    if (std::isnan(value))
        return 0;
    // The inner clamp keeps infinities and huge values within what lround can return. The outer
    // one is needed for 1.0, which scales to 32768 and becomes 32767.
    return static_cast<int16_t>(std::clamp(std::lround(std::clamp(value, -2.0, 2.0) * 32768.0), -32768L, 32767L));
}

}  // namespace platform::audio
