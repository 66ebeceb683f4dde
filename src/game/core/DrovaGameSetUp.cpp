// The game's set-up: the libraries and every name the game draws or plays
// looked up once, in an order that puts the splash up as soon as the
// world's first pictures have loaded and loads the rest behind it; then the
// playfield over the screen, the level list, the fade in, "/exit", the menu
// mode and the toolkit's windows under the "Drova" theme.
#include <iterator>

#include "app/GameBaseServices.h"
#include "app/SplashPlayer.h"
#include "foundation/files/DataFileFault.h"
#include "foundation/lists/FileListList.h"
#include "foundation/system/CommandLine.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/system/IniSettings.h"
#include "game/audio/AudioList.h"
#include "game/core/DrovaGame.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LibraryLookup.h"
#include "game/frontend/HudGauge.h"
#include "game/frontend/LoadingFeedback.h"
#include "game/frontend/OnScreenMessage.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/RadarFrame.h"
#include "game/sprites/ShipControlAI.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "objects/reflection/Object.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "platform/ProcessExit.h"
#include "sound/SoundDevice.h"
#include "ui/fonts/FontList.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr const char* kFontNames[kGameFontCount] = { "Ocr", "Small", "Win", "Sell", "Arial Black 24" };

// The effect and shot sequences by their library names; the rest of the
// game's own sequences are looked up with the world's.
const std::pair<GameSequence, const char*> kEffectSequences[] = { { GameSequence::HugeMine, "HugeMine" },
    { GameSequence::LargeGore, "Large Gore" }, { GameSequence::SmallGore, "Small Gore" },
    { GameSequence::LargeFire, "Large Fire" }, { GameSequence::WormShot, "Worm Shot" },
    { GameSequence::SmallFire, "SmallFire" }, { GameSequence::GoodiePickUpPuff, "Goodie PickUp Puff" } };

// Where a world sequence is kept: with the game's world sequences, the
// factories' assets or the game's own sequences.
enum class Holder : uint8_t { World, Spawn, Game };

struct WorldName {
    const char* m_Name;
    Holder m_Holder;
    uint32_t m_Index;
};

constexpr WorldName World(WorldSequence id)
{
    return { nullptr, Holder::World, uint32_t(id) };
}
constexpr WorldName Spawn(SpawnSequence id)
{
    return { nullptr, Holder::Spawn, uint32_t(id) };
}
constexpr WorldName Game(GameSequence id, const char* name)
{
    return { name, Holder::Game, uint32_t(id) };
}

using W = WorldSequence;
using S = SpawnSequence;
using G = GameSequence;

// The world's sequences in the order the set-up looks them up. The splash
// goes up once the first kWorldNamesBeforeSplash and the last have loaded;
// the rest load behind it.
constexpr WorldName kWorldNames[] = { World(W::Ezt), World(W::EztRing), World(W::EztIcon), World(W::EztObtained),
    Spawn(S::Harvester), Spawn(S::DeathWormHead), Game(G::DeathWormSegment, "Death Worm Segment"),
    Game(G::DeathWormTail, "Death Worm Tail"), Spawn(S::Scout), Spawn(S::ElectroDrone), Spawn(S::DroneShot),
    Spawn(S::ScoutShot), Spawn(S::DeathWormShot), Spawn(S::EztGuard), Spawn(S::ClagBot), Spawn(S::SeedLayer),
    Game(G::SeedShot, "Seed Shot"), Spawn(S::DefenseDrone), Spawn(S::Rock1), Spawn(S::Rock2), Spawn(S::Rock3),
    Spawn(S::Rock4), Spawn(S::Rock5), Spawn(S::RockJunk1), Spawn(S::RockJunk2), Spawn(S::RockJunk3),
    World(W::BlueOnBlack), World(W::RedOnRed), World(W::PurpleOnPurple), Spawn(S::ExtraLife),
    World(W::ExtraLifeIcon), Spawn(S::MineGoody), World(W::MineIcon), Spawn(S::ElectroMineGoody),
    World(W::ElectroMineIcon), Spawn(S::CompanionDroneGoody), World(W::CompanionDroneIcon), World(W::MaceBallIcon),
    Spawn(S::RedLaserGoody), World(W::RedLaserIcon), Spawn(S::QuadLaserGoody), World(W::QuadLaserIcon),
    Spawn(S::SpreadGunGoody), World(W::SpreadGunIcon), Spawn(S::BlueMissileGoody), World(W::BlueMissileIcon),
    Spawn(S::RedMissileGoody), World(W::RedMissileIcon), Spawn(S::DrovaerMissiles), World(W::DrovaerMissilesIcon),
    Spawn(S::Shield), World(W::ShieldIcon), Spawn(S::ShieldObtained), Game(G::MaceHook, "Mace Hook"),
    Spawn(S::MaceEnd), Spawn(S::MaceChainLink), Spawn(S::CompanionDrone) };
constexpr uint32_t kWorldNameCount = uint32_t(std::size(kWorldNames));
static_assert(kWorldNameCount == 57);
// "EZT" to "Red Missile Goody".
constexpr uint32_t kWorldNamesBeforeSplash = 47;

const char* NameOf(const WorldName& entry)
{
    switch (entry.m_Holder) {
    case Holder::World:
        return GetWorldSequenceName(WorldSequence(entry.m_Index));
    case Holder::Spawn:
        return GetSpawnSequenceName(SpawnSequence(entry.m_Index));
    case Holder::Game:
        break;
    }
    return entry.m_Name;
}

// Frames the menus, the tally and the heads-up display draw.
constexpr const char* kInterfaceFrames[] = { "Tally Win", "MenuBackground", "Game Over",
    "Weapon Select", "Weapon Select Gun Highlight", "Weapon Select Mine Highlight", "Red Laser Select Icon",
    "Spread Gun Select Icon", "Quad Laser Select Icon", "Blue Missile Select Icon", "Red Missile Select Icon",
    "Drovaer Missile Select Icon", "Mine Select Icon", "Electro Mine Select Icon", "Extra Life Icon" };
constexpr const char* kInterfaceSequences[] = { "Help Panes", "Marolvent Logo", "Drova Logo" };

// The shield gauge: the bar over its background with a 4-pixel rounded end,
// 6, 3 into the background; the shield's range, moving at most 15 pixels an
// update.
constexpr int32_t kGaugeCapWidth = 4;
constexpr int32_t kGaugeBarX = 6;
constexpr int32_t kGaugeBarY = 3;
constexpr int32_t kGaugeStep = 15;

bool IsRegistered(const CVirtualArray& library)
{
    return CFileListList::GetGlobal().FindItemByList(&library) != nullptr;
}

CSequence* FindSequence(const char* name)
{
    return FindLoadedOrFail(GetSequenceList(), name);
}

bool HasDrawableFrame(CSequence& sequence)
{
    for (uint32_t i = 0; i < sequence.GetFrameCount(); ++i) {
        if (const CFrame* frame = sequence.GetFrame(i); frame && frame->GetWidth() && frame->GetHeight())
            return true;
    }
    return false;
}

// The cursors, which must draw. A sequence keeps a frame whose image does
// not read as an empty one; a cursor without a single frame would leave the
// player with no pointer at all, so that is the damaged file's report: the
// image that failed last, as its reader noted it, else the sequence's own
// settings file. Each library item's load forgets the last one's fault, so
// a cursor is checked as soon as it has loaded.
constexpr const char* kCursorNames[] = { "MouseCursor", "DirCursor" };

CSequence* FindDrawableCursor(const char* name)
{
    ClearDataFileFault();
    CSequence* cursor = FindSequence(name);
    if (HasDrawableFrame(*cursor))
        return cursor;
    CJString path;
    CJString reason;
    if (!GetDataFileFault(path, reason)) {
        CSequenceList& sequences = GetSequenceList();
        CJString file;
        sequences.GetItemFilePath(uint32_t(sequences.Find(name, -1)), file);
        GetReportedDataPath(path, file.GetCString(), 0);
        reason = "the cursor sequence has no frame that reads";
    }
    CJString text;
    ReportFatalDataError(
        "Fatal Error", FormatDataFileError(text, path.GetCString(), reason.GetCString()).GetCString());
    EndProcessAfterFatalError();
    return cursor;
}

} // namespace

void CDrovaGame::Initialise(CSplashPlayer* splash)
{
    SetToolkitSettingsFile("DrovaEditor.ini");
    LoadGameLibraries();
    LookUpFontsAndCursors();
    // The factories' sounds are looked up with their pictures.
    CSpawnAssets assets;
    for (uint32_t i = 0; i < kWorldNamesBeforeSplash; ++i)
        LookUpWorldSequence(i, assets);
    LookUpWorldSequence(kWorldNameCount - 1, assets);
    if (splash)
        splash->Show(FindLoadedOrFail(GetFrameList(), "Splash"), FindLoadedOrFail(GetFrameOverlayOptionsList(), "Splash"),
            nullptr);
    SetObjectLoadProgressCallback(nullptr);
    for (uint32_t i = kWorldNamesBeforeSplash; i + 1 < kWorldNameCount; ++i)
        LookUpWorldSequence(i, assets);
    LookUpSpawnAudio(assets);
    SetSpawnAssets(assets);
    SetGameSequence(GameSequence::Ship, FindSequence("Ship"));
    auto* ship = new CPlayerShip(LookUpShipSequences());
    ship->AddBehaviour(new CShipControlAI());
    SetShip(ship);
    for (const auto& [id, name] : kEffectSequences)
        SetGameSequence(id, FindSequence(name));
    SetExitGate(new CExitGate(LookUpExitGateSequences()));
    SetEntryGate(new CEntryGate(LookUpEntryGateSequences()));
    SetRadar(new CRadarFrame());
    for (const char* name : kInterfaceFrames)
        FindLoadedOrFail(GetFrameList(), name);
    for (const char* name : kInterfaceSequences)
        FindSequence(name);
    m_pShieldGauge->Init("Shield Bar Frame", "Shield Bar Light", kGaugeCapWidth, kGaugeBarX, kGaugeBarY);
    m_pShieldGauge->SetRange(0.0f, kMaxShield, kGaugeStep);

    SetUpPlayfield(&GetScreenFrame());
    const CScreenFrame& screen = GetScreenFrame();
    COnScreenMessage::Access().SetArea(CRect { 0, 0, int32_t(screen.GetWidth()), int32_t(screen.GetHeight()) });
    if (IsFeatureEnabled("CheatCodes"))
        RegisterTypedCodes();
    m_pLevelInfo->Clear();
    SetObjectLoadProgressCallback(nullptr);
    if (splash)
        splash->WaitAndFadeOut();
    ReadLevelList();
    GetScreenFrame().FadeIn(0.5f, 0);
    // Everything is loaded: a start with "/exit" has shown that it works.
    if (HasCommandLineSwitch("/exit"))
        platform::ExitProcess(0);
    if (!m_bMenuMode) {
        GetGameBaseServices().SetNextMusicTrack("Mystery.wav");
        m_bMenuMode = 1;
        m_TallyTimer = 0.0f;
        GetSoundDevice().StopAllSounds();
        SetFillColour(0, 0, 0);
    }
    GetKeyboardState()->ClearAll(false);
    SetUpWindows(&GetScreenFrame(), &GetFrameList(), &GetFrameList(), FindLoadedOrFail(GetFontList(), "Big White"),
        nullptr);
    m_pTheme = FindLoadedOrFail(CSkinThemeList::GetInstance(), "Drova");
    SetDefaultSkinTheme(m_pTheme);
    if (CScreenWindow* root = GetRootWindow())
        root->SetTheme(m_pTheme);
    m_bSetUpDone = 1;
}

void CDrovaGame::RegisterLibraries()
{
    if (!IsRegistered(GetAudioList()))
        InitialiseAudioList();
    if (!IsRegistered(GetGeneralObjectList()))
        InitialiseGeneralObjectList();
    CSequenceList& sequences = GetSequenceList();
    if (!IsRegistered(sequences))
        InitialiseSequenceList();
    // Sequences are asked for by their bare names, so two folders of one
    // name would make one of them unreachable.
    sequences.CheckForDuplicateNames();
}

void CDrovaGame::LoadGameLibraries()
{
    RegisterLibraries();
    GetFontList().LoadAll();
    for (int i = 0; i < 3; ++i)
        ShowLoadingFeedback();
    SetObjectLoadProgressCallback(&ShowLoadingFeedback);
    for (const char* name : kCursorNames)
        FindDrawableCursor(name);
    GetSequenceList().LoadAll();
    LoadAllFrames();
    RegisterSkinThemeList();
}

void CDrovaGame::LookUpFontsAndCursors()
{
    for (uint32_t i = 0; i < kGameFontCount; ++i)
        m_GameFonts[i] = FindLoadedOrFail(GetFontList(), kFontNames[i]);
    FindSequence("MouseCursor");
    CMouseState* mouse = GetMouseState();
    mouse->SetCursorSequence(FindSequence("DirCursor"), true, false, false);
    mouse->ShowCursor();
    FindLoadedOrFail(GetFrameList(), "EZT Counter Frame");
    m_pEztCounterIcon->SetSequence(FindSequence("EZT Counter Icon"));
    const CIniSection& options = GetOptionsIniSection();
    m_bShowMouseCursor = ReadIniInt(options.m_Path, options.m_Section, "Show Mouse Cursor", 1) != 0 ? 1 : 0;
}

void CDrovaGame::LookUpWorldSequence(uint32_t index, CSpawnAssets& assets)
{
    const WorldName& entry = kWorldNames[index];
    CSequence* sequence = FindSequence(NameOf(entry));
    switch (entry.m_Holder) {
    case Holder::World:
        m_WorldSequences[entry.m_Index] = sequence;
        break;
    case Holder::Spawn:
        assets.m_Sequences[entry.m_Index] = sequence;
        break;
    case Holder::Game:
        m_GameSequences[entry.m_Index] = sequence;
        break;
    }
}
