// The engine's libraries the check walks, as DataLibraries.h opened them,
// each with the name the report gives it.
#pragma once

#include <cstdint>

class CVirtualArray;

enum class EDataLibrary : uint8_t {
    Frames,
    Sequences,
    Fonts,
    TrueTypeFiles,
    OverlayOptions,
    SkinThemes,
    Sounds,
    GeneralObjects,
    // The game's: audio events (files and one automatic event per sound),
    // the music play list and the voice-over files.
    AudioEvents,
    Music,
    VoiceOvers,
    // The files the game opens by path: the level files and the credits
    // texts.
    Levels,
    Credits,
};

// The process-wide library of that kind.
CVirtualArray& GetCheckedLibrary(EDataLibrary library);
// The library's display name ("Frames", "Sound List").
const char* GetCheckedLibraryName(EDataLibrary library);

// The libraries that keep a '!' placeholder at index 0, in report order.
inline constexpr EDataLibrary kPlaceholderLibraries[] = {
    EDataLibrary::Frames,
    EDataLibrary::Sequences,
    EDataLibrary::Fonts,
    EDataLibrary::OverlayOptions,
    EDataLibrary::SkinThemes,
    EDataLibrary::Sounds,
    EDataLibrary::AudioEvents,
};
