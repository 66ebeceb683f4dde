// The engine start-up and shut-down of the game base with recording
// services: the order of the steps, the settings file's name, the video
// settings, the splash, the message handlers, the command queue and holds.
#include "app/GameBaseFixture.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/SplashPlayer.h"
#include "foundation/system/FrameworkServices.h"
#include "objects/messages/Command.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "objects/messages/MessageTypes.h"

namespace {

using gamebase_test::GameBaseFixture;
using gamebase_test::RecordingGame;
using gamebase_test::ScopedCurrentFolder;
using Calls = std::vector<std::string>;

// The calls from the first of `from` on.
Calls CallsFrom(const Calls& calls, size_t from) { return Calls(calls.begin() + long(from), calls.end()); }

// The whole call list is compared, so a step added, dropped or moved during start-up fails here.
// The frame, overlay and track sets are filled to make the optional splash and music steps show up
// in the list too.
TEST_F(GameBaseFixture, StartUpRunsItsStepsInOrderWithTheGameCurrentFirst)
{
    // These sets must be filled before MakeGame, because the start-up asks its questions while
    // MakeGame runs.
    m_Services.frames = { "CompanyLogo" };
    m_Services.overlays = { "CompanyLogo" };
    m_Services.tracks = { "Mystery.wav" };
    CSplashPlayer splash;
    RecordingGame& game = MakeGame(&splash, "Mystery.wav");

    // Two steps come twice by design of the sequence: the cursor is hidden before the save test
    // and again after the brightness, and the frame depth is set to 32 before the screen mode and
    // to the chosen depth after it. The 640x480 in the log step comes from the recording services,
    // not from the settings file.
    const Calls expected = { "SortClassRegistry", "SuspendFileAccessHook", "HideCursor", "TestSaveFile TestSave.dat",
        "SetSettingsFileName", "Mount Data", "MarkDirect3DDeviceReady", "SetFrameBitDepth 32", "SetFullScreenMode",
        "SetFrameBitDepth 32", "SetScreenBrightness 1.000000", "HideCursor", "EnableStartupLog 640x480",
        "InitialiseFrameList", "InitialiseFrameOverlayOptionsList", "LoadFontFileList", "InitialiseFontList",
        "LoadAllFileListsFromFolders", "BuildBlitTables Palettes GamePalette", "OpenSoundDevice",
        "EnumerateSounds Sounds .wav .ogg", "ApplySoundSettings", "ShowSplash CompanyLogo CompanyLogo",
        "SetNextMusicTrack Mystery.wav", "UpdateMusic", "PumpWindowsMessages", "SeedRandom 34695",
        "BuildAALineTables", "LoadLocalizationText", "ResumeFileAccessHook" };
    EXPECT_EQ(m_Services.calls, expected);
    // The registry is sorted in the same step that makes the game current;
    // every later step finds the game.
    EXPECT_EQ(m_Services.beforeCurrentGame, Calls({ "SortClassRegistry" }));
    // Both lookups must give the same object. The second returns an interface pointer, so the
    // game's address is converted to that interface before the comparison.
    EXPECT_EQ(GetCurrentGame(), &game);
    EXPECT_EQ(GetRunningGame(), static_cast<IRunningGame*>(&game));
    EXPECT_TRUE(game.IsRealTime());
    EXPECT_EQ(game.GetDrawEvery(), 1u);
    EXPECT_TRUE(game.GetActivationState());
    EXPECT_FALSE(game.KeepsRunningWhileInactive());
    EXPECT_FALSE(game.IsDisplayFps());
}

// This test uses the real services in place of the recorder, so a file is really written. The name
// is relative, which is why the current folder is first moved to the temporary one.
TEST_F(GameBaseFixture, RealSaveTestMakesAndRemovesTheFile)
{
    ScopedCurrentFolder here(m_Folder.Path());
    CGameBaseServices real;
    EXPECT_TRUE(real.TestSaveFile("TestSave.dat"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder.File("TestSave.dat")));
}

// The filter drops the '-' and the '!' but keeps letters, digits and the space, so "Test-Game 1!"
// becomes "TestGame 1". When the save test succeeds, the name gets a current-folder prefix and the
// ending ".CFG". The four backslashes in the literal are two in the name itself.
TEST_F(GameBaseFixture, SettingsFileIsNamedFromTheFilteredApplicationName)
{
    ScopedCurrentFolder here(m_Folder.Path());
    m_Services.appName = "Test-Game 1!";
    // With this empty, the recording services pass the start-up's own name on to the options
    // section, so the file is made under that name.
    m_Services.settingsFile.clear();
    m_Services.tracks = { "Mystery.wav" };
    MakeGame(nullptr, "Mystery.wav");
    EXPECT_EQ(m_Services.settingsName, ".\\\\TestGame 1.CFG");
    // Read as "./TestGame 1.CFG": the program folder.
    EXPECT_NE(TempFolder::Read(m_Folder.File("TestGame 1.CFG")).find("Screen Width=800"), std::string::npos);
    // The save test succeeded and the track exists, so the music starts. The next test has the
    // same track but a failing save test.
    EXPECT_TRUE(m_Services.Called("UpdateMusic"));
}

// A failing save test changes two things: the settings name loses its folder prefix and ends in
// "CD.INI", which sends the file to the per-user folder, and the start-up track is left alone
// although the services have it.
TEST_F(GameBaseFixture, WithoutSavingTheSettingsGoToThePerUserFolderAndNoTrackStarts)
{
    ScopedCurrentFolder here(m_Folder.Path());
    const char* savedHome = std::getenv("XDG_CONFIG_HOME");
    // The text is copied before setenv, since changing the variable may invalidate the pointer
    // from getenv. Afterwards the pointer serves just to tell an unset variable from an empty one.
    const std::string restore = savedHome ? savedHome : "";
    setenv("XDG_CONFIG_HOME", m_Folder.Path().c_str(), 1);
    m_Services.appName = "Test-Game 1!";
    m_Services.settingsFile.clear();
    m_Services.saveWorks = false;
    m_Services.tracks = { "Mystery.wav" };
    MakeGame(nullptr, "Mystery.wav");
    // The game ends while the variable still points at the temporary folder, so its shut-down sees
    // the same per-user folder as its start-up.
    m_pGame.reset();
    if (savedHome)
        setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(m_Services.settingsName, "TestGame 1CD.INI");
    EXPECT_TRUE(std::filesystem::exists(m_Folder.File("drova/TestGame 1CD.INI")));
    // The current folder is the temporary one, so a bare name opened without the per-user folder
    // would have left its file here.
    EXPECT_FALSE(std::filesystem::exists(m_Folder.File("TestGame 1CD.INI")));
    EXPECT_FALSE(m_Services.Called("UpdateMusic"));
    EXPECT_FALSE(m_Services.Called("PumpWindowsMessages"));
}

// The file is read while the game is still alive, so the sizes must be written during start-up and
// not put off until shut-down. The defaults of 800 by 600 differ from the 640 by 480 that the
// services report.
TEST_F(GameBaseFixture, EmptySettingsFileGainsTheScreenSize)
{
    TempFolder::Write(m_Services.settingsFile, "");
    MakeGame();
    const std::string text = TempFolder::Read(m_Services.settingsFile);
    EXPECT_NE(text.find("Screen Width=800"), std::string::npos) << text;
    EXPECT_NE(text.find("Screen Height=600"), std::string::npos) << text;
}

// One row gives the inputs and the calls they should lead to. The settings text goes below the
// section heading, the mode is the recorded call's name, and the brightness is text because the
// recorder prints floats with six decimals.
struct VideoCase {
    const char* settings;
    int depthSwitch; // -1: not given
    const char* mode;
    uint32_t depth;
    const char* brightness;
};

TEST_F(GameBaseFixture, VideoSettingsTakeOnlyValidDepthsAndFiniteBrightness)
{
    // Depths 16 and 24 are taken as given, while 7 from the switch and 0 from the file fall back
    // to 32. A brightness that is not a number becomes 1, and -3 is raised to 0. With no settings
    // at all the result is full screen, 32 bits and brightness 1.
    const VideoCase cases[] = {
        { "", -1, "SetFullScreenMode", 32, "1.000000" },
        { "", 16, "SetFullScreenMode", 16, "1.000000" },
        { "", 7, "SetFullScreenMode", 32, "1.000000" },
        { "Screen Bit Depth=24\n", -1, "SetFullScreenMode", 24, "1.000000" },
        { "Screen Bit Depth=0\n", -1, "SetFullScreenMode", 32, "1.000000" },
        { "Full Screen=0\nScreen Brightness=0.5\n", -1, "SetWindowedMode", 32, "0.500000" },
        { "Screen Brightness=nan\n", -1, "SetFullScreenMode", 32, "1.000000" },
        { "Screen Brightness=-3\n", -1, "SetFullScreenMode", 32, "0.000000" },
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " switch " + std::to_string(c.depthSwitch));
        TempFolder::Write(m_Services.settingsFile, std::string("[Options]\n") + c.settings);
        m_Services.bitDepthSwitch = c.depthSwitch;
        m_Services.calls.clear();
        MakeGame();
        const int ready = m_Services.IndexOf("MarkDirect3DDeviceReady");
        // The video step is the five calls from the device mark on. The first depth is 32 in each
        // row, and the row's own depth follows the mode, so a row with 16 gives 32, mode, 16,
        // brightness.
        const Calls video(m_Services.calls.begin() + ready, m_Services.calls.begin() + ready + 5);
        EXPECT_EQ(video,
            Calls({ "MarkDirect3DDeviceReady", "SetFrameBitDepth 32", c.mode,
                "SetFrameBitDepth " + std::to_string(c.depth), std::string("SetScreenBrightness ") + c.brightness }));
        // Ending the game here puts its shut-down calls ahead of the next row's clear, so they
        // cannot mix with that row's start-up.
        m_pGame.reset();
    }
}

// With true passed, the second depth call is left out: four calls are expected where the start-up
// makes five, and the 16 from the switch is not applied.
TEST_F(GameBaseFixture, KeepingTheFrameDepthLeavesItAt32)
{
    m_Services.bitDepthSwitch = 16;
    RecordingGame& game = MakeGame();
    // The start-up has already applied the video settings once, with the depth of 16. Clearing
    // leaves just the calls of the pass below.
    m_Services.calls.clear();
    game.ApplyVideoSettings(true);
    EXPECT_EQ(m_Services.calls,
        Calls({ "MarkDirect3DDeviceReady", "SetFrameBitDepth 32", "SetFullScreenMode", "SetScreenBrightness 1.000000" }));
}

TEST_F(GameBaseFixture, ImageSwitches)
{
    struct Case {
        const char* file;
        const char* cmdSwitch;
        bool noJpeg;
        bool noCompression;
    };
    // Either the file Artist.txt or the /NoJPEG switch turns JPEG frames off. The compression
    // switch is independent of both.
    const Case cases[] = {
        { nullptr, nullptr, false, false },
        { "Artist.txt", nullptr, true, false },
        { nullptr, "/NoJPEG", true, false },
        { nullptr, "/NoCompression", false, true },
    };
    for (const Case& c : cases) {
        m_Services.files.clear();
        m_Services.switches.clear();
        if (c.file)
            m_Services.files.insert(c.file);
        if (c.cmdSwitch)
            m_Services.switches.insert(c.cmdSwitch);
        m_Services.calls.clear();
        MakeGame();
        // Called matches the whole text, so a false result holds both when the call is not made
        // and when it is made with 0. Googletest prints a null string pointer as "(null)", so rows
        // without a file or switch can be streamed too.
        EXPECT_EQ(m_Services.Called("SetNoJpegFrames 1"), c.noJpeg) << c.file << c.cmdSwitch;
        EXPECT_EQ(m_Services.Called("SetFrameCompression 0"), c.noCompression);
        m_pGame.reset();
    }
}

// The splash needs both a player and the logo frame. The overlay is optional: without it the
// splash is still shown with a null overlay, which the recorder writes as "-".
TEST_F(GameBaseFixture, CompanySplashOnlyWithTheLogoFrameAndItsLayerOnlyWhenThereIsOne)
{
    struct Case {
        bool splashGiven, frame, overlay;
        const char* expected; // null: no splash
    };
    const Case cases[] = {
        { true, true, true, "ShowSplash CompanyLogo CompanyLogo" },
        { true, true, false, "ShowSplash CompanyLogo -" },
        { true, false, true, nullptr },
        { false, true, true, nullptr },
    };
    CSplashPlayer splash;
    for (const Case& c : cases) {
        m_Services.frames.clear();
        m_Services.overlays.clear();
        if (c.frame)
            m_Services.frames.insert("CompanyLogo");
        if (c.overlay)
            m_Services.overlays.insert("CompanyLogo");
        m_Services.calls.clear();
        MakeGame(c.splashGiven ? &splash : nullptr);
        int shown = 0;
        for (const std::string& call : m_Services.calls)
            if (call.rfind("ShowSplash", 0) == 0) {
                ++shown;
                // In a row that expects no splash, the comparison with an empty text fails and
                // prints the unwanted call.
                EXPECT_EQ(call, c.expected ? c.expected : "");
            }
        // The count catches what the loop cannot: a splash that is missing altogether, or one
        // shown twice.
        EXPECT_EQ(shown, c.expected ? 1 : 0);
        m_pGame.reset();
    }
}

// The commands hold a plain pointer to this log and write to it from their destructors, so it must
// outlive them. Each test therefore empties the queue or ends the game before its log goes out of
// scope.
struct CommandLog {
    std::vector<std::string> executed;
    std::vector<std::string> deleted;
};

// The two lists separate running from deleting: Execute writes to one and the destructor to the
// other, so a command deleted without being run appears in the second alone.
class LoggingCommand : public CCommand {
public:
    LoggingCommand(CommandLog* log, const char* name, CGameBase* queueOnRun = nullptr)
        : m_pLog(log)
        , m_Name(name)
        , m_pQueueOnRun(queueOnRun)
    {
    }
    ~LoggingCommand() override { m_pLog->deleted.push_back(m_Name); }
    void Execute() override
    {
        m_pLog->executed.push_back(m_Name);
        // The new command gets no game of its own to queue on, so the chain stops after one extra
        // command.
        if (m_pQueueOnRun)
            m_pQueueOnRun->QueueCommand(new LoggingCommand(m_pLog, "queued by B"));
    }

private:
    CommandLog* m_pLog;
    std::string m_Name;
    CGameBase* m_pQueueOnRun;
};

TEST_F(GameBaseFixture, QueuedCommandsRunAtTheNextUpdateInOrderAndAreDeleted)
{
    RecordingGame& game = MakeGame();
    // Without the tails, RecordingGame just notes the update and the base class, which runs the
    // queue, is not reached.
    game.runTails = true;
    CommandLog log;
    game.QueueCommand(new LoggingCommand(&log, "A"));
    game.QueueCommand(new LoggingCommand(&log, "B", &game));
    EXPECT_TRUE(log.executed.empty());
    game.Update(1.0f / 30.0f);
    // The third command is queued while B runs and still runs in this same update, so the queue
    // must cope with growing while it is being worked through.
    EXPECT_EQ(log.executed, Calls({ "A", "B", "queued by B" }));
    EXPECT_EQ(log.deleted, Calls({ "A", "B", "queued by B" }));
    EXPECT_EQ(game.GetQueuedCommandCount(), 0u);
    EXPECT_EQ(game.GetFrameNumber(), 1u);
}

// Commands still queued at shut-down are deleted from the last to the first, the reverse of the
// order in which an update runs them.
TEST_F(GameBaseFixture, ShutDownDeletesQueuedCommandsUnrunAndRunsItsStepsInOrder)
{
    RecordingGame& game = MakeGame();
    CommandLog log;
    game.QueueCommand(new LoggingCommand(&log, "first"));
    game.QueueCommand(new LoggingCommand(&log, "last"));
    // This marks where the start-up's calls end, so the comparison below covers the shut-down
    // alone.
    const size_t before = m_Services.calls.size();
    const uint32_t plugIns = GetGamePlugInList().GetCount();
    m_pGame.reset();

    EXPECT_TRUE(log.executed.empty());
    EXPECT_EQ(log.deleted, Calls({ "last", "first" }));
    // The sound device is closed twice, as the first step and again as the last, so closing must
    // stand being repeated.
    EXPECT_EQ(CallsFrom(m_Services.calls, before),
        Calls({ "CloseSoundDevice", "UnmountAllArchives", "FreeAALineTables", "DisposeAllFileLists",
            "CloseSoundDevice" }));
    EXPECT_EQ(GetCurrentGame(), nullptr);
    EXPECT_EQ(GetRunningGame(), nullptr);
    // The game and its three handlers have left the plug-in list.
    EXPECT_EQ(GetGamePlugInList().GetCount(), plugIns - 4);
}

// The name is tried as given, then with ".wav", then with ".ogg", stopping at the first that
// plays. "Blip" fails, "Blip.wav" plays and ".ogg" is not tried. "Missing.WAV" counts as having a
// type although it is in capitals, so it gets one try.
TEST_F(GameBaseFixture, PlaySoundBroadcastsPlayByNameAndWithTheFileTypeAdded)
{
    MakeGame();
    m_Services.sounds = { "UI/Button Action.wav", "Blip.wav", "Hum.ogg" };
    struct Case {
        const char* name;
        Calls plays;
    };
    const Case cases[] = {
        { "UI/Button Action.wav", { "PlaySound UI/Button Action.wav" } },
        { "Blip", { "PlaySound Blip", "PlaySound Blip.wav" } },
        { "Hum", { "PlaySound Hum", "PlaySound Hum.wav", "PlaySound Hum.ogg" } },
        // A name with its type is not tried with another.
        { "Missing.WAV", { "PlaySound Missing.WAV" } },
    };
    for (const Case& c : cases) {
        m_Services.calls.clear();
        CPlaySoundMessage message(c.name);
        // The broadcast gives true in the last row as well, so the message counts as handled even
        // when no sound was found.
        EXPECT_TRUE(BroadcastToGamePlugIns(GetGamePlugInList(), message));
        EXPECT_EQ(m_Services.calls, c.plays) << c.name;
    }
}

// The overrides keep what reaches the game's hooks, copying the text so that it can be checked
// after the reported string is gone.
class NoticeGame : public RecordingGame {
public:
    std::string programmingError, dataProblem;
    std::vector<uint32_t> typed;
    void OnProgrammingError(const CJString& text) override { programmingError = text.GetCString(); }
    void OnDataProblem(const CJString& text) override { dataProblem = text.GetCString(); }
    bool OnCharacterTyped(uint32_t character) override
    {
        typed.push_back(character);
        return true;
    }
};

TEST_F(GameBaseFixture, ReportsAndTypedCharactersReachTheGame)
{
    NoticeGame game;
    ReportProgrammingErrorToGame("bad stream");
    ReportDataProblemToGame("bad frame");
    EXPECT_EQ(game.programmingError, "bad stream");
    EXPECT_EQ(game.dataProblem, "bad frame");
    CCharacterTypedMessage typed('q');
    EXPECT_TRUE(BroadcastToGamePlugIns(GetGamePlugInList(), typed));
    EXPECT_EQ(game.typed, std::vector<uint32_t>({ 'q' }));

    // Idle processing is told by its type id alone, so a plain message with that id is enough. The
    // music update is the one service call it may cause.
    CMessage idle(GetDoIdleProcessingMessageTypeId());
    m_Services.calls.clear();
    EXPECT_TRUE(BroadcastToGamePlugIns(GetGamePlugInList(), idle));
    EXPECT_EQ(m_Services.calls, Calls({ "UpdateMusic" }));
}

// Holds of the two kinds are counted apart. A hold added with true stops counting while the game
// waives it, but one added with false holds the game regardless of the waiver.
TEST_F(GameBaseFixture, HoldCounts)
{
    class WaivingGame : public RecordingGame {
    public:
        bool waived = false;
        bool IsSecondHoldWaived() override { return waived; }
    };
    WaivingGame game;
    EXPECT_FALSE(game.IsHeld());
    game.AddHold(true);
    EXPECT_TRUE(game.IsHeld());
    game.waived = true;
    EXPECT_FALSE(game.IsHeld());
    game.AddHold(false);
    EXPECT_TRUE(game.IsHeld());
    game.ReleaseHold(false);
    game.ReleaseHold(true);
    // The waiver is taken back before the last check, so the game is free because both counts are
    // zero and not because a hold is being waived.
    game.waived = false;
    EXPECT_FALSE(game.IsHeld());
    EXPECT_EQ(game.GetHoldCount(false), 0);
    EXPECT_EQ(game.GetHoldCount(true), 0);
}

// Start-up leaves the game active, so activating it again returns false and calls nothing. A real
// change returns true and clears the keyboard in both directions. Coming back also restores the
// drawn cursor and applies the sound settings again.
TEST_F(GameBaseFixture, ActivationActsOnlyOnAChange)
{
    RecordingGame& game = MakeGame();
    m_Services.calls.clear();
    EXPECT_FALSE(game.OnActivate(true));
    EXPECT_TRUE(m_Services.calls.empty());
    EXPECT_TRUE(game.OnActivate(false));
    EXPECT_EQ(m_Services.calls, Calls({ "ClearKeyboard", "UseSystemCursor" }));
    m_Services.calls.clear();
    EXPECT_TRUE(game.OnActivate(true));
    EXPECT_EQ(m_Services.calls, Calls({ "ClearKeyboard", "UseDrawnCursor", "ApplySoundSettings" }));
}

} // namespace
