/*
 * Converts WAVE data in ADPCM, A-law, mu-law or float coding to 16-bit PCM of the same rate and
 * channel count. Open checks both formats through FramesPerBlock and PcmFor, and the later size
 * calculations and decoding rely on those checks. Convert sends codings of one frame per block
 * through DecodeFrames straight into the target. ADPCM blocks, and leftovers of the other codings,
 * go through DecodeBlock into m_Staging and are copied from there. That buffer is shared by calls,
 * so one converter must not run two conversions at once.
 */
#include "platform/audio/AudioConverter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/audio/AudioCodecs.h"

namespace platform::audio {

namespace {

// Frames in one source block, or 0 when the source is not readable.
uint32_t FramesPerBlock(const WaveFormat& source)
{
    const uint32_t channels = source.channels;
    // The ADPCM decoders hold state for two channels at most.
    if (channels < 1 || channels > 2 || source.samplesPerSec == 0)
        return 0;
    const uint32_t align = source.blockAlign;
    switch (source.formatTag) {
    case kWaveFormatImaAdpcm:
        // The data after the header must be whole groups of 4 bytes per channel. In stereo 512
        // bytes pass, as 504 is a multiple of 8, while 510 bytes fail.
        if (source.bitsPerSample != 4 || align <= 4 * channels || (align - 4 * channels) % (4 * channels) != 0)
            return 0;
        return ImaAdpcmSamplesPerBlock(align, channels);
    case kWaveFormatMsAdpcm:
        if (source.bitsPerSample != 4 || align < 7 * channels)
            return 0;
        return MsAdpcmSamplesPerBlock(align, channels);
    case kWaveFormatALaw:
    case kWaveFormatMuLaw:
        return source.bitsPerSample == 8 && align == channels ? 1 : 0;
    case kWaveFormatIeeeFloat:
        if (source.bitsPerSample != 32 && source.bitsPerSample != 64)
            return 0;
        return align == channels * source.bitsPerSample / 8 ? 1 : 0;
    // Any other tag counts as unreadable, PCM included, so there is no PCM to PCM conversion.
    default:
        return 0;
    }
}

WaveFormat PcmFor(const WaveFormat& source)
{
    WaveFormat pcm;
    pcm.formatTag = kWaveFormatPcm;
    pcm.channels = source.channels;
    pcm.samplesPerSec = source.samplesPerSec;
    pcm.bitsPerSample = 16;
    pcm.blockAlign = static_cast<uint16_t>(source.channels * 2);
    // For stereo at 44100 Hz this is 4 * 44100 = 176400.
    pcm.avgBytesPerSec = pcm.blockAlign * source.samplesPerSec;
    return pcm;
}

// One sample out, little-endian whatever the host.
inline void StoreSample(uint8_t* target, int16_t sample)
{
    if constexpr (std::endian::native == std::endian::little) {
        // Copied bytewise because the target may have any alignment.
        std::memcpy(target, &sample, 2);
    } else {
        target[0] = static_cast<uint8_t>(static_cast<uint16_t>(sample));
        target[1] = static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8);
    }
}

// Every byte of an 8-bit logarithmic coding, decoded once.
using ByteTable = std::array<int16_t, 256>;

// Each decoder gets a table of its own, filled on first use. Initialization of a local static is
// thread-safe, and the table is not changed afterwards.
template <int16_t (*Decode)(uint8_t)> const ByteTable& TableOf()
{
    static const ByteTable s_Table = [] {
        ByteTable table;
        for (uint32_t i = 0; i < 256; ++i)
            table[i] = Decode(static_cast<uint8_t>(i));
        return table;
    }();
    return s_Table;
}

void DecodeBytes(const ByteTable& table, const uint8_t* source, uint32_t samples, uint8_t* target)
{
    for (uint32_t i = 0; i < samples; ++i)
        StoreSample(target + 2 * size_t{i}, table[source[i]]);
}

}  // namespace

// Here target is both a wish and the answer: a tag of 0 or PCM is accepted, and its other fields
// are replaced by values derived from the source. On failure it stays as it was.
bool SuggestPcmFormat(const WaveFormat& source, WaveFormat& target)
{
    if (target.formatTag != 0 && target.formatTag != kWaveFormatPcm)
        return false;
    if (FramesPerBlock(source) == 0)
        return false;
    target = PcmFor(source);
    return true;
}

std::unique_ptr<AudioConverter> AudioConverter::Open(const WaveFormat& source, const WaveFormat& target)
{
    const uint32_t frames = FramesPerBlock(source);
    if (frames == 0)
        return nullptr;
    const WaveFormat expected = PcmFor(source);
    // The average byte rate is not compared, so a target that differs in that field alone is
    // accepted.
    if (target.formatTag != kWaveFormatPcm || target.channels != expected.channels ||
        target.samplesPerSec != expected.samplesPerSec || target.bitsPerSample != 16 ||
        target.blockAlign != expected.blockAlign)
        return nullptr;
    return std::unique_ptr<AudioConverter>(new AudioConverter(source, frames));
}

// Expects a frame count that FramesPerBlock found to be above 0. Mono IMA ADPCM in blocks of 256
// bytes has 505 frames, hence target blocks of 1010 bytes and a staging buffer of 505 samples.
AudioConverter::AudioConverter(const WaveFormat& source, uint32_t framesPerBlock)
    : m_Source(source)
    , m_FramesPerBlock(framesPerBlock)
    , m_SourceBlock(source.blockAlign)
    , m_TargetBlock(framesPerBlock * source.channels * 2)
    , m_Staging(size_t{framesPerBlock} * source.channels)
{
}

// Rounds down to whole blocks. With 256 source bytes for 1010 target bytes, room for 3000 bytes
// takes 2 blocks, 512 bytes. Room for less than one block gives 0.
bool AudioConverter::SourceBytesFor(uint32_t targetBytes, uint32_t* sourceBytes) const
{
    if (!sourceBytes)
        return false;
    *sourceBytes = targetBytes / m_TargetBlock * m_SourceBlock;
    return true;
}

uint32_t AudioConverter::TargetBytesFor(uint32_t sourceBytes) const
{
    // Rounds up, as a cut last block can still yield samples: 257 bytes count as two blocks of
    // 256. The 64-bit sum cannot wrap, and the result is capped at the largest 32-bit value.
    const uint64_t blocks = (uint64_t{sourceBytes} + m_SourceBlock - 1) / m_SourceBlock;
    return static_cast<uint32_t>(std::min<uint64_t>(blocks * m_TargetBlock, UINT32_MAX));
}

// Decodes one block, possibly cut short, and returns its frames. The output needs room for
// m_FramesPerBlock frames.
uint32_t AudioConverter::DecodeBlock(const uint8_t* block, uint32_t bytes, int16_t* out)
{
    const uint32_t channels = m_Source.channels;
    switch (m_Source.formatTag) {
    case kWaveFormatImaAdpcm:
        return DecodeImaAdpcmBlock(block, bytes, channels, out, m_FramesPerBlock);
    case kWaveFormatMsAdpcm:
        return DecodeMsAdpcmBlock(block, bytes, channels, out, m_FramesPerBlock);
    default:
        break;
    }
    // The ADPCM cases have returned by now; they accept short blocks.
    if (bytes < m_SourceBlock)
        return 0;  // a stray byte of a one-frame coding holds nothing
    for (uint32_t c = 0; c < channels; ++c) {
        switch (m_Source.formatTag) {
        case kWaveFormatALaw:
            out[c] = DecodeALaw(block[c]);
            break;
        case kWaveFormatMuLaw:
            out[c] = DecodeMuLaw(block[c]);
            break;
        // What remains is float, since FramesPerBlock let no other coding through.
        default:
            if (m_Source.bitsPerSample == 32) {
                // Put together from little-endian bytes, so neither the host's byte order nor the
                // block's alignment matters. The memcpy then reads the bits as a float without
                // breaking aliasing rules.
                uint32_t bits = uint32_t{block[4 * c]} | uint32_t{block[4 * c + 1]} << 8 |
                                uint32_t{block[4 * c + 2]} << 16 | uint32_t{block[4 * c + 3]} << 24;
                float value;
                std::memcpy(&value, &bits, 4);
                out[c] = FloatToSample(value);
            } else {
                uint64_t bits = 0;
                // Starts with the highest byte, so that byte 0 ends up lowest.
                for (int i = 7; i >= 0; --i)
                    bits = bits << 8 | block[8 * c + i];
                double value;
                std::memcpy(&value, &bits, 8);
                out[c] = FloatToSample(value);
            }
            break;
        }
    }
    return 1;
}

// Takes whole frames of a one-frame coding and bypasses the staging buffer. The caller must have
// checked that both buffers hold that many frames.
void AudioConverter::DecodeFrames(const uint8_t* source, uint32_t frames, uint8_t* target) const
{
    const uint32_t samples = frames * m_Source.channels;
    switch (m_Source.formatTag) {
    case kWaveFormatALaw:
        DecodeBytes(TableOf<DecodeALaw>(), source, samples, target);
        return;
    case kWaveFormatMuLaw:
        DecodeBytes(TableOf<DecodeMuLaw>(), source, samples, target);
        return;
    default:
        break;
    }
    if (m_Source.bitsPerSample == 32) {
        for (uint32_t i = 0; i < samples; ++i) {
            const uint8_t* p = source + 4 * size_t{i};
            const uint32_t bits = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
            float value;
            std::memcpy(&value, &bits, 4);
            StoreSample(target + 2 * size_t{i}, FloatToSample(value));
        }
        return;
    }
    for (uint32_t i = 0; i < samples; ++i) {
        const uint8_t* p = source + 8 * size_t{i};
        uint64_t bits = 0;
        for (int b = 7; b >= 0; --b)
            bits = bits << 8 | p[b];
        double value;
        std::memcpy(&value, &bits, 8);
        StoreSample(target + 2 * size_t{i}, FloatToSample(value));
    }
}

bool AudioConverter::Convert(const uint8_t* source, uint32_t sourceBytes, uint8_t* target, uint32_t targetBytes,
                             uint32_t flags, uint32_t* sourceUsed, uint32_t* targetUsed)
{
    // A null buffer is accepted when its size is 0. Both result pointers are required.
    if (!sourceUsed || !targetUsed || (sourceBytes && !source) || (targetBytes && !target))
        return false;
    const uint32_t frameBytes = uint32_t{m_Source.channels} * 2;
    uint32_t used = 0;
    uint32_t produced = 0;
    const bool end = (flags & kConvertEnd) != 0;
    // A one-frame coding converts every whole frame that fits in one run;
    // what is left (a cut frame, less room than a frame) goes below as
    // before.
    if (m_FramesPerBlock == 1 && sourceBytes > 0 && targetBytes > 0) {
        // The scarcer side decides. For stereo 32-bit float, 20 source bytes hold 2 frames of 8,
        // so with enough room 16 bytes are used and 8 produced.
        const uint32_t frames = std::min(sourceBytes / m_SourceBlock, targetBytes / frameBytes);
        DecodeFrames(source, frames, target);
        used = frames * m_SourceBlock;
        produced = frames * frameBytes;
    }
    while (used < sourceBytes && produced < targetBytes) {
        const uint32_t blockBytes = std::min(m_SourceBlock, sourceBytes - used);
        const bool whole = blockBytes == m_SourceBlock;
        // Without the end flag a cut block, or one whose output might not fit, is left for the
        // next call. The caller learns from sourceUsed where to go on.
        if (!end && (!whole || targetBytes - produced < m_TargetBlock))
            break;
        const uint32_t frames = DecodeBlock(source + used, blockBytes, m_Staging.data());
        // Trimmed to whole frames, so stereo room of 1001 bytes takes at most 1000 and no frame is
        // split between channels.
        const uint32_t bytes = std::min(frames * frameBytes, (targetBytes - produced) / frameBytes * frameBytes);
        // Samples go out little-endian whatever the host.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(target + produced, m_Staging.data(), bytes);
        } else {
            for (uint32_t i = 0; i < bytes / 2; ++i)
                StoreSample(target + produced + 2 * i, m_Staging[i]);
        }
        // The block counts as used in full even if it gave no frames or the room cut them short.
        // This makes the loop end: a stray piece of a float frame is consumed at the end flag and
        // yields nothing.
        used += blockBytes;
        produced += bytes;
    }
    *sourceUsed = used;
    *targetUsed = produced;
    return true;
}

}  // namespace platform::audio
