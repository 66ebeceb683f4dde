/*
 * Holds the playing sounds in a singly linked list threaded through the sounds themselves and
 * works out the level each buffer gets. Changing the attenuation sends new levels to the listed
 * sounds, and removing an exempt sound does the same with no attenuation. CountPlaying and
 * FindQuietestPlaying also clean the list, so a query may change both the list and the levels.
 */
#include "sound/SoundDevice.h"

#include <algorithm>

#include "foundation/system/PerformanceMonitor.h"
#include "sound/Sound.h"

void CSoundDevice::Close()
{
    for (uint32_t i = 0; i < m_ShutdownCallbacks.GetCount(); ++i)
        m_ShutdownCallbacks[i]();
    m_ShutdownCallbacks.Reset();
}

int32_t CSoundDevice::ComputeLevel(int32_t ownVolume, int32_t attenuation) const
{
    // With master 0, own volume -1000, attenuation -400 and factor 0.5, v is -1400, 1933 scales to
    // 966.5 and the result is -2366. A factor of 0 gives -3333, which CSoundDS::SetBufferVolume
    // turns into silence.
    const int64_t sum = int64_t{m_MasterLevel} + ownVolume + attenuation;
    const int32_t v = static_cast<int32_t>(std::clamp<int64_t>(sum, -10000, 0));
    // The factor scales the audible range -3333..0 toward -3333; the product
    // is a float, the subtraction a double, as the levels were tuned with.
    const float scaled = static_cast<float>(v + 3333) * m_EffectsFactor;
    return static_cast<int32_t>(static_cast<double>(scaled) - 3333.0);
}

bool CSoundDevice::SetAttenuated(bool attenuated)
{
    m_Attenuation = attenuated ? kVoiceOverAttenuation : 0;
    ApplyGroupVolume(m_Attenuation);
    return true;
}

void CSoundDevice::ApplyGroupVolume(int32_t attenuation)
{
    static CPerformanceMonitor monitor("Sound_AdjustTempSoundVolumes");
    CPerformanceMonitorScope timing(monitor);
    // Starts from each sound's own volume, so repeated calls do not add up.
    for (CSound* sound = m_pPlaying; sound; sound = sound->GetNextPlaying()) {
        if (!sound->IsExemptFromGroupVolume())
            sound->SetBufferVolume(ComputeLevel(sound->GetVolume(), attenuation));
    }
}

bool CSoundDevice::StopAllSounds()
{
    static CPerformanceMonitor monitor("Sound_StopAllSounds");
    CPerformanceMonitorScope timing(monitor);
    // Ends only because Stop unlinks the head; an override that did not would loop forever.
    while (m_pPlaying)
        m_pPlaying->Stop();
    return true;
}

void CSoundDevice::AddPlaying(CSound* sound)
{
    // The sound must not be listed already: linking it twice would close the chain into a loop.
    sound->SetNextPlaying(m_pPlaying);
    m_pPlaying = sound;
}

bool CSoundDevice::RemovePlaying(CSound* sound)
{
    static CPerformanceMonitor monitor("Sound_RemoveFromPlayingList");
    CPerformanceMonitorScope timing(monitor);
    CSound** link = &m_pPlaying;
    while (*link && *link != sound)
        link = (*link)->GetNextPlayingLink();
    if (!*link)
        return false;
    *link = sound->GetNextPlaying();
    sound->SetNextPlaying(nullptr);
    if (sound->IsExemptFromGroupVolume()) {
        m_Attenuation = 0;
        ApplyGroupVolume(0);
    }
    return true;
}

bool CSoundDevice::IsListed(const CSound* sound) const
{
    for (CSound* s = m_pPlaying; s; s = s->GetNextPlaying())
        if (s == sound)
            return true;
    return false;
}

uint32_t CSoundDevice::CountPlaying()
{
    uint32_t count = 0;
    for (CSound* sound = m_pPlaying; sound;) {
        if (sound->IsPlaying()) {
            ++count;
            sound = sound->GetNextPlaying();
        } else {
            // RemovePlaying clears the link to the next sound, so the walk restarts at the head
            // and the count starts over.
            RemovePlaying(sound);
            count = 0;
            sound = m_pPlaying;
        }
    }
    return count;
}

CSound* CSoundDevice::FindQuietestPlaying()
{
    CSound* quietest = nullptr;
    for (CSound* sound = m_pPlaying; sound;) {
        if (!sound->IsPlaying()) {
            RemovePlaying(sound);
            quietest = nullptr;
            sound = m_pPlaying;
            continue;
        }
        if (sound->GetVolume() < 0 && (!quietest || sound->GetVolume() < quietest->GetVolume()))
            quietest = sound;
        sound = sound->GetNextPlaying();
    }
    return quietest;
}
