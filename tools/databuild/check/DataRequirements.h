// What the subsystems built so far look up by name in the data folder: one
// row per name, with the library it is looked up in, whether the asker can
// go without it, and who asks, in words a reader of the report knows.
#pragma once

#include <span>

#include "CheckedLibraries.h"

// What a sound file must be beyond being there; every file of a sound
// folder also meets its folder's rule (check/SoundRules.cpp).
enum class ESoundForm : uint8_t {
    Any,
    // PCM WAVE, 16-bit mono at 22,050 Hz.
    Effect,
    // An effect that repeats: it starts and ends at a zero crossing.
    Loop,
    // Ogg Vorbis, mono at 22,050 Hz.
    OggEffect,
    // Ogg Vorbis, stereo at 44,100 Hz, 60 to 120 s.
    Music,
    // Ogg Vorbis, mono at 22,050 Hz, 1 to 8 s, mostly in the speech band.
    VoiceOver,
};

struct SDataRequirement {
    EDataLibrary m_Library;
    const char* m_pName;
    // Required: the asker stops with a fatal report or cannot do its job.
    // Optional: the asker carries on without it, plainer or silent.
    bool m_bRequired;
    const char* m_pAsker;
    // A tiled window texture: power-of-two, opaque and never cropped.
    bool m_bWindowTexture = false;
    ESoundForm m_SoundForm = ESoundForm::Any;
};

std::span<const SDataRequirement> GetDataRequirements();
