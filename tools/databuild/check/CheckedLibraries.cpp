/*
 * Maps an EDataLibrary value to the process-wide list behind it and to the name that reports print
 * for it. The two functions are separate switches over the same enumerators and keep no state. A
 * new enumerator therefore needs a case in both, or its list and its name no longer belong
 * together.
 */
#include "CheckedLibraries.h"

#include "DataLibraries.h"
#include "game/audio/AudioList.h"
#include "game/core/GeneralObjectList.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "sound/SoundFileList.h"
#include "sound/SoundList.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/FontList.h"

CVirtualArray& GetCheckedLibrary(EDataLibrary library)
{
    switch (library) {
    case EDataLibrary::Frames:
        return GetFrameList();
    case EDataLibrary::Sequences:
        return GetSequenceList();
    case EDataLibrary::Fonts:
        return GetFontList();
    case EDataLibrary::TrueTypeFiles:
        return GetFontFileList();
    case EDataLibrary::OverlayOptions:
        return GetFrameOverlayOptionsList();
    case EDataLibrary::SkinThemes:
        return CSkinThemeList::GetInstance();
    case EDataLibrary::GeneralObjects:
        return GetGeneralObjectList();
    case EDataLibrary::AudioEvents:
        return GetAudioList();
    case EDataLibrary::Music:
        return GetMusicFileList();
    case EDataLibrary::VoiceOvers:
        return GetVoiceOverFileList();
    case EDataLibrary::Levels:
        return GetLevelFileList();
    case EDataLibrary::Credits:
        return GetCreditsTextList();
    // Sounds leaves the switch for the return at the end, which gives the function a result on
    // every path. A value without a case of its own would take the same way and yield the sound
    // list.
    case EDataLibrary::Sounds:
        break;
    }
    return GetSoundList();
}

const char* GetCheckedLibraryName(EDataLibrary library)
{
    // The display names the libraries are registered under, so a line of
    // the report reads like the engine's own not-found report.
    switch (library) {
    case EDataLibrary::Frames:
        return "Frames";
    case EDataLibrary::Sequences:
        return "Sequences";
    case EDataLibrary::Fonts:
        return "Fonts";
    case EDataLibrary::TrueTypeFiles:
        return "TrueType files";
    case EDataLibrary::OverlayOptions:
        return "Frame Overlay Options";
    case EDataLibrary::SkinThemes:
        return "Skin Themes";
    case EDataLibrary::GeneralObjects:
        return "General Objects";
    // Not the enumerator's own wording: AudioEvents prints as "Audio" and Sounds as "Sound List",
    // so a report line keeps the two apart.
    case EDataLibrary::AudioEvents:
        return "Audio";
    case EDataLibrary::Music:
        return "Music";
    case EDataLibrary::VoiceOvers:
        return "Voice-overs";
    case EDataLibrary::Levels:
        return "Levels";
    case EDataLibrary::Credits:
        return "Credits texts";
    // Falls to the last return, as in GetCheckedLibrary.
    case EDataLibrary::Sounds:
        break;
    }
    return "Sound List";
}
