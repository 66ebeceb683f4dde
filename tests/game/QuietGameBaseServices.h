// Game services for the game object's tests and the benchmarks:
// every step does nothing, the questions the start-up asks are answered from
// fields, and what the tests look at is noted. The clock is set by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameBaseServices.h"

// A declaration is enough, as the class is only taken by reference here.
class CJString;

namespace game_test {

// Lets a game object go through its start-up and frames without files, devices or a window. The
// answers describe a plain start: no command-line switches, no files found, an 800 x 600 screen
// and, unless m_bHasLogo is cleared, a company logo. Tests set the public fields beforehand and
// read the notes afterwards.
class QuietServices : public CGameBaseServices {
public:
    void SortClassRegistry() override {}
    void SuspendFileAccessHook() override {}
    void ResumeFileAccessHook() override {}
    void HideCursor() override {}
    bool TestSaveFile(const char*) override { return true; }
    // Leaves the caller's string as it was passed in.
    void GetApplicationName(CJString&) override {}
    void SetSettingsFileName(const char*) override {}
    void MountStartupArchives(const char*) override {}
    bool FileExists(const char*) override { return false; }
    bool HasCommandLineSwitch(const char*) override { return false; }
    // Hands back the caller's default, in step with HasCommandLineSwitch, which denies every
    // switch.
    int GetCommandLineInt(const char*, int defaultValue) override { return defaultValue; }
    void SetNoJpegFrames(bool) override {}
    void SetFrameCompression(bool) override {}
    void MarkDirect3DDeviceReady() override {}
    void SetFrameBitDepth(uint32_t) override {}
    void SetFullScreenMode() override {}
    void SetWindowedMode() override {}
    void SetScreenBrightness(float) override {}
    uint32_t GetScreenWidth() override { return 800; }
    uint32_t GetScreenHeight() override { return 600; }
    void EnableStartupLog(uint32_t, uint32_t) override {}
    void InitialiseFrameList() override {}
    void InitialiseFrameOverlayOptionsList() override {}
    void LoadFontFileList() override {}
    void InitialiseFontList() override {}
    void LoadAllFileListsFromFolders() override {}
    void BuildBlitTables(const char*, const char*) override {}
    void OpenSoundDevice() override {}
    void EnumerateSounds(const char*, const char*, const char*) override {}
    void ApplySoundSettings() override {}
    // Only the exact name "CompanyLogo" is ever found. Clearing m_bHasLogo makes every frame
    // missing, for the start without a logo. The name must not be null while the logo is on, since
    // it is made into a string.
    bool HasFrame(const char* name) override { return m_bHasLogo && std::string(name) == "CompanyLogo"; }
    bool HasFrameOverlayOptions(const char*) override { return false; }
    void ShowSplash(CSplashPlayer* splash, const char* frameName, const char*) override
    {
        // The frame name is copied, but the player is only a borrowed pointer: it may outlive the
        // splash, so compare it rather than use it later.
        m_Splashes.push_back({ splash, frameName });
    }
    bool HasMusicTrack(const char* name) override
    {
        // Questions are noted in the same list as requests. A track that is asked about and then
        // set appears twice, so tests should look at the last entry rather than count them.
        m_MusicAsked.push_back(name);
        return true;
    }
    // A null name is noted as an empty string, because a std::string cannot be built from null.
    void SetNextMusicTrack(const char* name) override { m_MusicAsked.push_back(name ? name : ""); }
    void UpdateMusic() override {}
    void PumpWindowsMessages() override {}
    void SeedRandom(unsigned) override {}
    void BuildAALineTables() override {}
    void LoadLocalizationText() override {}
    void SoundNextFrame() override {}
    void MusicTick(float) override {}
    bool IsDirect3DDeviceReady() override { return false; }
    void UpdateFade(float) override {}
    bool PresentScreen() override
    {
        // Counts presented frames. Returning true reports each one as a success.
        ++m_Presents;
        return true;
    }
    bool PlaySound(const char*) override { return false; }
    // Time stands still until a test changes m_Clock, so two reads in a row differ by 0.
    uint64_t ReadClock() override { return m_Clock; }
    bool IsProfilingOn() override { return false; }
    void ClearKeyboard() override {}
    void UseSystemCursor() override {}
    void UseDrawnCursor() override {}
    void CloseSoundDevice() override {}
    void UnmountAllArchives() override {}
    void FreeAALineTables() override {}
    void DisposeAllFileLists() override {}

    struct Splash {
        CSplashPlayer* player;
        std::string frame;
    };
    bool m_bHasLogo = true;
    std::vector<Splash> m_Splashes;
    std::vector<std::string> m_MusicAsked;
    uint32_t m_Presents = 0;
    uint64_t m_Clock = 0;
};

} // namespace game_test
