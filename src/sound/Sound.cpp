/*
 * Handles deferred loading, admission to the device's playing list and the chain of copies for
 * busy sounds. A sound may wait for a file name or for another sound to duplicate; EnsureLoaded
 * settles both, and SetVolume, GetBaseFrequency and Play call it before they rely on the data.
 * Play weighs the sound against the limit on playing sounds and, when asked, passes a busy one on
 * to GetPlayableInstance, which walks or extends the chain. The playing list is linked through the
 * sounds themselves, so a sound has to leave it before its link is reset or its memory goes.
 */
#include "sound/Sound.h"

#include <cstdlib>
#include <cstring>

#include "foundation/files/FileBuf.h"
#include "foundation/system/PerformanceMonitor.h"
#include "sound/SoundDevice.h"

CSound::~CSound()
{
    GetSoundDevice().RemovePlaying(this);
    std::free(m_pPendingFileName);
}

void CSound::FreePendingFileName()
{
    std::free(m_pPendingFileName);
    m_pPendingFileName = nullptr;
}

void CSound::ReleaseCopies()
{
    CSound* copy = m_pNextCopy;
    // Detached first, so that nothing called during the deletion can reach the copies through this
    // sound.
    m_pNextCopy = nullptr;
    DeleteSound(copy);
}

bool CSound::Load(const char* name, bool looping, int32_t mode, uint32_t readerFlags)
{
    Stop();
    // Copies of the old data would otherwise be orphaned, maybe still playing.
    ReleaseCopies();
    // Reset clears the copy and playing links without following them, so the steps above have to
    // come first. It keeps the pending name, which the deferred branch still compares.
    Reset();
    if (mode == kLoadDeferred) {
        if (m_pPendingFileName && (!name || std::strcmp(m_pPendingFileName, name) != 0))
            DeleteFileBufByName(m_pPendingFileName);  // a memory buffer nobody will read
        FreePendingFileName();
        m_pPendingFileName = name ? strdup(name) : nullptr;
        SetLooping(looping);
        return true;
    }
    if (!LoadFromFile(name, readerFlags))
        return false;
    m_Flags |= kSoundLoaded;
    SetLooping(looping);
    // Both pending entries must be gone before SetVolume, which calls EnsureLoaded: a name left
    // from an earlier deferred load would be loaded over the data just read.
    FreePendingFileName();
    m_pPendingSource = nullptr;
    SetVolume(0);
    SetPan(0);
    SetFrequency(m_BaseFrequency);
    return true;
}

void CSound::EnsureLoaded()
{
    if (m_pPendingFileName) {
        static CPerformanceMonitor monitor("LoadingSoundAndDecompressing");
        CPerformanceMonitorScope timing(monitor);
        // Taken first: everything Load calls comes back here.
        char* name = m_pPendingFileName;
        m_pPendingFileName = nullptr;
        Load(name, IsLooping(), 0, 0);
        std::free(name);
    }
    if (m_pPendingSource) {
        CSound* source = m_pPendingSource;
        // The source has to load first, since Duplicate only notes a source that is itself still
        // waiting.
        source->EnsureLoaded();
        // Duplicate takes over the source's settings and turns looping off, so what was set on
        // this sound while it waited is saved here and put back afterwards.
        const bool looping = IsLooping();
        const bool exempt = IsExemptFromGroupVolume();
        const int32_t volume = m_Volume;
        const int32_t pan = m_Pan;
        // Cleared before the call because Duplicate comes back to EnsureLoaded through SetVolume
        // and would start over.
        m_pPendingSource = nullptr;
        Duplicate(source);
        SetLooping(looping);
        SetVolume(volume);
        SetExemptFromGroupVolume(exempt);
        SetPan(pan);
    }
}

void CSound::SetVolume(int32_t volume)
{
    // Loading sets the volume to 0, so it has to happen before the new value is stored.
    EnsureLoaded();
    m_Volume = volume;
    CSoundDevice& device = GetSoundDevice();
    // m_Volume keeps the value asked for; the device's attenuation goes into the buffer level
    // alone, and exempt sounds are computed with none.
    SetBufferVolume(device.ComputeLevel(volume, IsExemptFromGroupVolume() ? 0 : device.GetAttenuation()));
}

uint32_t CSound::GetBaseFrequency()
{
    EnsureLoaded();
    return m_BaseFrequency;
}

// True means the sound is admitted and listed, and its output, which nothing here starts, may
// start. False means there is nothing to start: it was refused, a looping sound plays on, or the
// request went to a copy.
bool CSound::Play(uint32_t flags)
{
    static CPerformanceMonitor monitor("PlaySound");
    CPerformanceMonitorScope timing(monitor);
    CSoundDevice& device = GetSoundDevice();
    // Taken off the list first so that a replayed sound does not count against itself.
    device.RemovePlaying(this);
    if (!IsExemptFromGroupVolume() && device.CountPlaying() >= kMaxPlayingSounds) {
        CSound* quietest = device.FindQuietestPlaying();
        // A tie goes to the sound already playing: with the quietest at -600, a new one at -600 is
        // refused and one at -500 replaces it.
        if (quietest && quietest->GetVolume() >= m_Volume)
            return false;
        if (quietest)
            quietest->Stop();
    }
    EnsureLoaded();
    if (flags & kPlayOnCopyWhenBusy) {
        if (IsPlaying()) {
            static CPerformanceMonitor copyMonitor("PlaySoundCopy");
            copyMonitor.Start();
            // This can be the sound itself, at the limit or when no copy could be made. The nested
            // Play then gets null, as this frame is used up, and the recursion ends.
            if (CSound* instance = GetPlayableInstance())
                instance->Play(flags);
            copyMonitor.Stop();
            // Still playing: it stays listed, under the limit and StopAllSounds.
            device.AddPlaying(this);
            return false;
        }
        device.RemovePlaying(this);
    }
    if (IsLooping()) {
        if (IsPlaying()) {
            device.AddPlaying(this);  // keeps playing without a restart, still listed
            return false;
        }
        device.RemovePlaying(this);
    }
    // Sets the same volume again to pick up an attenuation that may have changed since.
    SetVolume(m_Volume);
    device.AddPlaying(this);
    return true;
}

bool CSound::UpdatePlayingState()
{
    if (IsPlaying())
        return true;
    GetSoundDevice().RemovePlaying(this);
    return false;
}

CSound* CSound::GetPlayableInstance()
{
    static CPerformanceMonitor monitor("Sound_GetAnAvailableCopy");
    CPerformanceMonitorScope timing(monitor);
    CSoundDevice& device = GetSoundDevice();
    // One check at the head limits the whole chain: several requests in the same frame yield one
    // instance, and the rest get null.
    if (m_LastFrame >= device.GetFrameCounter())
        return nullptr;
    m_LastFrame = device.GetFrameCounter();
    if (device.CountPlaying() >= kMaxPlayingSounds)
        return this;
    if (!IsPlaying()) {
        device.RemovePlaying(this);
        return this;
    }
    if (!m_pNextCopy) {
        CSound* copy = device.CreateSound();
        if (!copy->Duplicate(this)) {
            DeleteSound(copy);
            return this;
        }
        m_pNextCopy = copy;
    }
    // With this sound and its first copy busy and the second idle, the walk ends at the second. A
    // new copy is made only at the end of a chain that is busy throughout.
    return m_pNextCopy->GetPlayableInstance();
}

bool CSound::Duplicate(CSound* source)
{
    static CPerformanceMonitor monitor("Sound_Copy");
    CPerformanceMonitorScope timing(monitor);
    if (!source || source == this)
        return false;
    if (source->m_pPendingFileName || source->m_pPendingSource) {
        // Only the pointer is kept, so the source must still exist when EnsureLoaded comes to use
        // it.
        m_pPendingSource = source;
        return false;
    }
    Release();
    Reset();
    m_Frequency = source->m_Frequency;
    m_BaseFrequency = source->m_BaseFrequency;
    m_Flags = source->m_Flags;
    m_Pan = source->m_Pan;
    m_ListIndex = source->m_ListIndex;
    m_Volume = source->m_Volume;
    m_DataSize = 0;
    m_pNextCopy = nullptr;
    m_pNextPlaying = nullptr;
    m_LastFrame = 0;
    SetVolume(m_Volume);
    // Pan, looping and a changed frequency are not passed on: if the source has a base of 22050
    // and now runs at 44100, the copy's fields end at 22050, centred and not looping.
    m_Pan = 0;
    SetLooping(false);
    EnsureLoaded();
    m_Frequency = m_BaseFrequency;
    return true;
}

bool CSound::Reset()
{
    m_Frequency = 22050;
    m_BaseFrequency = 22050;
    m_Flags &= ~(kSoundLooping | kSoundExempt | kSoundLoaded);
    m_Volume = 0;
    m_DataSize = 0;
    m_pNextCopy = nullptr;
    m_LastFrame = 0;
    m_pNextPlaying = nullptr;
    m_Pan = 0;
    return true;
}

bool DeleteSound(CSound* sound)
{
    if (!sound)
        return false;
    // Release is pure virtual in CSound, so it has to run while the derived object is whole; the
    // base destructor could no longer reach it.
    const bool released = sound->Release();
    delete sound;
    return released;
}
