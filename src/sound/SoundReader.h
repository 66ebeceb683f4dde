// Sound readers turn a sound file into PCM bytes for a sound buffer: WAVE
// (PCM as stored, other codings converted), Ogg Vorbis and raw 16-bit mono.
// OpenSoundReader picks one from the file's first bytes and its name; the
// reader it answers is open, owns its file and is deleted by the caller.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/memory/PooledClassBase.h"
#include "platform/audio/SoundBuffer.h"
#include "platform/audio/WaveFormat.h"

class CFile;

class CSoundReader : public CPooledClassBase {
public:
    CSoundReader() = default;
    CSoundReader(const CSoundReader&) = delete;
    CSoundReader& operator=(const CSoundReader&) = delete;

    // Takes ownership of the file, also when it fails.
    virtual bool Open(CFile* file) = 0;
    // Runs Close.
    virtual ~CSoundReader();
    // The base forwards to the file: positions are file positions.
    virtual uint32_t Read(void* buffer, uint32_t bytes);
    virtual uint32_t Tell();
    virtual bool Seek(uint32_t position);
    // Gives back the scratch block, forgets the format, deletes the file.
    virtual void Close();

    // The format of what Read delivers (tag PCM, no extra bytes); false
    // before a successful Open.
    bool GetFormat(platform::audio::WaveFormat& out) const;
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetSourceSize() const { return m_SourceSize; }

    // Reads into two regions (a wrapped ring buffer) with one Read through
    // the scratch block, or one Read into the first when the second is
    // empty. Answers the bytes read.
    uint32_t ReadSplit(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes);

protected:
    std::optional<platform::audio::WaveFormat> m_Format;
    CFile* m_pFile = nullptr;
    uint32_t m_DataSize = 0;
    uint32_t m_SourceSize = 0;
    uint8_t* m_pScratch = nullptr;
};

// Sound files are read as they play, never whole; these caps keep a file
// that cannot be a sound (a damaged size, a sparse file) from being scanned.
// No buffer holds more than kMaxBufferBytes of PCM, and Vorbis packs PCM at
// least threefold.
constexpr uint32_t kMaxSoundFileBytes = platform::audio::kMaxBufferBytes + (1u << 20);
constexpr uint32_t kMaxOggFileBytes = platform::audio::kMaxBufferBytes / 3;

// Null when the file does not open or its reader refuses it; a file that is
// there but refused is named on standard error with the reason. The open
// flags get the read flag added.
CSoundReader* OpenSoundReader(const char* name, uint32_t openFlags);
