#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/AudioCodecs.h"
#include "platform/audio/AudioConverter.h"

using namespace platform::audio;

namespace {

struct OneFrameCoding {
    const char* what;
    uint16_t tag;
    uint16_t channels;
    uint16_t bits;
};

// The coding's samples decoded one at a time, as 16-bit little-endian
// bytes: whole frames only.
std::vector<uint8_t> DecodedByHand(const OneFrameCoding& coding, const std::vector<uint8_t>& source)
{
    const uint32_t sampleBytes = coding.bits / 8;
    const uint32_t frameBytes = sampleBytes * coding.channels;
    std::vector<uint8_t> out;
    for (size_t frame = 0; frame + frameBytes <= source.size(); frame += frameBytes) {
        for (uint32_t c = 0; c < coding.channels; ++c) {
            const uint8_t* p = source.data() + frame + c * sampleBytes;
            int16_t sample;
            if (coding.tag == kWaveFormatALaw) {
                sample = DecodeALaw(p[0]);
            } else if (coding.tag == kWaveFormatMuLaw) {
                sample = DecodeMuLaw(p[0]);
            } else if (coding.bits == 32) {
                float value;
                std::memcpy(&value, p, 4);
                sample = FloatToSample(value);
            } else {
                double value;
                std::memcpy(&value, p, 8);
                sample = FloatToSample(value);
            }
            out.push_back(uint8_t(uint16_t(sample)));
            out.push_back(uint8_t(uint16_t(sample) >> 8));
        }
    }
    return out;
}

}  // namespace

// One-frame codings convert whole frames in runs; the output must be what
// decoding frame by frame gives, however the room is cut, and a frame the
// source cuts short gives nothing.
TEST(AudioConverter, OneFrameCodingsMatchFrameByFrameDecodingInAnyPieces)
{
    const OneFrameCoding codings[] = {
        { "A-law stereo", kWaveFormatALaw, 2, 8 },
        { "mu-law mono", kWaveFormatMuLaw, 1, 8 },
        { "float stereo", kWaveFormatIeeeFloat, 2, 32 },
        { "double mono", kWaveFormatIeeeFloat, 1, 64 },
    };
    // Many byte values for the 8-bit codings; the float codings get a sine.
    std::vector<uint8_t> source(1003);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i * 37 + (i >> 8));
    for (const OneFrameCoding& coding : codings) {
        SCOPED_TRACE(coding.what);
        std::vector<uint8_t> bytes = source;
        if (coding.tag == kWaveFormatIeeeFloat) {
            // Real samples (and a few past full scale) rather than bit noise.
            for (size_t i = 0; i + coding.bits / 8 <= bytes.size(); i += coding.bits / 8) {
                const double value = std::sin(double(i) * 0.01) * 1.2;
                if (coding.bits == 32) {
                    const float single = float(value);
                    std::memcpy(bytes.data() + i, &single, 4);
                } else {
                    std::memcpy(bytes.data() + i, &value, 8);
                }
            }
        }
        WaveFormat format;
        format.formatTag = coding.tag;
        format.channels = coding.channels;
        format.samplesPerSec = 22050;
        format.bitsPerSample = coding.bits;
        format.blockAlign = uint16_t(coding.channels * coding.bits / 8);
        WaveFormat target;
        ASSERT_TRUE(SuggestPcmFormat(format, target));
        const std::vector<uint8_t> expected = DecodedByHand(coding, bytes);

        // All at once, then in pieces of room that are not whole frames.
        for (uint32_t room : { uint32_t(expected.size()), 7u, 5u }) {
            SCOPED_TRACE(room);
            std::unique_ptr<AudioConverter> converter = AudioConverter::Open(format, target);
            ASSERT_TRUE(converter);
            std::vector<uint8_t> out;
            uint32_t offset = 0;
            for (;;) {
                std::vector<uint8_t> piece(room);
                uint32_t used = 0;
                uint32_t produced = 0;
                ASSERT_TRUE(converter->Convert(bytes.data() + offset, uint32_t(bytes.size()) - offset, piece.data(),
                                               room, 0, &used, &produced));
                if (used == 0)
                    break;
                out.insert(out.end(), piece.begin(), piece.begin() + produced);
                offset += used;
            }
            // The frame the source cuts short is taken at the end, and gives nothing.
            std::vector<uint8_t> rest(64);
            uint32_t used = 0;
            uint32_t produced = 0;
            ASSERT_TRUE(converter->Convert(bytes.data() + offset, uint32_t(bytes.size()) - offset, rest.data(),
                                           uint32_t(rest.size()), kConvertEnd, &used, &produced));
            EXPECT_EQ(offset + used, bytes.size());
            EXPECT_EQ(produced, 0u);
            EXPECT_EQ(out, expected);
        }
    }
}
