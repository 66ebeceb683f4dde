/*
 * Opens a sound file by name, picks the reader for it and holds the behaviour readers share. The
 * open refuses empty and oversized files, looks at the first 12 bytes, rewinds, and hands the file
 * to the chosen reader, which owns it from then on. Reads go straight to the file unless a derived
 * reader overrides them. Split reads go through a pooled scratch block, taken when first needed
 * and kept until the reader closes.
 */
#include "sound/SoundReader.h"

#include <cstring>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/files/PathFunctions.h"
#include "platform/AsciiCrt.h"
#include "sound/FixedBlockPool.h"
#include "sound/OggSoundReader.h"
#include "sound/RawSoundReader.h"
#include "sound/WaveSoundReader.h"

// The derived part is already gone here, so a derived reader must close itself in its own
// destructor; running Close again is harmless because it nulls what it frees.
CSoundReader::~CSoundReader() { CSoundReader::Close(); }

uint32_t CSoundReader::Read(void* buffer, uint32_t bytes) { return m_pFile ? m_pFile->Read(buffer, bytes) : 0; }

// Zero is a valid position, so having no file is told by the largest value.
uint32_t CSoundReader::Tell() { return m_pFile ? m_pFile->Tell() : 0xFFFFFFFFu; }

bool CSoundReader::Seek(uint32_t position) { return m_pFile && m_pFile->Seek(position); }

void CSoundReader::Close()
{
    if (m_pScratch) {
        GetSoundScratchPool().Release(m_pScratch);
        m_pScratch = nullptr;
    }
    m_Format.reset();
    delete m_pFile;
    m_pFile = nullptr;
}

bool CSoundReader::GetFormat(platform::audio::WaveFormat& out) const
{
    if (!m_Format)
        return false;
    out = *m_Format;
    out.formatTag = platform::audio::kWaveFormatPcm;
    out.extraSize = 0;
    return true;
}

uint32_t CSoundReader::ReadSplit(void* first, uint32_t firstBytes, void* second, uint32_t secondBytes)
{
    if (!second || secondBytes == 0)
        return Read(first, firstBytes);
    // More than the scratch block holds reads region by region instead.
    if (uint64_t{firstBytes} + secondBytes > kSoundScratchBytes) {
        // A short first read ends the call: filling the second region after it would leave a gap
        // in the sound.
        const uint32_t got = Read(first, firstBytes);
        return got < firstBytes ? got : got + Read(second, secondBytes);
    }
    if (!m_pScratch)
        m_pScratch = static_cast<uint8_t*>(GetSoundScratchPool().Acquire());
    const uint32_t got = Read(m_pScratch, firstBytes + secondBytes);
    // With regions of 600 and 400 bytes and 700 read, 600 go to the first and 100 to the second.
    const uint32_t toFirst = got < firstBytes ? got : firstBytes;
    std::memcpy(first, m_pScratch, toFirst);
    if (got > firstBytes)
        std::memcpy(second, m_pScratch + firstBytes, got - firstBytes);
    return got;
}

namespace {

bool HasExtension(const char* name, const char* extension)
{
    const char* dot = FindFileExtension(name);
    return *dot == '.' && platform::AsciiStrICmp(dot + 1, extension) == 0;
}

bool HasOggExtension(const char* name)
{
    return HasExtension(name, "ogg");
}

}  // namespace

CSoundReader* OpenSoundReader(const char* name, uint32_t openFlags)
{
    if (!name)
        return nullptr;
    auto* file = new CFile;
    if (!file->Open(name, openFlags | kFileRead)) {
        delete file;
        return nullptr;  // not there: a missing sound is the caller's to tell
    }
    const uint32_t size = file->GetSize();
    const uint32_t flags = openFlags | kFileRead;
    // Judged by name alone, so a WAVE file named .ogg is also held to the Ogg size cap.
    const bool ogg = HasOggExtension(name);
    if (size == 0 || size > (ogg ? kMaxOggFileBytes : kMaxSoundFileBytes)) {
        delete file;
        ReportBadDataFile(name, flags,
            size == 0 ? "the file is empty" : "it is larger than any sound the game plays, and was not read");
        return nullptr;
    }
    uint8_t header[12] = {};
    const uint32_t got = file->Read(header, sizeof header);
    // The readers parse from the start of the file.
    file->Seek(0);
    const bool wave = got == sizeof header && std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
    CSoundReader* reader;
    const char* refusal;
    // Content goes before the name: a RIFF/WAVE header wins even over an .ogg extension.
    if (wave) {
        reader = new CWaveSoundReader;
        refusal = "it is not a WAVE file the game plays (damaged, or in a coding it does not convert)";
    } else if (ogg) {
        reader = new COggSoundReader;
        refusal = "it is not an Ogg Vorbis file the game plays (damaged, or not mono or stereo)";
    } else {
        // Anything else is raw 16-bit mono samples; a WAVE name on it is
        // most likely a damaged file, played as noise.
        if (HasExtension(name, "wav"))
            ReportBadDataFile(name, flags, "it has no WAVE header: it is played as raw 16-bit samples");
        reader = new CRawSoundReader;
        refusal = "it holds no whole sample";
    }
    // The reader owns the file even when Open fails, so deleting the file here as well would free
    // it twice.
    if (!reader->Open(file)) {
        delete reader;
        ReportBadDataFile(name, flags, refusal);
        return nullptr;
    }
    return reader;
}
