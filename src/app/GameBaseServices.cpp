/*
 * Ties the steps of the game's start-up, frame tails, activation and shut-down to the engine's
 * global functions and lists, keeping no state in the object itself. Code such as the update tail
 * fetches the current object through GetGameBaseServices and calls its virtual methods, so an
 * installed replacement takes over without changes to the caller. Most bodies only forward. The
 * others guard against a missing mouse, keyboard or music player, turn a list index into a yes or
 * no, or keep two dependent steps together.
 */
#include "app/GameBaseServices.h"

#include <cstdio>
#include <cstdlib>

#include "app/DataFolderCheck.h"
#include "app/SplashPlayer.h"
#include "app/main/ScreenModes.h"
#include "foundation/files/ArchiveManager.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/StartupMounts.h"
#include "foundation/lists/FileListList.h"
#include "foundation/system/CommandLine.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/system/IniSettings.h"
#include "foundation/system/MillisecondClock.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/system/StartupLog.h"
#include "foundation/system/TinkerOptions.h"
#include "foundation/text/String.h"
#include "foundation/text/VersionText.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/shapes/AALine.h"
#include "objects/libraries/Localization.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "sound/MusicPlayer.h"
#include "sound/SoundDevice.h"
#include "sound/SoundFileList.h"
#include "sound/SoundList.h"
#include "sound/SoundSettings.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/FontList.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

void CGameBaseServices::SortClassRegistry() { CClassInfoList::GetInstance().SortByName(); }
// The leading :: matters here and in the forwards below: without it the name would find the member
// itself, which would then call itself without end or fail to compile where the arguments differ.
void CGameBaseServices::SuspendFileAccessHook() { ::SuspendFileAccessHook(); }
void CGameBaseServices::ResumeFileAccessHook() { ::ResumeFileAccessHook(); }

void CGameBaseServices::HideCursor()
{
    // GetMouseState may give null, and then the cursor request is simply dropped; the other two
    // cursor methods do the same.
    if (CMouseState* mouse = GetMouseState())
        mouse->HideCursor();
}

bool CGameBaseServices::TestSaveFile(const char* name)
{
    // Mode "wb" empties a file that already has this name, and the remove below then deletes it,
    // so pass only a name whose contents may be lost.
    std::FILE* file = std::fopen(name, "wb");
    if (!file)
        return false;
    // Closed before the removal, because Windows normally refuses to delete a file that is still
    // open.
    std::fclose(file);
    std::remove(name);
    return true;
}

void CGameBaseServices::GetApplicationName(CJString& out) { ::GetApplicationName(out); }
void CGameBaseServices::SetSettingsFileName(const char* name)
{
    // The name has to be set first, since the load on the next line takes the option values from
    // that file.
    GetOptionsIniSection().SetFileName(name);
    LoadAllTinkerOptionsFromIni();
}
void CGameBaseServices::MountStartupArchives(const char* dataFolder)
{
    ::MountStartupArchives(dataFolder, 0, false, false);
    // Before anything looks up an item: a missing folder is reported as such.
    RequireDataFolder(dataFolder);
}
bool CGameBaseServices::FileExists(const char* name) { return ::FileExists(name, 0); }
bool CGameBaseServices::HasCommandLineSwitch(const char* name) { return ::HasCommandLineSwitch(name); }
int CGameBaseServices::GetCommandLineInt(const char* name, int defaultValue) { return ::GetCommandLineInt(name, defaultValue); }
void CGameBaseServices::SetNoJpegFrames(bool on) { ::SetNoJpegFrames(on); }
void CGameBaseServices::SetFrameCompression(bool on) { ::SetFrameCompression(on); }
void CGameBaseServices::MarkDirect3DDeviceReady() { ::MarkDirect3DDeviceReady(); }
void CGameBaseServices::SetFrameBitDepth(uint32_t depth) { ::SetFrameBitDepth(depth); }
void CGameBaseServices::SetFullScreenMode() { ::SetFullScreenMode(); }
void CGameBaseServices::SetWindowedMode() { ::SetWindowedMode(0); }
void CGameBaseServices::SetScreenBrightness(float brightness) { GetScreenFrame().SetBrightness(brightness); }
uint32_t CGameBaseServices::GetScreenWidth() { return GetScreenFrame().GetWidth(); }
uint32_t CGameBaseServices::GetScreenHeight() { return GetScreenFrame().GetHeight(); }
void CGameBaseServices::EnableStartupLog(uint32_t width, uint32_t height) { CStartupLog::Get().Enable(width, height); }
void CGameBaseServices::InitialiseFrameList() { ::InitialiseFrameList(); }
void CGameBaseServices::InitialiseFrameOverlayOptionsList() { ::InitialiseFrameOverlayOptionsList(); }
void CGameBaseServices::LoadFontFileList() { ::LoadFontFileList(); }
void CGameBaseServices::InitialiseFontList() { ::InitialiseFontList(); }
void CGameBaseServices::LoadAllFileListsFromFolders() { CFileListList::GetGlobal().LoadAllFromFolders(); }

void CGameBaseServices::BuildBlitTables(const char* paletteFolder, const char* paletteName)
{
    ::BuildBlitTables(paletteFolder, paletteName);
}

void CGameBaseServices::OpenSoundDevice() { GetSoundDevice().Open(); }

void CGameBaseServices::EnumerateSounds(const char* folder, const char* firstExtension, const char* secondExtension)
{
    GetSoundList().Enumerate(folder, folder, firstExtension, secondExtension);
}

void CGameBaseServices::ApplySoundSettings() { ::ApplySoundSettings(); }
// Index 0 is a valid hit, so only a negative result means the name is missing. The other lookups
// in this file test the same way.
bool CGameBaseServices::HasFrame(const char* name) { return GetFrameList().Find(name, -1) >= 0; }
bool CGameBaseServices::HasFrameOverlayOptions(const char* name) { return GetFrameOverlayOptionsList().Find(name, -1) >= 0; }

// Resolves both names to list entries and hands them to the player. The call blocks: Show first
// waits for and fades out an earlier splash, then returns only once the new one has faded in.
// splash must not be null.
void CGameBaseServices::ShowSplash(CSplashPlayer* splash, const char* frameName, const char* overlayName)
{
    CFrameList& frames = GetFrameList();
    const int32_t frameIndex = frames.Find(frameName, -1);
    // An unknown frame name leaves a splash that is already showing untouched, as Show is not
    // reached.
    if (frameIndex < 0)
        return;
    CFrameOverlayOptions* overlays = nullptr;
    if (overlayName) {
        CFrameOverlayOptionsList& list = GetFrameOverlayOptionsList();
        const int32_t overlayIndex = list.Find(overlayName, -1);
        // An overlay name that is not in the list is no error: the frame is then shown without an
        // overlay.
        if (overlayIndex >= 0)
            overlays = list.GetAt(uint32_t(overlayIndex));
    }
    // The frame stays the list's property. With overlays the player draws on its own copy, so the
    // listed frame keeps its pixels.
    splash->Show(frames.GetAt(uint32_t(frameIndex)), overlays, nullptr);
}

bool CGameBaseServices::HasMusicTrack(const char* name)
{
    // The player fills the music list when it is first built.
    GetMusicPlayer();
    return GetMusicFileList().Find(name, -1) >= 0;
}

void CGameBaseServices::SetNextMusicTrack(const char* name)
{
    // Without a player the track name is dropped, not kept for a later one; UpdateMusic and
    // MusicTick likewise do nothing.
    if (CMusicPlayer* player = GetMusicPlayer())
        player->SetNextTrack(name);
}

void CGameBaseServices::UpdateMusic()
{
    if (CMusicPlayer* player = GetMusicPlayer())
        player->Update();
}

void CGameBaseServices::PumpWindowsMessages() { ::PumpWindowsMessages(); }
// The same seed brings back the same std::rand sequence.
void CGameBaseServices::SeedRandom(unsigned seed) { std::srand(seed); }
void CGameBaseServices::BuildAALineTables() { ::BuildAALineTables(); }
void CGameBaseServices::LoadLocalizationText() { ::LoadLocalizationText(); }

void CGameBaseServices::SoundNextFrame() { GetSoundDevice().NextFrame(); }

void CGameBaseServices::MusicTick(float seconds)
{
    if (CMusicPlayer* player = GetMusicPlayer())
        player->Tick(seconds);
}

bool CGameBaseServices::IsDirect3DDeviceReady() { return ::IsDirect3DDeviceReady(); }
void CGameBaseServices::UpdateFade(float seconds) { GetScreenFrame().UpdateFade(seconds); }
bool CGameBaseServices::PresentScreen() { return GetScreenFrame().Present(); }
bool CGameBaseServices::PlaySound(const char* name) { return GetSoundList().PlayByName(name); }
// The rate meters take their one-second cap from this clock's frequency, so a replacement must
// count in the same unit. It should not return 0 as a time either, because a meter reads a stamp
// of 0 as not marked yet.
uint64_t CGameBaseServices::ReadClock() { return GetMillisecondClock(); }
bool CGameBaseServices::IsProfilingOn() { return IsPerformanceMonitoringOn(); }

void CGameBaseServices::ClearKeyboard()
{
    if (CKeyboardState* keyboard = GetKeyboardState())
        keyboard->ClearAll(false);
}

void CGameBaseServices::UseSystemCursor()
{
    if (CMouseState* mouse = GetMouseState())
        mouse->UseSystemCursor();
}

void CGameBaseServices::UseDrawnCursor()
{
    if (CMouseState* mouse = GetMouseState())
        mouse->UseDrawnCursor();
}

// The destructor of CGameBase calls this twice, so a replacement must accept a second close.
void CGameBaseServices::CloseSoundDevice() { GetSoundDevice().Close(); }
void CGameBaseServices::UnmountAllArchives() { ::UnmountAllArchives(); }
void CGameBaseServices::FreeAALineTables() { ::FreeAALineTables(); }
void CGameBaseServices::DisposeAllFileLists() { CFileListList::GetGlobal().DisposeAll(); }

namespace {
// Null means the built-in object, so the services can be used before anything has been installed.
CGameBaseServices* g_pInstalledServices = nullptr;
}

CGameBaseServices& GetGameBaseServices()
{
    // Built on the first call rather than at program start, so it does not depend on the order in
    // which static objects are initialised.
    static CGameBaseServices s_RealServices;
    // Callers such as CGameBase::Update keep this reference for their whole run, so an object
    // installed meanwhile is seen only at the next fetch.
    return g_pInstalledServices ? *g_pInstalledServices : s_RealServices;
}

// The object must stay alive until another one or null is installed, and until no caller still
// holds a reference to it.
void SetGameBaseServices(CGameBaseServices* services) { g_pInstalledServices = services; }
