#include "sound/SoundSettings.h"

#include <algorithm>

#include "foundation/system/IniSettings.h"
#include "platform/IniFile.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundStream.h"

void ApplySoundSettings()
{
    const CIniSection& ini = GetOptionsIniSection();
    const char* file = ini.m_Path;
    const char* section = ini.m_Section;
    CSoundDevice& device = GetSoundDevice();
    const platform::ProfileReadScope readTogether;

    // The file may hold any number: volumes are held to their ranges, so
    // that no level computed from them overflows.
    const bool masterMute = ReadIniBool(file, section, kMasterMuteKey, false);
    const int32_t master = std::clamp(ReadIniInt(file, section, kMasterVolumeKey, kDefaultMasterVolume), 0, 3333);
    device.SetMasterLevel(masterMute ? -10000 : master - 3333);

    const float stored = ReadIniFloat(file, section, kEffectsVolumeKey, kDefaultEffectsFactor);
    // NaN compares false both ways: it is put back to the default too.
    float factor = stored >= kMinEffectsFactor ? std::min(stored, kMaxEffectsFactor)
                                               : (stored < kMinEffectsFactor ? kMinEffectsFactor : kDefaultEffectsFactor);
    if (factor != stored)
        WriteIniFloat(file, section, kEffectsVolumeKey, factor);
    const bool effectsMute = ReadIniBool(file, section, kEffectsMuteKey, false);
    device.SetEffectsFactor(effectsMute ? 0.0f : factor);

    device.SetStereo(ReadIniBool(file, section, kStereoSoundsKey, true));

    const bool musicMute = ReadIniBool(file, section, kMusicMuteKey, false);
    const int32_t music
        = std::clamp(ReadIniInt(file, section, kMusicVolumeKey, kDefaultMusicVolume), CSoundStream::kSilentVolume, 0);
    GetMusicPlayer()->SetTargetVolume(musicMute ? CSoundStream::kSilentVolume : music);
}
