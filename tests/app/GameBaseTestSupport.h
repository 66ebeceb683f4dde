// Stand-ins for the game base's tests: services that record each step of the
// start-up, the tails and the shut-down (and answer its questions from
// sets the test fills), a fake clock, and a game that records its updates
// and draws.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameBase.h"
#include "app/GameBaseServices.h"
#include "app/RateMeter.h"
#include "foundation/system/IniSettings.h"
#include "foundation/text/String.h"

namespace gamebase_test {

// Steps are written to the call list as text with most of their arguments, and questions are
// answered from the public fields. Plain questions such as FileExists or HasFrame are not
// recorded, so asking one more often leaves the lists unchanged. The tests compare the texts
// exactly, so changing a format here means changing the expected lists as well.
class RecordingServices : public CGameBaseServices {
public:
    std::vector<std::string> calls;
    bool saveWorks = true;
    std::string appName = "Test Game";
    // The settings file the test points the options section at, whatever
    // name the start-up gives.
    std::string settingsFile;
    std::string settingsName;
    std::set<std::string> files, switches, frames, overlays, tracks, sounds;
    // A value below zero means the switch is not given. Zero and above is handed back as it is,
    // valid depth or not, so that the start-up has to judge it.
    int bitDepthSwitch = -1;
    // Time stands still unless a test changes this value.
    uint64_t clock = 0;
    bool profiling = false;
    bool deviceReady = true;

    // Calls made while no game was current.
    std::vector<std::string> beforeCurrentGame;

    // A call made with no current game goes into both lists, so the main list stays complete and
    // in order. The current game is looked up at the moment of the call, which lets a test see
    // which steps ran before the game was set.
    void Record(const std::string& call)
    {
        calls.push_back(call);
        if (!GetCurrentGame())
            beforeCurrentGame.push_back(call);
    }
    // The whole text must match, arguments included: "SetFrameCompression 0" is not found by
    // asking for "SetFrameCompression".
    bool Called(const std::string& call) const
    {
        for (const std::string& c : calls)
            if (c == call)
                return true;
        return false;
    }
    // Index of the first call, or -1.
    int IndexOf(const std::string& call) const
    {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call)
                return int(i);
        return -1;
    }

    void SortClassRegistry() override { Record("SortClassRegistry"); }
    void SuspendFileAccessHook() override { Record("SuspendFileAccessHook"); }
    void ResumeFileAccessHook() override { Record("ResumeFileAccessHook"); }
    void HideCursor() override { Record("HideCursor"); }
    // No file is touched. The answer decides how the start-up names the settings file and whether
    // it starts the track.
    bool TestSaveFile(const char* name) override
    {
        Record(std::string("TestSaveFile ") + name);
        return saveWorks;
    }
    void GetApplicationName(CJString& out) override { out = appName.c_str(); }
    void SetSettingsFileName(const char* name) override
    {
        // The name is left out of the recorded text and kept in settingsName, so the expected call
        // list is the same whatever the application is called.
        Record("SetSettingsFileName");
        settingsName = name;
        // Empty: the real name, as the start-up made it.
        GetOptionsIniSection().SetFileName(settingsFile.empty() ? name : settingsFile.c_str());
    }
    void MountStartupArchives(const char* dataFolder) override { Record(std::string("Mount ") + dataFolder); }
    bool FileExists(const char* name) override { return files.count(name) != 0; }
    bool HasCommandLineSwitch(const char* name) override { return switches.count(name) != 0; }
    // Just the screen depth switch can be set by a test. A question about another switch gets the
    // caller's default.
    int GetCommandLineInt(const char* name, int defaultValue) override
    {
        return std::string(name) == "/ScreenBitDepth" && bitDepthSwitch >= 0 ? bitDepthSwitch : defaultValue;
    }
    void SetNoJpegFrames(bool on) override { Record(std::string("SetNoJpegFrames ") + (on ? "1" : "0")); }
    void SetFrameCompression(bool on) override { Record(std::string("SetFrameCompression ") + (on ? "1" : "0")); }
    void MarkDirect3DDeviceReady() override { Record("MarkDirect3DDeviceReady"); }
    void SetFrameBitDepth(uint32_t depth) override { Record("SetFrameBitDepth " + std::to_string(depth)); }
    void SetFullScreenMode() override { Record("SetFullScreenMode"); }
    void SetWindowedMode() override { Record("SetWindowedMode"); }
    // std::to_string prints a float with six decimals, so 0.5 is recorded as "0.500000".
    void SetScreenBrightness(float brightness) override { Record("SetScreenBrightness " + std::to_string(brightness)); }
    // The fixed 640 by 480 differs from the 800 by 600 that the start-up writes to the settings
    // file, so a test can tell which of the two a step used.
    uint32_t GetScreenWidth() override { return 640; }
    uint32_t GetScreenHeight() override { return 480; }
    void EnableStartupLog(uint32_t w, uint32_t h) override
    {
        Record("EnableStartupLog " + std::to_string(w) + "x" + std::to_string(h));
    }
    void InitialiseFrameList() override { Record("InitialiseFrameList"); }
    void InitialiseFrameOverlayOptionsList() override { Record("InitialiseFrameOverlayOptionsList"); }
    void LoadFontFileList() override { Record("LoadFontFileList"); }
    void InitialiseFontList() override { Record("InitialiseFontList"); }
    void LoadAllFileListsFromFolders() override { Record("LoadAllFileListsFromFolders"); }
    void BuildBlitTables(const char* folder, const char* name) override
    {
        Record(std::string("BuildBlitTables ") + folder + " " + name);
    }
    void OpenSoundDevice() override { Record("OpenSoundDevice"); }
    void EnumerateSounds(const char* folder, const char* first, const char* second) override
    {
        Record(std::string("EnumerateSounds ") + folder + " " + first + " " + second);
    }
    void ApplySoundSettings() override { Record("ApplySoundSettings"); }
    bool HasFrame(const char* name) override { return frames.count(name) != 0; }
    bool HasFrameOverlayOptions(const char* name) override { return overlays.count(name) != 0; }
    // The overlay may be null and is then written as "-". The frame name must not be null, since
    // it is added to the text directly. The player is not used.
    void ShowSplash(CSplashPlayer*, const char* frame, const char* overlay) override
    {
        Record(std::string("ShowSplash ") + frame + " " + (overlay ? overlay : "-"));
    }
    bool HasMusicTrack(const char* name) override { return tracks.count(name) != 0; }
    void SetNextMusicTrack(const char* name) override { Record(std::string("SetNextMusicTrack ") + name); }
    void UpdateMusic() override { Record("UpdateMusic"); }
    void PumpWindowsMessages() override { Record("PumpWindowsMessages"); }
    void SeedRandom(unsigned seed) override { Record("SeedRandom " + std::to_string(seed)); }
    void BuildAALineTables() override { Record("BuildAALineTables"); }
    void LoadLocalizationText() override { Record("LoadLocalizationText"); }

    void SoundNextFrame() override { Record("SoundNextFrame"); }
    // The length of the tick is not recorded, so a test sees that the music was ticked but not by
    // how much. UpdateFade does the same.
    void MusicTick(float) override { Record("MusicTick"); }
    bool IsDirect3DDeviceReady() override { return deviceReady; }
    void UpdateFade(float) override { Record("UpdateFade"); }
    bool PresentScreen() override
    {
        Record("PresentScreen");
        return true;
    }
    // The try is recorded before it is answered, so names that fail are in the list too. True
    // means that the exact name is in the sounds set.
    bool PlaySound(const char* name) override
    {
        Record(std::string("PlaySound ") + name);
        return sounds.count(name) != 0;
    }
    uint64_t ReadClock() override { return clock; }
    bool IsProfilingOn() override { return profiling; }

    void ClearKeyboard() override { Record("ClearKeyboard"); }
    void UseSystemCursor() override { Record("UseSystemCursor"); }
    void UseDrawnCursor() override { Record("UseDrawnCursor"); }

    void CloseSoundDevice() override { Record("CloseSoundDevice"); }
    void UnmountAllArchives() override { Record("UnmountAllArchives"); }
    void FreeAALineTables() override { Record("FreeAALineTables"); }
    void DisposeAllFileLists() override { Record("DisposeAllFileLists"); }
};

// Installs the services for the life of the scope.
class ScopedServices {
public:
    // The services are borrowed, not owned, and must outlive this scope.
    explicit ScopedServices(CGameBaseServices* services) { SetGameBaseServices(services); }
    // Null is installed, not whatever was there before, so these scopes must not be nested: after
    // the inner one ends, the outer one's services are gone as well.
    ~ScopedServices() { SetGameBaseServices(nullptr); }
    // Copying is ruled out because the copy's destructor would remove the services while the first
    // scope still needs them.
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;
};

// A game with the shooter's steps. By default it records its updates and
// draws in place of the tails; with tails on it runs them.
class RecordingGame : public CGameBase {
public:
    explicit RecordingGame(CSplashPlayer* splash = nullptr, const char* startupTrack = nullptr)
        : CGameBase(1.0f / 90.0f, 1.0f / 30.0f, 1.0f / 6.0f, splash, startupTrack, nullptr)
    {
    }

    std::vector<float> updates;
    uint32_t draws = 0;
    bool runTails = false;

    // The update is noted before the base class runs, so it is counted with the tails on or off.
    void Update(float seconds) override
    {
        updates.push_back(seconds);
        if (runTails)
            CGameBase::Update(seconds);
    }
    // Without the tails the draw is counted and reported as true, and nothing is presented.
    bool Draw() override
    {
        ++draws;
        return runTails ? CGameBase::Draw() : true;
    }
    // These answers are constant, so the level and game times do not move however many updates
    // run.
    float GetLevelTime() override { return 0.0f; }
    float GetGameTime() override { return 0.0f; }
    bool IsMenuOpen() override { return false; }
};

// Runs the test from another current folder.
class ScopedCurrentFolder {
public:
    // The old folder is remembered just when it could be read and the change worked. If either
    // fails, m_Saved is empty and the destructor leaves the current folder alone.
    explicit ScopedCurrentFolder(const std::string& folder)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof(buffer)))
            m_Saved = buffer;
        if (chdir(folder.c_str()) != 0)
            m_Saved.clear();
    }
    ~ScopedCurrentFolder()
    {
        // A failed return is ignored, as a destructor has no good way to report it.
        if (!m_Saved.empty() && chdir(m_Saved.c_str()) != 0) {
        }
    }
    // A copy would change the folder back a second time, possibly after another scope had moved
    // it.
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string m_Saved;
};

} // namespace gamebase_test
