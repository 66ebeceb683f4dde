#include "sound/WaveSoundReader.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/File.h"
#include "foundation/memory/LittleEndian.h"
#include "foundation/system/PerformanceMonitor.h"
#include "platform/audio/AudioConverter.h"
#include "platform/audio/SoundBuffer.h"

using namespace platform::audio;

namespace {

// A decoded size this many times the data chunk means a damaged "fact"
// count (the codings here expand at most eightfold).
constexpr uint64_t kMaxFactExpansion = 256;

bool IsChunk(const uint8_t* id, const char* name) { return std::memcmp(id, name, 4) == 0; }

// PCM a sound buffer can take. Byte rates in files are often wrong and
// nothing reads them, so they are recomputed rather than refused.
bool MakePlayablePcm(WaveFormat& format)
{
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    return IsPlayablePcm(format);
}

}  // namespace

CWaveSoundReader::CWaveSoundReader() = default;

CWaveSoundReader::~CWaveSoundReader() { CWaveSoundReader::Close(); }

void CWaveSoundReader::Close()
{
    m_pConverter.reset();
    m_Staging.clear();
    m_Staging.shrink_to_fit();
    m_OutputPosition = 0;
    m_SourcePosition = 0;
    CSoundReader::Close();
}

bool CWaveSoundReader::Open(CFile* file)
{
    Close();
    m_pFile = file;
    if (!m_pFile)
        return false;

    uint8_t riff[12];
    if (m_pFile->Read(riff, sizeof riff) != sizeof riff || !IsChunk(riff, "RIFF") || !IsChunk(riff + 8, "WAVE"))
        return false;
    const uint32_t fileSize = m_pFile->GetSize();
    // The walk ends at the stated RIFF size, and never past the file.
    const uint32_t end = std::min(LoadLittleU32(riff + 4), fileSize);

    std::optional<WaveFormat> format;
    bool haveData = false;
    uint32_t factCount = 0;
    while (!(format && haveData)) {
        const uint32_t position = m_pFile->Tell();
        if (position >= end)
            break;
        uint8_t header[8];
        if (m_pFile->Read(header, sizeof header) != sizeof header)
            break;  // cut short: a damaged file ends the walk
        const uint32_t size = LoadLittleU32(header + 4);
        const uint32_t start = position + 8;
        if (IsChunk(header, "fmt ")) {
            uint8_t bytes[kWaveFormatBytes] = {};
            const uint32_t got = m_pFile->Read(bytes, sizeof bytes);
            if (size < 16 || got < 16)
                return false;  // too short to hold a format
            format = ParseWaveFormat(bytes);
            format->extraSize = 0;
        } else if (IsChunk(header, "data")) {
            m_DataStart = start;
            // Only what the file holds can be read.
            m_SourceSize = std::min(size, fileSize > start ? fileSize - start : 0);
            haveData = true;
        } else if (IsChunk(header, "fact")) {
            uint8_t count[4];
            if (size >= 4 && m_pFile->Read(count, sizeof count) == sizeof count)
                factCount = LoadLittleU32(count);
        }
        // Chunks step by their stated size, with no pad byte after odd sizes.
        if (uint64_t{start} + size < end)
            m_pFile->Seek(start + size);
    }
    if (!format || !haveData)
        return false;
    if (!m_pFile->Seek(m_DataStart))
        return false;

    if (format->formatTag == kWaveFormatPcm) {
        if (!MakePlayablePcm(*format))
            return false;
        m_Format = *format;
        // Whole frames only: a buffer holds frames.
        m_DataSize = m_SourceSize - m_SourceSize % format->blockAlign;
        return true;
    }

    WaveFormat target;
    target.formatTag = kWaveFormatPcm;
    if (!SuggestPcmFormat(*format, target))
        return false;
    m_pConverter = AudioConverter::Open(*format, target);
    if (!m_pConverter || !MakePlayablePcm(target)) {
        m_pConverter.reset();
        return false;
    }
    const uint64_t dataSize = uint64_t{target.bitsPerSample / 8u} * target.channels * factCount;
    // The codings read here decode to a few times their data; a "fact" far
    // beyond that is a damaged count, not a sound to make room for.
    if (dataSize > kMaxBufferBytes || dataSize > kMaxFactExpansion * m_SourceSize) {
        m_pConverter.reset();
        return false;
    }
    m_Format = target;
    m_DataSize = static_cast<uint32_t>(dataSize);
    return true;
}

uint32_t CWaveSoundReader::Read(void* buffer, uint32_t bytes)
{
    static CPerformanceMonitor monitor("SoundLoad");
    CPerformanceMonitorScope timing(monitor);
    if (!m_pFile || !buffer)
        return 0;
    return m_pConverter ? ReadConverted(buffer, bytes) : ReadPcm(buffer, bytes);
}

uint32_t CWaveSoundReader::ReadPcm(void* buffer, uint32_t bytes)
{
    // Chunks after the data ("LIST", "id3 ") are not samples.
    const uint64_t dataEnd = uint64_t{m_DataStart} + m_SourceSize;
    const uint32_t position = m_pFile->Tell();
    if (position >= dataEnd)
        return 0;
    const uint32_t left = static_cast<uint32_t>(dataEnd - position);
    return m_pFile->Read(buffer, std::min(bytes, left));
}

uint32_t CWaveSoundReader::ReadConverted(void* buffer, uint32_t bytes)
{
    if (m_OutputPosition >= m_DataSize)
        return 0;
    bytes = std::min(bytes, m_DataSize - m_OutputPosition);
    uint32_t flags = kConvertBlockAlign;
    if (m_OutputPosition == 0)
        flags |= kConvertStart;

    const uint32_t unconsumed = m_SourceSize > m_SourcePosition ? m_SourceSize - m_SourcePosition : 0;
    uint32_t sourceBytes;
    if (bytes >= m_DataSize - m_OutputPosition) {
        sourceBytes = unconsumed;
        flags = (flags & ~kConvertBlockAlign) | kConvertEnd;
    } else {
        if (!m_pConverter->SourceBytesFor(bytes, &sourceBytes))
            sourceBytes = bytes;
        if (sourceBytes >= unconsumed) {
            sourceBytes = unconsumed;
            flags = (flags & ~kConvertBlockAlign) | kConvertEnd;
        }
    }

    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t produced = 0;
    if (sourceBytes > 0) {
        if (m_Staging.size() < sourceBytes)
            m_Staging.assign(sourceBytes, 0);
        const uint32_t got = m_pFile->Read(m_Staging.data(), sourceBytes);
        if (got < sourceBytes)
            m_SourceSize = m_SourcePosition + got;  // the file ends early
        uint32_t used = 0;
        if (!m_pConverter->Convert(m_Staging.data(), got, out, bytes, flags, &used, &produced))
            return 0;
        if (used < got)
            m_pFile->SeekRelative(-static_cast<int32_t>(got - used));
        m_SourcePosition += used;
        m_OutputPosition += produced;
    } else if (unconsumed > 0) {
        return 0;  // asked for less than one block gives
    }

    // The source is spent: the rest of the promised length is silence.
    if (m_SourcePosition >= m_SourceSize && m_OutputPosition < m_DataSize && produced < bytes) {
        const uint32_t padding = std::min(bytes - produced, m_DataSize - m_OutputPosition);
        std::memset(out + produced, 0, padding);
        produced += padding;
        m_OutputPosition += padding;
    }
    return produced;
}
