#include "DataLibraries.h"

#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/FileNames.h"
#include "foundation/lists/FileList.h"
#include "foundation/lists/FileListList.h"
#include "game/audio/AudioList.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "sound/SoundFileList.h"
#include "sound/SoundList.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/FontList.h"

namespace {

// Registered under its display name the first time only, as the framework
// and the game do once; every opening drops what the library had listed so
// its next need enumerates the folder as it is now.
void Reopen(CObjectArrayBase& library, const char* displayName, const char* folders)
{
    library.RemoveAll();
    const bool registered = CFileListList::GetGlobal().FindItemByList(&library) != nullptr;
    library.Initialise(registered ? nullptr : displayName, folders, 0);
}

// The files of a folder of the data folder with the extensions, by name.
void FillFileList(CFileList& list, const char* folder, const char* first, const char* second)
{
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension(folder, first);
    if (second)
        options.AddExtension(second);
    list.Fill(options, CFileList::kOrderByName, nullptr, 0);
}

} // namespace

CFileList& GetVoiceOverFileList()
{
    static CFileList list;
    return list;
}

void OpenDataLibraries(const char* root)
{
    // Reading object files looks classes up by name in the sorted registry,
    // as after the framework's start-up.
    CClassInfoList::GetInstance().SortByName();
    SetDataFolder(root);
    Reopen(GetFrameList(), "Frames", "Resources");
    Reopen(GetFrameOverlayOptionsList(), "Frame Overlay Options", "Resources");
    GetFontFileList().Enumerate();
    Reopen(GetFontList(), "Fonts", "Resources|Fonts");
    GetSoundList().Enumerate("Sound List", "Sounds", ".wav", ".ogg");
    Reopen(GetSequenceList(), "Sequences", "Resources");
    Reopen(CSkinThemeList::GetInstance(), "Skin Themes", "Resources/Interface/JWindowSkins");
    // After the sound list: its automatic events are one per sound file.
    Reopen(GetAudioList(), "Audio", "Resources");
    FillFileList(GetMusicFileList(), "Music/", "wav", "ogg");
    FillFileList(GetVoiceOverFileList(), "VO/", "ogg", nullptr);
}
