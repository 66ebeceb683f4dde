// What the engine start-up, the tails and the shut-down of CGameBase ask of
// the subsystems below, one call per step. The default object makes the real
// calls; tests install a recording one to see the order of the steps and to
// answer the questions (does a file exist, is there a "CompanyLogo") without
// the whole engine behind them.
#pragma once

#include <cstdint>

class CJString;
class CSplashPlayer;

class CGameBaseServices {
public:
    virtual ~CGameBaseServices() = default;

    // --- start-up -------------------------------------------------------------------------
    virtual void SortClassRegistry();
    virtual void SuspendFileAccessHook();
    virtual void ResumeFileAccessHook();
    virtual void HideCursor();
    // Opens name for writing (mode "wb") and, when that works, removes it.
    virtual bool TestSaveFile(const char* name);
    virtual void GetApplicationName(CJString& out);
    // Names the settings file and reads the tinker options' values from it,
    // so the switches count from the next step of the start-up on.
    virtual void SetSettingsFileName(const char* name);
    virtual void MountStartupArchives(const char* dataFolder);
    virtual bool FileExists(const char* name);
    virtual bool HasCommandLineSwitch(const char* name);
    virtual int GetCommandLineInt(const char* name, int defaultValue);
    virtual void SetNoJpegFrames(bool on);
    virtual void SetFrameCompression(bool on);
    virtual void MarkDirect3DDeviceReady();
    virtual void SetFrameBitDepth(uint32_t depth);
    virtual void SetFullScreenMode();
    virtual void SetWindowedMode();
    virtual void SetScreenBrightness(float brightness);
    virtual uint32_t GetScreenWidth();
    virtual uint32_t GetScreenHeight();
    virtual void EnableStartupLog(uint32_t width, uint32_t height);
    virtual void InitialiseFrameList();
    virtual void InitialiseFrameOverlayOptionsList();
    virtual void LoadFontFileList();
    virtual void InitialiseFontList();
    virtual void LoadAllFileListsFromFolders();
    virtual void BuildBlitTables(const char* paletteFolder, const char* paletteName);
    virtual void OpenSoundDevice();
    virtual void EnumerateSounds(const char* folder, const char* firstExtension, const char* secondExtension);
    virtual void ApplySoundSettings();
    virtual bool HasFrame(const char* name);
    virtual bool HasFrameOverlayOptions(const char* name);
    // overlayName may be null.
    virtual void ShowSplash(CSplashPlayer* splash, const char* frameName, const char* overlayName);
    virtual bool HasMusicTrack(const char* name);
    virtual void SetNextMusicTrack(const char* name);
    virtual void UpdateMusic();
    virtual void PumpWindowsMessages();
    virtual void SeedRandom(unsigned seed);
    virtual void BuildAALineTables();
    virtual void LoadLocalizationText();

    // --- tails ----------------------------------------------------------------------------
    virtual void SoundNextFrame();
    virtual void MusicTick(float seconds);
    virtual bool IsDirect3DDeviceReady();
    virtual void UpdateFade(float seconds);
    virtual bool PresentScreen();
    virtual bool PlaySound(const char* name);
    virtual uint64_t ReadClock();
    virtual bool IsProfilingOn();

    // --- activation -----------------------------------------------------------------------
    virtual void ClearKeyboard();
    virtual void UseSystemCursor();
    virtual void UseDrawnCursor();

    // --- shut-down ------------------------------------------------------------------------
    virtual void CloseSoundDevice();
    virtual void UnmountAllArchives();
    virtual void FreeAALineTables();
    virtual void DisposeAllFileLists();
};

// The installed services; the real ones unless a test installed others.
CGameBaseServices& GetGameBaseServices();
// Not owned; null restores the real services.
void SetGameBaseServices(CGameBaseServices* services);
