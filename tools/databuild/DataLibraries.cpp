#include "DataLibraries.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/FileNames.h"
#include "foundation/lists/FileList.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/SimpleVirtualArray.h"
#include "game/audio/AudioList.h"
#include "game/core/GeneralObjectList.h"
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

// Files of one folder only, not of its subfolders.
void FillFolderList(CFileList& list, const char* folder, const char* extension)
{
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension(folder, extension);
    options.SetRecursionMode(CEnumerateFilesOptions::kRecurseNone);
    list.Fill(options, CFileList::kOrderByName, nullptr, 0);
}

// Paths from the data folder, found whole or not at all.
class CDataPathList final : public CSimpleVirtualArray {
public:
    void Clear() { m_Paths.clear(); }
    // The files of list, named with prefix ("Credits/") before their names.
    void AddAll(const CFileList& list, const char* prefix)
    {
        for (uint32_t i = 0; i < list.GetCount(); ++i)
            m_Paths.push_back(std::string(prefix) + list.GetItemName(i));
        std::sort(m_Paths.begin(), m_Paths.end(), [](const std::string& a, const std::string& b) {
            return CJString(a.c_str()).CompareNoCaseChars(b.c_str()) < 0;
        });
    }

    const char* GetItemName(uint32_t index) const override
    {
        return index < m_Paths.size() ? m_Paths[index].c_str() : nullptr;
    }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = index < m_Paths.size() ? m_Paths[index].c_str() : "";
        return out;
    }
    uint32_t GetCount() const override { return uint32_t(m_Paths.size()); }
    int32_t Find(const CJString& name, int32_t) const override
    {
        for (size_t i = 0; i < m_Paths.size(); ++i) {
            if (name.CompareNoCaseChars(m_Paths[i].c_str()) == 0)
                return int32_t(i);
        }
        return -1;
    }
    int32_t Find(const char* name, int32_t hint) const override
    {
        return Find(CJString(name ? name : ""), hint);
    }

private:
    std::vector<std::string> m_Paths;
};

CDataPathList& CreditsTexts()
{
    static CDataPathList list;
    return list;
}

} // namespace

CFileList& GetLevelFileList()
{
    static CFileList list;
    return list;
}

CVirtualArray& GetCreditsTextList()
{
    return CreditsTexts();
}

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
    // The game's libraries.
    Reopen(GetGeneralObjectList(), "General Objects", "Resources");
    // After the sound list: its automatic events are one per sound file.
    Reopen(GetAudioList(), "Audio", "Resources");
    FillFileList(GetMusicFileList(), "Music/", "wav", "ogg");
    FillFileList(GetVoiceOverFileList(), "VO/", "ogg", nullptr);
    // The files the game opens by path.
    FillFolderList(GetLevelFileList(), "Levels/", "ini");
    CFileList texts;
    CreditsTexts().Clear();
    FillFolderList(texts, "", "txt");
    CreditsTexts().AddAll(texts, "");
    FillFolderList(texts, "Credits/", "txt");
    CreditsTexts().AddAll(texts, "Credits/");
}
