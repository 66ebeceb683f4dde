// Ogg Vorbis files, decoded by vorbisfile straight from the file through the
// engine's own callbacks. Positions are in bytes of
// decoded PCM.
#pragma once

#include <atomic>

#include "sound/SoundReader.h"

struct OggVorbis_File;

class COggSoundReader : public CSoundReader {
public:
    // Takes a decoder state from its pool; the destructor gives it back.
    COggSoundReader();
    ~COggSoundReader() override;

    bool Open(CFile* file) override;
    // A read that starts while another of this reader runs answers 0.
    uint32_t Read(void* buffer, uint32_t bytes) override;
    uint32_t Tell() override;
    bool Seek(uint32_t position) override;
    void Close() override;

    // What vorbisfile's callbacks reach (the reader is their data source).
    CFile* GetFile() const { return m_pFile; }

private:
    OggVorbis_File* m_pDecoder;
    bool m_Open = false;
    std::atomic<bool> m_Busy{false};
};
