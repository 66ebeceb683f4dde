// WAVE files: the chunk walk finds "fmt ", "data" and "fact"; PCM data is
// read as stored, up to the end of its chunk; other codings go through the
// converter to 16-bit PCM, piece by piece, and the last piece is padded with
// silence up to the length the "fact" chunk promises.
#pragma once

#include <memory>
#include <vector>

#include "sound/SoundReader.h"

namespace platform::audio {
class AudioConverter;
}

class CWaveSoundReader : public CSoundReader {
public:
    CWaveSoundReader();
    ~CWaveSoundReader() override;

    bool Open(CFile* file) override;
    uint32_t Read(void* buffer, uint32_t bytes) override;
    void Close() override;

    uint32_t GetDataStart() const { return m_DataStart; }
    bool IsConverting() const { return m_pConverter != nullptr; }

private:
    uint32_t ReadPcm(void* buffer, uint32_t bytes);
    uint32_t ReadConverted(void* buffer, uint32_t bytes);

    std::unique_ptr<platform::audio::AudioConverter> m_pConverter;
    std::vector<uint8_t> m_Staging;
    uint32_t m_DataStart = 0;
    uint32_t m_OutputPosition = 0;
    uint32_t m_SourcePosition = 0;
};
