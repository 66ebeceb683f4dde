#include "editors/support/BuiltEditorData.h"

#include <filesystem>

#include "editors/browsers/BrowserHooks.h"
#include "editors/objecteditor/AssetEditorHooks.h"
#include "foundation/files/FileNames.h"
#include "game/audio/AudioList.h"
#include "game/core/GeneralObjectList.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "platform/TempFolder.h"
#include "sound/SoundList.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/FontList.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace editors_test {
namespace {

// Each library forgets what it listed and enumerates the copy anew on
// first need; registered under its name unless it is already.
void Reopen(CObjectArrayBase& library, const char* displayName, const char* folders)
{
    library.RemoveAll();
    const bool registered = CFileListList::GetGlobal().FindItemByList(&library) != nullptr;
    library.Initialise(registered ? nullptr : displayName, folders, 0);
}

// The toolkit's font as the game's set-up gives it.
constexpr const char* kToolkitFontName = "Big White";

} // namespace

const std::string& BuiltEditorDataFolder()
{
    static TempFolder s_Folder;
    static const std::string s_Data = [] {
        const std::string data = s_Folder.Path() + "/Data";
        std::filesystem::copy(DROVA_BUILT_DATA_DIR, data, std::filesystem::copy_options::recursive);
        return data;
    }();
    return s_Data;
}

void OpenBuiltEditorLibraries()
{
    // Reading object files looks classes up in the sorted registry, as
    // after the framework's start-up.
    CClassInfoList::GetInstance().SortByName();
    SetDataFolder(BuiltEditorDataFolder().c_str());
    Reopen(GetFrameList(), "Frames", "Resources");
    Reopen(GetFrameOverlayOptionsList(), "Frame Overlay Options", "Resources");
    GetFontFileList().Enumerate();
    Reopen(GetFontList(), "Fonts", "Resources|Fonts");
    GetSoundList().Enumerate("Sound List", "Sounds", ".wav", ".ogg");
    Reopen(GetSequenceList(), "Sequences", "Resources");
    Reopen(CSkinThemeList::GetInstance(), "Skin Themes", "Resources/Interface/JWindowSkins");
    Reopen(GetGeneralObjectList(), "General Objects", "Resources");
    // After the sounds: each sound file without an event gets one.
    Reopen(GetAudioList(), "Audio", "Resources");
}

BuiltEditorDataTest::BuiltEditorDataTest()
{
    m_SceneOptions.m_Width = 800;
    m_SceneOptions.m_Height = 600;
}

void BuiltEditorDataTest::SetUp()
{
    ASSERT_TRUE(std::filesystem::is_directory(DROVA_BUILT_DATA_DIR)) << "the build makes " DROVA_BUILT_DATA_DIR;
    EditorSceneTest::SetUp();
    InstallBrowserHooks();
    InstallAssetEditorHooks();
    m_SavedDepth = GetFrameBitDepth();
    SetFrameBitDepth(32);
    m_Registry.emplace();
    m_ClassOrder.emplace();
    OpenBuiltEditorLibraries();
    m_pSavedThemes = GetToolkitState().m_pSkinThemes;
    GetToolkitState().m_pSkinThemes = &CSkinThemeList::GetInstance();
    m_pSavedFont = GetDefaultFont();
    CFontList& fonts = GetFontList();
    int32_t font = fonts.Find(kToolkitFontName, -1);
    if (font < 0)
        font = fonts.FindByFileNameChars(kToolkitFontName);
    SetDefaultFont(font < 0 ? nullptr : fonts.GetAt(uint32_t(font)));
    SetToolkitFontServices(nullptr);
}

void BuiltEditorDataTest::TearDown()
{
    EditorSceneTest::TearDown();
    SetDefaultFont(m_pSavedFont);
    GetToolkitState().m_pSkinThemes = m_pSavedThemes;
    // The sounds and their events name files of the copy: later tests of
    // the program list the sounds they make themselves.
    GetAudioList().RemoveAll();
    GetSoundList().RemoveAll();
    m_Registry.reset();
    m_ClassOrder.reset();
    SetFrameBitDepth(m_SavedDepth);
}

} // namespace editors_test
