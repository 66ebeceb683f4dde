#include "game/audio/VoiceOverQueue.h"

#include "foundation/files/PathFunctions.h"
#include "foundation/system/IniSettings.h"
#include "foundation/text/String.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"

namespace {

constexpr const char* kFolder = "VO/";

bool VoiceOversEnabled()
{
    const CIniSection& options = GetOptionsIniSection();
    return ReadIniInt(options.m_Path, options.m_Section, "Play Voiceovers", 1) != 0;
}

CSound* CreateSoundIfNeeded(CSound*& sound)
{
    if (!sound)
        sound = GetSoundDevice().CreateSound();
    return sound;
}

bool LoadNow(CSound& sound, const std::string& path)
{
    return sound.Load(path.c_str(), false, 0, 0);
}

// Full volume and exempt from the attenuation it switches on.
void PlayLine(CSound& sound)
{
    sound.SetExemptFromGroupVolume(true);
    sound.SetVolume(0);
    GetSoundDevice().SetAttenuated(true);
    sound.Play(0);
}

} // namespace

bool IsAcceptableVoiceOverName(const char* name)
{
    // An empty name (a level without that line) only loads nothing.
    return name && (!*name || IsSafeWriteName(name));
}

CVoiceOverQueue::~CVoiceOverQueue()
{
    FreeSounds();
}

void CVoiceOverQueue::Queue(const char* name)
{
    if (m_Count >= kMaxQueued || !IsAcceptableVoiceOverName(name) || !VoiceOversEnabled())
        return;
    std::string& path = m_Paths[m_Count];
    path = kFolder;
    path += name;
    CSound& sound = *CreateSoundIfNeeded(m_pSounds[m_Count]);
    // An empty name names no file: its place is taken, released by Clear,
    // and the folder is not searched for it.
    if (*name && !LoadNow(sound, path)) {
        CJString ogg(name);
        ReplaceFileExtension(ogg, ".ogg");
        // A name that already ends in ".ogg" would only fail the same way
        // again, after another search of the folder.
        const std::string oggPath = kFolder + std::string(ogg.GetCString());
        if (oggPath != path)
            LoadNow(sound, oggPath);
    }
    ++m_Count;
}

void CVoiceOverQueue::Play(const char* name)
{
    for (uint32_t i = 0; i < m_Count; ++i)
        m_pSounds[i]->Stop();
    if (!name || !*name || !IsAcceptableVoiceOverName(name) || !VoiceOversEnabled())
        return;
    const std::string path = kFolder + std::string(name);
    for (uint32_t i = 0; i < m_Count; ++i) {
        if (m_Paths[i] == path) {
            PlayLine(*m_pSounds[i]);
            return;
        }
    }
    CSound& oneOff = *CreateSoundIfNeeded(m_pOneOff);
    LoadNow(oneOff, path);
    PlayLine(oneOff);
}

void CVoiceOverQueue::Clear()
{
    for (uint32_t i = 0; i < m_Count; ++i)
        m_pSounds[i]->Release();
    m_Count = 0;
}

void CVoiceOverQueue::FreeSounds()
{
    for (CSound*& sound : m_pSounds) {
        DeleteSound(sound);
        sound = nullptr;
    }
    DeleteSound(m_pOneOff);
    m_pOneOff = nullptr;
    m_Count = 0;
}

bool CVoiceOverQueue::IsAnyLinePlaying() const
{
    for (uint32_t i = 0; i < m_Count; ++i) {
        if (m_pSounds[i]->IsPlaying())
            return true;
    }
    return m_pOneOff && m_pOneOff->IsPlaying();
}

void CVoiceOverQueue::Update()
{
    CSoundDevice& device = GetSoundDevice();
    if (device.GetAttenuation() != 0 && !IsAnyLinePlaying())
        device.SetAttenuated(false);
}
