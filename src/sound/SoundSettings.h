// The sound settings of the configuration file (section "Options") and the
// function that applies them to the sound device and the music player.
// The effects key is spelled "SFx Voume": stored settings files use it.
#pragma once

#include <cstdint>

inline constexpr const char* kMasterVolumeKey = "Master Volume";  // 0..3333, default 3333
inline constexpr const char* kMasterMuteKey = "Master Mute";
inline constexpr const char* kEffectsVolumeKey = "SFx Voume";  // factor 0.5..1.0, default 1.0
inline constexpr const char* kEffectsMuteKey = "SFx Mute";
inline constexpr const char* kMusicVolumeKey = "Music Volume";  // -3333..0, default -1112
inline constexpr const char* kMusicMuteKey = "Music Mute";
inline constexpr const char* kStereoSoundsKey = "Stereo Sounds";

constexpr int32_t kDefaultMasterVolume = 3333;
constexpr float kDefaultEffectsFactor = 1.0f;
constexpr int32_t kDefaultMusicVolume = -1112;
constexpr float kMinEffectsFactor = 0.5f;
constexpr float kMaxEffectsFactor = 1.0f;

// Master level, effects factor, stereo output and music volume from the
// settings; an effects factor outside 0.5..1.0 is clamped and written back,
// master and music volumes outside their ranges are read as the nearer end.
// Called once the sound device is open, and again when a setting changes.
void ApplySoundSettings();
