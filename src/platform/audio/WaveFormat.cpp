/*
 * Decodes the raw wave format record and judges whether it describes sound the mixer can play.
 * Parsing checks no value; the playability test is separate and works on the decoded fields alone.
 */
#include "platform/audio/WaveFormat.h"

namespace platform::audio {

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

}  // namespace

// The caller must supply all 18 bytes, since no length is passed in.
WaveFormat ParseWaveFormat(const uint8_t* bytes)
{
    WaveFormat format;
    format.formatTag = U16(bytes);
    format.channels = U16(bytes + 2);
    format.samplesPerSec = U32(bytes + 4);
    format.avgBytesPerSec = U32(bytes + 8);
    format.blockAlign = U16(bytes + 12);
    format.bitsPerSample = U16(bytes + 14);
    format.extraSize = U16(bytes + 16);
    return format;
}

bool IsPlayablePcm(const WaveFormat& format)
{
    if (format.formatTag != kWaveFormatPcm)
        return false;
    if (format.channels != 1 && format.channels != 2)
        return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        return false;
    if (format.samplesPerSec < kMinFrequency || format.samplesPerSec > kMaxFrequency)
        return false;
    // 16-bit stereo needs 2 * 16 / 8 = 4 bytes per frame; at 44100 Hz the last test then wants
    // 176400.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8)
        return false;
    return format.avgBytesPerSec == format.blockAlign * format.samplesPerSec;
}

}  // namespace platform::audio
