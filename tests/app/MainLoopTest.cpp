// The main window's procedure and the main loop under SDL's dummy video
// driver: SDL events are pushed, a recording game runs, the sleep and the
// process exit are replaced so nothing waits and nothing ends.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameBaseFixture.h"
#include "app/MainWindowServices.h"
#include "app/input/MessagePump.h"
#include "app/main/MainWindow.h"
#include "app/main/QuitPath.h"
#include "app/main/ScreenModes.h"
#include "app/main/StartGame.h"
#include "foundation/math/Rect.h"
#include "foundation/system/FatalDataError.h"
#include "graphics/frames/screen/DisplaySettings.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "platform/ProcessExit.h"
#include "platform/Sleep.h"
#include "platform/audio/AudioDevice.h"
#include "platform/gfx/RecordingDevice.h"
#include "platform/gfx/SdlDevice.h"
#include "sound/Sound.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundTestSupport.h"
#include "ui/input/KeyboardState.h"

namespace {

using gamebase_test::GameBaseFixture;
using gamebase_test::RecordingGame;

// The hooks that fill these globals are plain functions without a context argument, so their
// records cannot live in the fixture. SetUp empties them before each test.
std::vector<uint32_t> g_sleeps;
std::vector<int> g_exits;
// Set by the LoopGame destructor, because the game itself cannot be asked once it is deleted.
bool g_gameDeleted = false;

void RecordSleep(uint32_t milliseconds)
{
    g_sleeps.push_back(milliseconds);
}

// Returns to its caller instead of ending the process, so code after the exit call still runs. A
// second exit would show up as a second entry.
void RecordExit(int status)
{
    g_exits.push_back(status);
}

// Writes each callback as one line of text, in call order, so a test can compare the exact
// sequence. The steps themselves are counted in the updates list inherited from RecordingGame.
class LoopGame : public RecordingGame {
public:
    std::vector<std::string> events;

    ~LoopGame() override { g_gameDeleted = true; }
    bool OnActivate(bool active) override
    {
        // The event is noted before the base call, whose result is handed back, so recording does
        // not replace the base class's own activation handling.
        events.push_back(active ? "OnActivate 1" : "OnActivate 0");
        return CGameBase::OnActivate(active);
    }
    void OnResize(const CRect& rect) override
    {
        // A rectangle from 0, 0 to 800, 600 becomes "OnResize 0 0 800 600".
        events.push_back("OnResize " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
                         + std::to_string(rect.right) + " " + std::to_string(rect.bottom));
    }
    void OnScreenModeChanged() override { events.push_back("OnScreenModeChanged"); }
};

// The screen's device: headless recording, with full screen refused when
// the test asks.
std::shared_ptr<gfx::RecordingLog> g_deviceLog;
// Read at each device creation, so a test may set it after the factory is installed. Windowed
// requests pass regardless of it.
bool g_refuseFullScreen = false;

// Forwards each call to a newly made recording API. All of them share g_deviceLog, so the log's
// settings and records span every device that a test creates.
class FullScreenRefusingApi final : public gfx::Api {
public:
    gfx::Result GetAdapterDisplayMode(gfx::DisplayMode& out) override
    {
        return gfx::CreateRecordingApi(g_deviceLog, nullptr)->GetAdapterDisplayMode(out);
    }
    gfx::Result CreateDevice(const gfx::PresentParams& params, std::unique_ptr<gfx::Device>& out) override
    {
        // The refusal comes before the recording API is asked, so out is left untouched and the
        // caller sees an ordinary failed creation.
        if (g_refuseFullScreen && !params.windowed)
            return gfx::Result::Failed;
        return gfx::CreateRecordingApi(g_deviceLog, nullptr)->CreateDevice(params, out);
    }
};

std::unique_ptr<gfx::Api> MakeTestApi()
{
    return std::make_unique<FullScreenRefusingApi>();
}

// Queues the event under the main window's own SDL id, so the window must already exist. A failed
// ASSERT here leaves only this helper; the calling test carries on.
void PushWindowEvent(uint8_t which)
{
    SDL_Event event = {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    event.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(GetMainSdlWindow()));
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Pushed events do not change SDL's own keyboard state, so the modifiers have to travel inside the
// event. Any type other than SDL_KEYDOWN is marked as released.
void PushKey(uint32_t type, SDL_Keycode key, SDL_Scancode scancode, uint16_t mod)
{
    SDL_Event event = {};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    event.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(GetMainSdlWindow()));
    ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// Gives each test a fresh hidden or windowed start with one LoopGame. The pump, the screen, the
// keyboard and the hooks are process-wide, so SetUp and TearDown both reset them.
class MainLoopTest : public GameBaseFixture {
protected:
    void SetUp() override
    {
        GameBaseFixture::SetUp();
        g_sleeps.clear();
        g_exits.clear();
        g_gameDeleted = false;
        g_refuseFullScreen = false;
        // MakeTestApi's objects read this pointer when a device is created, so the log has to
        // exist before a screen mode is set.
        g_deviceLog = std::make_shared<gfx::RecordingLog>();
        // Both hooks go in before the window and the game are made, so a sleep or an exit through
        // them during the set-up is recorded as well.
        GetMessagePump().SetSleepFunction(RecordSleep);
        platform::SetProcessExitHook(RecordExit);
        // The old device is released while its own factory is still installed; the ready flag and
        // the remembered mode failures go with it, so no earlier test decides which modes are
        // tried.
        ReleaseScreenDevice();
        ClearDirect3DDeviceReady();
        ResetScreenModeFailures();
        gfx::SetApiFactory(MakeTestApi);
        InstallMainWindowServices();
        CreateMainWindow("Drova");
        // Drops a focus loss, a minimised flag or a quit request left by an earlier test. The
        // default state counts as active.
        GetMessagePump().GetState() = MainWindowInputState();
        // Profiling on: every pass that steps runs exactly one update.
        m_Services.profiling = true;
        // The game is owned through GetCurrentGame, not through this pointer: TearDown and the
        // quit path both delete it from there.
        m_pLoopGame = new LoopGame();
        // Opening the window can raise events of its own. They are pumped into the queue first and
        // then flushed, since otherwise they would mix with the exact event lists the tests
        // compare.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Keys an earlier test pressed, and what they typed, are not this one's.
        GetKeyboardState()->ClearAll(true);
    }
    void TearDown() override
    {
        GetKeyboardState()->ClearAll(true);
        // The quit path may already have deleted the game and cleared the current one. Deleting
        // m_pLoopGame here instead would then free it twice.
        if (CGameBase* game = GetCurrentGame())
            delete game;
        SetCurrentGame(nullptr);
        DestroyMainWindow();
        // The device goes before the factory is reset below, and the base fixture is torn down
        // last, in the reverse of SetUp.
        ReleaseScreenDevice();
        ClearDirect3DDeviceReady();
        ResetScreenModeFailures();
        gfx::SetApiFactory(nullptr);
        GetMessagePump().SetSleepFunction(nullptr);
        platform::SetProcessExitHook(nullptr);
        GetMessagePump().GetState() = MainWindowInputState();
        GameBaseFixture::TearDown();
    }

    // A windowed screen with its device ready, as after the start-up.
    void OpenWindowedScreen()
    {
        // Setting the mode alone is not the whole start-up state: the ready flag is raised
        // separately, and SetUp has cleared it.
        MarkDirect3DDeviceReady();
        SetWindowedMode(0);
        ASSERT_NE(GetScreenDevice(), nullptr);
        ASSERT_FALSE(GetScreenFrame().IsFullScreen());
        // The mode change may queue window events too. They are dropped here so that a test sees
        // just what it pushes.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // Dangles once the quit path has deleted the game, so tests that quit more than once look at
    // GetCurrentGame and make a new game when it is null.
    LoopGame* m_pLoopGame = nullptr;
};

// No focus event is pushed: a window that has heard nothing about focus is treated as active, and
// three passes give three updates.
TEST_F(MainLoopTest, ActiveWindowStepsEveryPassWithoutSleeping)
{
    RunMainLoopPasses(3);
    EXPECT_EQ(m_pLoopGame->updates.size(), 3u);
    EXPECT_TRUE(g_sleeps.empty());
    EXPECT_TRUE(m_pLoopGame->IsActive());
}

// Traces both inactive modes over three passes. Without the game's consent to keep running there
// are sleeps of 100 and 100 and no update; with it, sleeps of 1 and 1 and an update in all three
// passes.
TEST_F(MainLoopTest, LostFocusOnlyPumpsAndSleeps)
{
    struct Case {
        bool keepsRunning;
        uint32_t sleep;
        size_t updates;
    };
    for (const Case& c : { Case { false, 100, 0 }, Case { true, 1, 3 } }) {
        SCOPED_TRACE(c.keepsRunning);
        g_sleeps.clear();
        m_pLoopGame->updates.clear();
        m_pLoopGame->SetKeepsRunningWhileInactive(c.keepsRunning);
        // The first case leaves the window inactive. Without this reset the second case would
        // sleep in its first pass too and record three sleeps instead of two.
        GetMessagePump().GetState() = MainWindowInputState();
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        RunMainLoopPasses(3);
        // The first pass found the window active and took the event.
        EXPECT_EQ(g_sleeps, std::vector<uint32_t>(2, c.sleep));
        EXPECT_EQ(m_pLoopGame->updates.size(), c.updates);
        EXPECT_FALSE(m_pLoopGame->IsActive());
    }
}

TEST_F(MainLoopTest, RegainedFocusActivatesClearsKeysAndResetsMeters)
{
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    RunMainLoopPasses(1);
    // Dirties the keyboard and the draw meter while the window is inactive, so that the zeros
    // checked after the regained focus come from the activation.
    GetKeyboardState()->OnKeyDown(30);
    GetRateMeter(ERateMeter::Draw).MarkAt(10);
    GetRateMeter(ERateMeter::Draw).SampleAt(30);
    // Proves that the meter really holds an interval; without it the later check for 0 could pass
    // on a meter that was never filled.
    ASSERT_EQ(GetRateMeter(ERateMeter::Draw).GetIntervalCount(), 1u);
    // Removes the "OnActivate 0" of the focus loss, leaving the list to hold just what regaining
    // the focus causes.
    m_pLoopGame->events.clear();

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    RunMainLoopPasses(1);
    EXPECT_EQ(m_pLoopGame->events, std::vector<std::string>{ "OnActivate 1" });
    EXPECT_FALSE(GetKeyboardState()->IsKeyDown(30));
    EXPECT_EQ(GetRateMeter(ERateMeter::Draw).GetIntervalCount(), 0u);
    EXPECT_TRUE(m_pLoopGame->IsActive());
}

TEST_F(MainLoopTest, MinimisedWindowStepsNothingUntilRestored)
{
    // The dummy driver cannot minimise a window, and each sleeping pass
    // re-reads the flag from the window, so every pass gets its event.
    for (int pass = 0; pass < 3; ++pass) {
        PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        RunMainLoopPasses(1);
    }
    EXPECT_TRUE(m_pLoopGame->updates.empty());
    // The first pass starts awake and takes its event without sleeping; the second and third start
    // minimised and sleep 100 each.
    EXPECT_EQ(g_sleeps, std::vector<uint32_t>(2, 100));
    // Minimising reaches the game as a deactivation, although no focus event was pushed.
    EXPECT_EQ(m_pLoopGame->events[0], "OnActivate 0");

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    // Just the fact that stepping resumed is checked, not the number of updates.
    RunMainLoopPasses(2);
    EXPECT_FALSE(m_pLoopGame->updates.empty());
    EXPECT_EQ(m_pLoopGame->events.back(), "OnActivate 1");
}

// Painting an exposed window goes through the game's OnResize, which receives the whole screen
// rectangle. The expected text is built from the screen frame itself, so no fixed resolution is
// assumed.
TEST_F(MainLoopTest, ExposedWindowedScreenCallsOnResizeWithTheScreen)
{
    OpenWindowedScreen();
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    RunMainLoopPasses(1);
    CRect screen;
    GetScreenFrame().GetRect(screen);
    const std::string expected = "OnResize 0 0 " + std::to_string(screen.right) + " " + std::to_string(screen.bottom);
    EXPECT_EQ(m_pLoopGame->events, std::vector<std::string>{ expected });
    // Guards against an empty frame, for which "OnResize 0 0 0 0" would match on both sides.
    EXPECT_GT(screen.right, 0);
}

// The window as it is at the moment it is first shown.
struct WindowAtShow {
    bool shown = false;
    SDL_Rect place{};
};

// SDL calls an event watch while the event is being added, not when the queue is read later, so
// the position and size are those at the moment of showing. Just the first show is kept, and SDL
// ignores a watch's return value.
int RecordWindowAtShow(void* seen, SDL_Event* event)
{
    auto* record = static_cast<WindowAtShow*>(seen);
    SDL_Window* window = static_cast<SDL_Window*>(GetMainSdlWindow());
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN && window && !record->shown) {
        record->shown = true;
        SDL_GetWindowPosition(window, &record->place.x, &record->place.y);
        SDL_GetWindowSize(window, &record->place.w, &record->place.h);
    }
    return 0;
}

// The device over SDL with the main window, which shows it at the first
// present.
std::unique_ptr<gfx::Api> MakeWindowApi()
{
    return gfx::CreateSdlApi(gfx::SdlApiOptions());
}

TEST_F(MainLoopTest, TheWindowIsFirstShownWithItsFirstPictureAtItsSizeCentredOnItsDisplay)
{
    gfx::SetApiFactory(MakeWindowApi);
    // The destructor also runs when an ASSERT leaves the test early. It releases the SDL device
    // while the main window still exists, before TearDown destroys that window, and then puts the
    // recording factory back.
    struct RestoreApi {
        ~RestoreApi()
        {
            ReleaseScreenDevice();
            gfx::SetApiFactory(MakeTestApi);
        }
    } restore;
    for (bool fullScreen : { false, true }) {
        SCOPED_TRACE(fullScreen);
        // A window can be first shown only once, so each round starts with a new, still hidden
        // window and no device.
        DestroyMainWindow();
        ReleaseScreenDevice();
        ResetScreenModeFailures();
        CreateMainWindow("Drova");
        SDL_Window* window = static_cast<SDL_Window*>(GetMainSdlWindow());
        ASSERT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN, 0u) << "hidden until it has a mode";

        WindowAtShow seen;
        // Installed before the mode is set, so a window shown too early, by the mode change
        // itself, is caught as well. SDL keeps the pointer to seen until the watch is removed with
        // the same function and pointer.
        SDL_AddEventWatch(&RecordWindowAtShow, &seen);
        MarkDirect3DDeviceReady();
        if (fullScreen)
            SetFullScreenMode();
        else
            SetWindowedMode(0);
        EXPECT_FALSE(seen.shown) << "shown before its first picture";
        gfx::Device* device = GetScreenDevice();
        ASSERT_NE(device, nullptr);
        // The mode change leaves a scene open. It is ended so that the picture can be presented,
        // and a new one is begun afterwards, so the device is left as it was found.
        ASSERT_EQ(device->EndScene(), gfx::Result::Ok);
        ASSERT_EQ(device->Present(), gfx::Result::Ok);
        ASSERT_EQ(device->BeginScene(), gfx::Result::Ok);
        SDL_DelEventWatch(&RecordWindowAtShow, &seen);

        ASSERT_TRUE(seen.shown) << "the first picture shows the window";
        const CDisplaySettings& settings = GetDisplaySettings();
        SDL_Rect display{};
        // SDL returns a negative index when it cannot tell the window's display; the first display
        // is used then.
        ASSERT_EQ(SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display), 0);
        // Full screen covers the display; a window has the back buffer's size.
        EXPECT_EQ(seen.place.w, fullScreen ? display.w : int(settings.m_BackBufferWidth));
        EXPECT_EQ(seen.place.h, fullScreen ? display.h : int(settings.m_BackBufferHeight));
        // With a display 1024 wide starting at 0 and a window 800 wide, the left edge is expected
        // at 112. In full screen the widths are equal and the offset is 0.
        EXPECT_EQ(seen.place.x, display.x + (display.w - seen.place.w) / 2);
        EXPECT_EQ(seen.place.y, display.y + (display.h - seen.place.h) / 2);
        // The centring formula alone would accept a window larger than its display: 1224 on 1024
        // gives -100. These two checks rule that out.
        EXPECT_GE(seen.place.x, display.x);
        EXPECT_GE(seen.place.y, display.y);
    }
}

// SetUp has cleared the ready flag and no mode is set, so the exposed event must not reach
// OnResize.
TEST_F(MainLoopTest, ExposedWindowWithoutReadyDeviceDoesNotPaint)
{
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    RunMainLoopPasses(1);
    EXPECT_TRUE(m_pLoopGame->events.empty());
}

TEST_F(MainLoopTest, AltEnterSwitchesTheModeOnceAndTypesNothing)
{
    OpenWindowedScreen();
    // The second key starts in the mode the first one left, so the loop covers the switch to full
    // screen and the switch back.
    for (SDL_Keycode key : { SDLK_RETURN, SDLK_KP_ENTER }) {
        SCOPED_TRACE(key);
        m_pLoopGame->events.clear();
        const bool wasFullScreen = GetScreenFrame().IsFullScreen();
        const SDL_Scancode scancode = key == SDLK_RETURN ? SDL_SCANCODE_RETURN : SDL_SCANCODE_KP_ENTER;
        // Both presses and both releases are handled in a single pass. The one expected
        // OnScreenModeChanged shows that releasing Enter does not switch again.
        PushKey(SDL_KEYDOWN, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT);
        PushKey(SDL_KEYDOWN, key, scancode, KMOD_LALT);
        PushKey(SDL_KEYUP, key, scancode, KMOD_LALT);
        PushKey(SDL_KEYUP, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_NONE);
        RunMainLoopPasses(1);
        EXPECT_NE(GetScreenFrame().IsFullScreen(), wasFullScreen);
        EXPECT_EQ(m_pLoopGame->events, std::vector<std::string>{ "OnScreenModeChanged" });
        // Empties the typed characters, with 0 meaning that none are left. A 13 among them would
        // be the Enter press arriving as a carriage return.
        for (uint32_t c = GetKeyboardState()->PopTypedCharacter(); c != 0; c = GetKeyboardState()->PopTypedCharacter())
            EXPECT_NE(c, 13u);
    }
}

TEST_F(MainLoopTest, EnterWithoutAltDoesNotSwitch)
{
    OpenWindowedScreen();
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
    PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
    RunMainLoopPasses(1);
    EXPECT_FALSE(GetScreenFrame().IsFullScreen());
    EXPECT_TRUE(m_pLoopGame->events.empty());
}

TEST_F(MainLoopTest, RefusedFullScreenFallsBackToWindowed)
{
    // Just full-screen creation fails, so the windowed attempt that follows can succeed. The next
    // test makes both fail.
    g_refuseFullScreen = true;
    MarkDirect3DDeviceReady();
    SetFullScreenMode();
    EXPECT_FALSE(GetScreenFrame().IsFullScreen());
    EXPECT_NE(GetScreenDevice(), nullptr);
    EXPECT_TRUE(g_exits.empty());
    EXPECT_FALSE(g_gameDeleted);
    // The fallback is spent: asking for full screen again stays windowed.
    SetFullScreenMode();
    EXPECT_FALSE(GetScreenFrame().IsFullScreen());
    EXPECT_TRUE(g_exits.empty());
}

TEST_F(MainLoopTest, NoModeAtAllEndsWithTheFatalReport)
{
    for (bool startFullScreen : { true, false }) {
        SCOPED_TRACE(startFullScreen);
        // The previous round's fatal path deleted the game, and a new one is needed to see the
        // deletion again.
        if (!GetCurrentGame())
            m_pLoopGame = new LoopGame();
        g_exits.clear();
        g_gameDeleted = false;
        ReleaseScreenDevice();
        ResetScreenModeFailures();
        // The shared log makes creation fail for both modes, so the fallback fails as well,
        // whichever mode was asked for first. It stays set for the second round; the next SetUp
        // makes a new log.
        g_deviceLog->failCreateDevice = true;
        MarkDirect3DDeviceReady();
        testing::internal::CaptureStderr();
        if (startFullScreen)
            SetFullScreenMode();
        else
            SetWindowedMode(0);
        // The capture ends before the checks, so their own failure messages are not swallowed.
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Fatal Error!"), std::string::npos) << err;
        EXPECT_NE(err.find("No valid screen mode can be initialized\nFailed to create D3D8 device\n\n"
                           "Check that you have the latest video drivers installed."),
                  std::string::npos)
            << err;
        // Exactly one exit is expected, with status 0 even though the end is a fatal one.
        EXPECT_EQ(g_exits, std::vector<int>{ 0 });
        EXPECT_TRUE(g_gameDeleted);
        EXPECT_EQ(GetCurrentGame(), nullptr);
    }
}

// SDL's quit event, the window's close event and a direct CloseMainWindow call must all end alike
// within one pass: one exit with status 0, the game deleted and no current game left.
TEST_F(MainLoopTest, QuitAndCloseRunTheQuitPath)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        if (!GetCurrentGame())
            m_pLoopGame = new LoopGame();
        g_exits.clear();
        g_gameDeleted = false;
        if (way == 0) {
            SDL_Event quit = {};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        } else if (way == 1) {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        } else {
            CloseMainWindow();
        }
        RunMainLoopPasses(1);
        EXPECT_EQ(g_exits, std::vector<int>{ 0 });
        EXPECT_TRUE(g_gameDeleted);
        EXPECT_EQ(GetCurrentGame(), nullptr);
    }
}

TEST_F(MainLoopTest, TheQuitPathStopsEverySound)
{
    // The backend is chosen before the device is opened.
    CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
    CSoundDevice& device = GetSoundDevice();
    ASSERT_TRUE(device.Open());
    CSound* sound = device.CreateSound();
    const std::string wave = soundtest::PcmWave(1, 22050, soundtest::Sine(440, 22050, 2205, 0.5));
    ASSERT_TRUE(sound->Load(soundtest::MemoryName(wave, "q.wav").c_str(), true, 0, 0));
    ASSERT_TRUE(sound->Play(0));
    // One sound has to be playing beforehand, or the count of 0 after the quit would prove
    // nothing.
    ASSERT_EQ(device.CountPlaying(), 1u);

    if (!GetCurrentGame())
        m_pLoopGame = new LoopGame();
    g_exits.clear();
    CloseMainWindow();
    RunMainLoopPasses(1);
    EXPECT_EQ(g_exits, std::vector<int>{ 0 });
    // The replaced exit returned, so the device can still be asked what it is playing.
    EXPECT_EQ(device.CountPlaying(), 0u);
    DeleteSound(sound);
    device.Close();
}

// While the game is under construction the quit path must not delete the half-built object: the
// exit is recorded, but the destructor has not run.
TEST_F(MainLoopTest, QuitDuringTheGamesConstructionEndsAtOnceWithoutDeletingIt)
{
    BeginGameConstruction();
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    RunMainLoopPasses(1);
    EXPECT_EQ(g_exits, std::vector<int>{ 0 });
    EXPECT_FALSE(g_gameDeleted);
    // Closes the construction bracket so that it does not reach into later tests; TearDown then
    // deletes the game normally.
    EndGameConstruction();
}

TEST_F(MainLoopTest, TheStartUpPollSeesAQuitWaitingOutsideTheMessageLoop)
{
    BeginGameConstruction();
    // With no quit waiting, a poll must not exit.
    PollQuitDuringConstruction();
    EXPECT_TRUE(g_exits.empty());
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The poll looks at the queue at most every 20 ms.
    for (int i = 0; i < 100 && g_exits.empty(); ++i) {
        // This is a real sleep, not the pump's replaced one, because the poll's interval needs
        // time to pass.
        platform::SleepMilliseconds(5);
        PollQuitDuringConstruction();
    }
    EXPECT_EQ(g_exits, std::vector<int>{ 0 });
    EXPECT_FALSE(g_gameDeleted);
    EndGameConstruction();
    // Drops a quit that may still be queued, so that it cannot end a later test.
    SDL_FlushEvent(SDL_QUIT);
}

TEST(MainWindowTitleTest, CutsAt51BytesOnACharacterBoundary)
{
    const std::string fifty(50, 'a');
    struct Case {
        std::string name;
        std::string title;
    };
    // The limit counts bytes, not characters. After fifty letters the two-byte character would
    // fill bytes 51 and 52, so the title stops at 50; with a "d" as byte 51 the cut falls exactly
    // before that character.
    const Case cases[] = {
        { "Drova", "Drova" },
        { std::string(51, 'b'), std::string(51, 'b') },
        { std::string(60, 'c'), std::string(51, 'c') },
        // A two-byte character that would straddle byte 51 goes whole.
        { fifty + "\xC3\xA9" + "x", fifty },
        { fifty + "d\xC3\xA9", fifty + "d" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeMainWindowTitle(c.name.c_str()), c.title);
    // A null name is accepted and gives the same empty title as an empty one.
    EXPECT_EQ(MakeMainWindowTitle(nullptr), "");
}

} // namespace
