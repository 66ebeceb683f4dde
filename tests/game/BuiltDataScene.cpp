#include "game/BuiltDataScene.h"

#include <filesystem>

#include "app/GameBase.h"
#include "app/GameBaseServices.h"
#include "app/SplashPlayer.h"
#include "app/input/MessagePump.h"
#include "app/main/GameObjectFactory.h"
#include "foundation/files/FileNames.h"
#include "foundation/math/Random.h"
#include "foundation/system/IniSettings.h"
#include "game/audio/AudioList.h"
#include "game/core/DrovaGame.h"
#include "game/core/GeneralObjectList.h"
#include "game/frontend/LoadingFeedback.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "platform/Clock.h"
#include "platform/TempFolder.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/FontList.h"
#include "ui/input/MouseState.h"
#include "ui/support/HeadlessScreen.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace game_test {
namespace {

uint32_t g_ClockGain = 0;
bool g_bClockRunning = false;

golden::Picture ReadBackScreen()
{
    std::vector<uint32_t> pixels;
    uint32_t width = 0, height = 0;
    if (!ui_test::ScopedHeadlessScreen::ReadBack(pixels, width, height)) {
        ADD_FAILURE() << "the screen cannot be read back";
        return {};
    }
    return golden::PictureOfOpaquePixels(pixels, width, height);
}

// Once per process: the data folder copied, then the libraries the engine
// start-up registers (frames, overlay options, TrueType files, fonts, every
// registered folder) and the game's own (audio events, general objects,
// sequences, skin themes).
// Later calls only point the data folder at the copy again.
void RegisterLibrariesOverTheCopy()
{
    static bool s_bDone = false;
    SetDataFolder((BuiltDataProgramFolder() + "/Data").c_str());
    if (s_bDone)
        return;
    s_bDone = true;
    CGameBaseServices engine;
    engine.InitialiseFrameList();
    engine.InitialiseFrameOverlayOptionsList();
    // The TrueType files of the copy, even where a test before had the list
    // fill itself from a folder of its own (it fills once per process).
    GetFontFileList().Enumerate();
    engine.InitialiseFontList();
    engine.LoadAllFileListsFromFolders();
    CDrovaGame::RegisterLibraries();
    GetFontList().LoadAll();
    LoadAllFrames();
    RegisterSkinThemeList();
}

} // namespace

const std::string& BuiltDataProgramFolder()
{
    static TempFolder s_Folder;
    static const std::string s_Program = [] {
        const std::string program = s_Folder.Path() + "/program";
        std::filesystem::create_directories(program);
        std::filesystem::copy(DROVA_BUILT_DATA_DIR, program + "/Data", std::filesystem::copy_options::recursive);
        return program;
    }();
    return s_Program;
}

uint32_t BuiltDataScene::RunningTick()
{
    if (g_bClockRunning)
        g_ClockGain += 10;
    return Now() + g_ClockGain;
}

bool PresentingServices::PresentScreen()
{
    QuietServices::PresentScreen();
    // The loading screen presents after every few objects by the running
    // clock: thousands of times, each the software renderer's whole screen.
    if (!m_bKeepPresented)
        return true;
    m_Presented = ReadBackScreen();
    return GetScreenFrame().Present();
}

BuiltDataScene::BuiltDataScene()
{
    m_SceneOptions.m_Width = 800;
    m_SceneOptions.m_Height = 600;
}

BuiltDataScene::~BuiltDataScene() = default;

void BuiltDataScene::SetUp()
{
    ASSERT_TRUE(std::filesystem::is_directory(DROVA_BUILT_DATA_DIR)) << "the build makes " DROVA_BUILT_DATA_DIR;
    UiSceneTest::SetUp();
    m_SavedSettings = GetOptionsIniSection().m_Path;
    // Settings of the scene's own: the options windows write theirs.
    GetOptionsIniSection().SetFileName(m_Settings.File("Drova.CFG").c_str());
    SetGameBaseServices(&m_Services);
    g_ClockGain = 0;
    g_bClockRunning = false;
    platform::SetTickSource(&BuiltDataScene::RunningTick);
    // The loading screen remembers when it last ran, on an earlier test's
    // clock, and where its options sat in a library since made anew.
    GetLoadingFeedback() = CLoadingFeedback();
    CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
    CSoundDevice& sound = GetSoundDevice();
    sound.SetMasterLevel(0);
    sound.SetEffectsFactor(1.0f);
    ASSERT_TRUE(sound.Open());
    GameRandom.Seed(kGameSeed);
    EffectRandom.Seed(kEffectSeed);
    m_Stats.Load(m_Settings.File(CStats::kFileName).c_str());
    m_Stats.AddPlayer(new CPlayerStats());
    RegisterLibrariesOverTheCopy();
    if (!m_OwnDataFolder.empty())
        SetDataFolder(m_OwnDataFolder.c_str());
    ReadTheDataAgain();
    CFontList& fonts = GetFontList();
    for (uint32_t i = 0; i < fonts.GetCount(); ++i)
        if (fonts.IsItemLoaded(i))
            fonts.GetAt(i)->ReleaseGlyphs();
    // The data's fonts, not the scene's fixed metrics.
    SetToolkitFontServices(nullptr);
}

void BuiltDataScene::ReadTheDataAgain()
{
    // Sounds made for the last scene's output are made again for this one,
    // and the audio events over them (one of its own for every sound).
    CGameBaseServices().EnumerateSounds("Sounds", ".wav", ".ogg");
    GetAudioList().RemoveAll();
    GetAudioList().Initialise("Audio", "Resources", 0);
    // The skin test set under the scene made the frame library its own:
    // the data's frames come back, built as the game's set-up builds them.
    CFrameList& frames = GetFrameList();
    frames.RemoveAll();
    frames.Initialise(nullptr, "Resources", 0);
    LoadAllFrames();
    // Each scene opens a screen device of its own, and pictures keep the
    // device's textures: sequences and glyphs are made again for it.
    CSequenceList& sequences = GetSequenceList();
    sequences.RemoveAll();
    sequences.Initialise(nullptr, "Resources", 0);
    // The general objects of the copy, whatever a test before left in
    // their library.
    CGeneralObjectList& objects = GetGeneralObjectList();
    objects.RemoveAll();
    objects.Initialise(nullptr, "Resources", 0);
}

void BuiltDataScene::TearDown()
{
    m_pGame.reset();
    m_pTitle.reset();
    // The libraries go back to the shared copy: the test's own goes with it.
    if (!m_OwnDataFolder.empty()) {
        SetDataFolder((BuiltDataProgramFolder() + "/Data").c_str());
        ReadTheDataAgain();
    }
    SetGameBaseServices(nullptr);
    CMouseState* mouse = GetMouseState();
    mouse->SetCursorSequence(nullptr, true, false, false);
    mouse->HideCursor();
    mouse->UseDrawnCursor();
    GetSoundDevice().StopAllSounds();
    GetAudioList().RemoveAll();
    GetSoundDevice().Close();
    GetSoundDevice().SetMasterLevel(0);
    GetSoundDevice().SetEffectsFactor(1.0f);
    GetOptionsIniSection().SetFileName(m_SavedSettings.c_str());
    UiSceneTest::TearDown();
}

void BuiltDataScene::WhileTheGameSetsUp(const std::function<void()>& work)
{
    m_Services.m_bKeepPresented = false;
    WithRunningClock(work);
    m_Services.m_bKeepPresented = true;
}

void BuiltDataScene::WithRunningClock(const std::function<void()>& work)
{
    g_bClockRunning = true;
    work();
    g_bClockRunning = false;
}

CDrovaGame& BuiltDataScene::StartTheGame()
{
    WhileTheGameSetsUp([this] {
        m_pTitle = std::make_unique<CSplashPlayer>();
        m_pGame = std::make_unique<CDrovaGame>(m_pTitle.get());
        m_pGame->SetStats(&m_Stats);
        m_pGame->Initialise(m_pTitle.get());
    });
    return *m_pGame;
}

CDrovaGame* BuiltDataScene::BuildThroughTheFactory()
{
    CGameBase* built = nullptr;
    WhileTheGameSetsUp([&built] { built = BuildGameObject(); });
    m_pGame.reset(dynamic_cast<CDrovaGame*>(built));
    if (!m_pGame)
        delete built;
    else
        m_pGame->SetStats(&m_Stats);
    return m_pGame.get();
}

void BuiltDataScene::PlayNewGame(uint32_t level, uint32_t difficulty)
{
    m_pGame->SetDifficulty(difficulty);
    m_pGame->LeaveMenuMode();
    m_pGame->StartNewGame(level);
}

void BuiltDataScene::RunGameFrame(float seconds)
{
    GetMessagePump().PumpWindowsMessages();
    AdvanceClock(uint32_t(seconds * 1000.0f + 0.5f));
    m_pGame->Update(seconds);
    m_pGame->Draw();
}

golden::Picture BuiltDataScene::ScreenPicture() { return ReadBackScreen(); }

golden::Picture BuiltDataScene::SplashOnScreen(CSplashPlayer& player)
{
    CScreenFrame& screen = GetScreenFrame();
    screen.Present();
    player.DrawSplash(&screen);
    golden::Picture picture = ScreenPicture();
    screen.Present();
    return picture;
}

CFont* BuiltDataScene::BigWhite()
{
    CFontList& fonts = GetFontList();
    return fonts.GetAt(uint32_t(fonts.FindOrFail("Big White", -1)));
}

CSkinTheme* BuiltDataScene::DrovaTheme()
{
    CSkinThemeList& themes = CSkinThemeList::GetInstance();
    return themes.GetAt(uint32_t(themes.FindOrFail("Drova", -1)));
}

CFrame* BuiltDataScene::LibraryFrame(const char* name)
{
    CFrameList& frames = GetFrameList();
    return frames.GetAt(uint32_t(frames.FindOrFail(name, -1)));
}

void BuiltDataScene::UseDrovaLookForScene()
{
    SetDefaultFont(BigWhite());
    SetToolkitFrameLists(&GetFrameList(), &GetFrameList());
    Screen()->SetFont(BigWhite());
    Screen()->SetTheme(DrovaTheme());
}

} // namespace game_test
