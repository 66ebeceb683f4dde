/*
 * Keeps one sound's samples in a buffer of the output layer and drives that buffer. LoadFromFile
 * needs the device open: it fills m_pBuffer from a reader and sets its starting levels, and the
 * setters, Play and Stop then act on it. Play asks the base class first, while Stop unlinks the
 * sound from the device's playing list. A null m_pBuffer means there is nothing to drive, and
 * Duplicate makes a buffer from another sound's instead of reading a file.
 */
#include "sound/SoundDS.h"

#include <cstring>
#include <memory>

#include "foundation/files/FileBuf.h"
#include "foundation/system/PerformanceMonitor.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundReader.h"

using namespace platform::audio;

namespace {

constexpr uint32_t kSoundBufferFlags = kBufferLocSoftware | kBufferControlFrequency | kBufferControlPan |
                                       kBufferControlVolume;

}  // namespace

CSoundDS::~CSoundDS() { ReleaseBuffer(); }

void CSoundDS::ReleaseBuffer()
{
    // Clearing the pointer lets Release and the destructor both come here without releasing the
    // buffer twice.
    if (m_pBuffer) {
        m_pBuffer->Release();
        m_pBuffer = nullptr;
    }
}

bool CSoundDS::LoadFromFile(const char* name, uint32_t readerFlags)
{
    static CPerformanceMonitor monitor("SoundLaod");
    CPerformanceMonitorScope timing(monitor);
    AudioDevice* output = CSoundDeviceDS::GetOutput();
    if (!output || !CSoundDeviceDS::GetPrimaryBuffer())
        return false;
    // The device test comes first, so a closed device leaves the old buffer in place; from here on
    // it is gone even if the file cannot be read.
    ReleaseBuffer();
    m_Description = BufferDescription{};
    m_Description.flags = kSoundBufferFlags;

    std::unique_ptr<CSoundReader> reader(OpenSoundReader(name, readerFlags));
    if (!reader || !reader->GetFormat(m_Format))
        return false;
    m_DataSize = reader->GetDataSize();
    m_Description.bufferBytes = m_DataSize;
    m_Description.format = &m_Format;

    m_pBuffer = output->CreateSoundBuffer(m_Description);
    if (!m_pBuffer)
        m_pBuffer = output->CreateSoundBuffer(m_Description);
    if (!m_pBuffer)
        return false;

    uint8_t* region = nullptr;
    uint32_t regionBytes = 0;
    if (!m_pBuffer->Lock(0, 0, &region, &regionBytes, nullptr, nullptr, kLockEntireBuffer)) {
        ReleaseBuffer();
        return false;
    }
    // For 8-bit samples silence is 0x80, the middle of their unsigned range; with 600 of 1000
    // bytes read, bytes 600 to 999 are filled.
    const uint32_t got = reader->Read(region, regionBytes);
    // What the reader did not deliver (a short or damaged file) is silence,
    // not whatever the buffer held.
    if (got < regionBytes)
        std::memset(region + got, m_Format.bitsPerSample == 8 ? 0x80 : 0, regionBytes - got);
    reader.reset();
    if (!m_pBuffer->Unlock(region, regionBytes, nullptr, 0))
        return false;

    m_pBuffer->SetFrequency(m_Format.samplesPerSec);
    m_pBuffer->SetVolume(0);
    m_pBuffer->SetPan(0);
    m_Frequency = m_Format.samplesPerSec;
    m_BaseFrequency = m_Format.samplesPerSec;
    return true;
}

bool CSoundDS::SetBufferVolume(int32_t level)
{
    if (!m_pBuffer)
        return false;
    // Below a third of the range nothing is audible anyway: silence it.
    return m_pBuffer->SetVolume(level > -3333 ? level : kVolumeMin);
}

bool CSoundDS::SetFrequency(uint32_t hz)
{
    // Loading first matters: LoadFromFile overwrites m_Frequency with the file's rate, so an
    // earlier comparison could test a stale value.
    EnsureLoaded();
    if (hz == m_Frequency || !m_pBuffer)
        return false;
    if (hz < kMinFrequency || hz > kMaxFrequency)
        return true;  // ignored
    // A refused rate is not recorded, so the same request reaches the buffer again next time.
    if (m_pBuffer->SetFrequency(hz))
        m_Frequency = hz;
    return true;
}

bool CSoundDS::SetPan(int32_t pan)
{
    // LoadFromFile centres the buffer's pan, so a pan sent before the load would be lost.
    EnsureLoaded();
    if (pan == m_Pan)
        return false;
    m_Pan = pan;
    if (m_pBuffer)
        m_pBuffer->SetPan(pan);
    return true;
}

bool CSoundDS::Play(uint32_t flags)
{
    if (!CSoundDeviceDS::GetPrimaryBuffer())
        return false;
    if (!CSound::Play(flags))
        return false;
    if (m_pBuffer) {
        m_pBuffer->SetCurrentPosition(0);
        m_pBuffer->Play(IsLooping() ? uint32_t{kPlayLooping} : 0u);
    }
    return true;
}

bool CSoundDS::Stop()
{
    const bool listed = GetSoundDevice().RemovePlaying(this);
    // Stopped even when unlisted: the caller asked for silence.
    if (m_pBuffer)
        m_pBuffer->Stop();
    return listed;
}

bool CSoundDS::IsPlaying()
{
    // Asks the buffer, not the list: a sound that ran out may still be listed, and CountPlaying
    // relies on this answer to drop it.
    uint32_t status = 0;
    return m_pBuffer && m_pBuffer->GetStatus(&status) && (status & kStatusPlaying);
}

bool CSoundDS::Duplicate(CSound* source)
{
    AudioDevice* output = CSoundDeviceDS::GetOutput();
    if (!output)
        return false;
    if (!CSound::Duplicate(source))
        return false;
    auto* from = dynamic_cast<CSoundDS*>(source);
    if (!from || !from->m_pBuffer)
        return false;
    m_Description = from->m_Description;
    m_Format = from->m_Format;
    // The copied description still points at the source's format, which goes away with the source.
    m_Description.format = &m_Format;
    m_pBuffer = output->DuplicateSoundBuffer(from->m_pBuffer);
    if (!m_pBuffer)
        return false;
    // The new buffer starts with the source's settings; make it match ours.
    m_pBuffer->SetPan(m_Pan);
    m_pBuffer->SetFrequency(m_Frequency);
    SetVolume(m_Volume);
    return true;
}

bool CSoundDS::Release()
{
    Stop();
    if (m_pPendingFileName) {
        DeleteFileBufByName(m_pPendingFileName);
        FreePendingFileName();
    }
    m_pPendingSource = nullptr;
    ReleaseCopies();
    ReleaseBuffer();
    return true;
}

bool CSoundDS::Reset()
{
    CSound::Reset();
    m_Description = BufferDescription{};
    return true;
}
