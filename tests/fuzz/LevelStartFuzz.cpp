// A level file as the game plays it: the bytes are written as the file of a
// level ("Levels/Level NN.ini", the level 1 + size mod 4, so the first
// level's hints and the third's lines are met too), a new game object starts
// the level with StartLevel, as the level select and the level flow do, and
// the game runs five seconds of its own fixed-step update (the title, the
// entry gate, the ship let out, the waves' spawning, the enemies' first
// moves). The game object goes at the end of each input, so the next one
// starts from a clean game.
//
// The data set is made in code once per process: every sequence the game
// looks up by name is a small frame set of its own colour in the sequence
// library (two of the three backdrops without pictures), every sound the
// level can play a short tone with its automatic audio event, the settings
// in the work folder, the engine start-up's services quiet (the sound device
// is on the null output, driven here), and the playfield over a small frame.
// A designed fatal report ends the input cleanly; a crash, a hang or a
// sanitizer report does not.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "ToneWave.h"
#include "foundation/math/Color.h"
#include "foundation/math/Random.h"
#include "foundation/system/IniSettings.h"
#include "game/QuietGameBaseServices.h"
#include "game/audio/AudioList.h"
#include "game/core/DrovaGame.h"
#include "game/levels/LevelFileName.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/JumpGate.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/ShipControlAI.h"
#include "game/sprites/ShipSequences.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"
#include "platform/audio/AudioDevice.h"
#include "sound/SoundDevice.h"
#include "sound/SoundDeviceDS.h"
#include "sound/SoundList.h"

namespace {

constexpr uint32_t kSecondsPlayed = 5;

// The quiet start-up, except that the sound device moves on a frame with
// every update, as the real services have it, and that nothing is noted: the
// tests' services keep every track and splash asked for, and one process
// makes millions of game objects.
class FuzzServices : public game_test::QuietServices {
public:
    void SoundNextFrame() override { GetSoundDevice().NextFrame(); }
    bool HasMusicTrack(const char*) override { return true; }
    void SetNextMusicTrack(const char*) override {}
    void ShowSplash(CSplashPlayer*, const char*, const char*) override {}
};

// The sequences of the game's own set that it looks up by name, besides
// the world's, the factories' and the ship's.
constexpr const char* kGameSequenceNames[] = { "Ship", "HugeMine", "Large Gore", "Small Gore", "Large Fire",
    "Worm Shot", "SmallFire", "Goodie PickUp Puff", "Death Worm Segment", "Death Worm Tail", "Seed Shot",
    "Mace Hook", "MaceActiveDot", "Jump Gate Vortex", "Enter Gate", "Enter Gate Lights", "ExitGate",
    "Exit Gate Lights" };

// The audio events a level plays by name, besides the factories' and the
// gates'.
constexpr const char* kLevelSoundNames[] = { "Player Killed", "PlayerDamaged", "Shield Shutdown", "ExtraLife",
    "TallyEZT", "TallyTimeBonus", "Thrust", "Fire", "Switch Guns", "Switch Mine", "Fire Red Laser",
    "Fire Spread Gun", "Fire Quad Laser", "Fire Blue Missile", "Fire Red Missile", "Fire Drovaer Missiles",
    "Little Missile Explode", "Big Missile Explode", "DropMine", "ElectroMineShock", "MineExplode", "GetEZT",
    "New Level Shield", "LaySeed" };

// Voice-overs a level file may name.
constexpr const char* kVoiceOverNames[] = { "Endron Zymethium", "The Locals", "Level Start", "Last EZT",
    "Kill Them All", "Survive" };

// Eight frames of a square with a transparent corner, of a size and colour
// from the index: enough headings for every turned sprite.
CSequence* MakeSequence(uint32_t index)
{
    auto* sequence = new CSequence();
    const uint32_t size = 8 + (index * 7) % 40;
    const CColor colour(40 + (index * 53) % 200, 40 + (index * 97) % 200, 40 + (index * 29) % 200, 255);
    for (uint32_t i = 0; i < 8; ++i) {
        auto* frame = new CFrame();
        frame->Create(size, size, 32);
        frame->FillRectangle(0, 0, int32_t(size) - 1, int32_t(size) - 1, colour);
        frame->FillRectangle(0, 0, int32_t(i % 4), int32_t(i % 4), CColor(0, 0, 0, 0));
        frame->SetOffset(int16_t(-int32_t(size / 2)), int16_t(-int32_t(size / 2)));
        sequence->AddFrame(frame);
    }
    return sequence;
}

FuzzServices& SetUpOnce()
{
    static FuzzServices s_Services;
    static bool s_bDone = false;
    if (s_bDone)
        return s_Services;
    s_bDone = true;
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    GetOptionsIniSection().SetFileName((work.Path() + "/Fuzz.CFG").c_str());
    SetGameBaseServices(&s_Services);
    CSoundDeviceDS::SetBackendKind(platform::audio::BackendKind::NullManual);
    if (!GetSoundDevice().Open())
        __builtin_trap();

    const std::string tone = ToneWave();
    for (const char* name : kLevelSoundNames)
        work.Write(std::string("Data/Sounds/") + name + ".wav", tone);
    for (uint32_t i = 0; i < kSpawnAudioCount; ++i)
        work.Write(std::string("Data/Sounds/") + GetSpawnAudioName(SpawnAudio(i)) + ".wav", tone);
    for (uint32_t i = 0; i < kGateSoundCount; ++i)
        work.Write(std::string("Data/Sounds/") + GetGateSoundName(GateSound(i)) + ".wav", tone);
    for (const char* name : kVoiceOverNames)
        work.Write(std::string("Data/VO/") + name + ".wav", tone);
    GetSoundList().Enumerate("Sounds", "Sounds", ".wav", ".ogg");
    GetAudioList().Initialise("Audio", "Resources", 0);

    CSequenceList& sequences = GetSequenceList();
    uint32_t index = 0;
    auto add = [&](const char* name) { sequences.AddEntry(MakeSequence(index++), name); };
    for (uint32_t i = 0; i < kWorldSequenceCount; ++i) {
        // Of the backdrops only the time-out levels' has pictures: placing
        // 300 of them costs more than the rest of a run, and the others
        // show that a level does without.
        const WorldSequence id = WorldSequence(i);
        if (id == WorldSequence::BlueOnBlack || id == WorldSequence::RedOnRed)
            sequences.AddEntry(new CSequence(), GetWorldSequenceName(id));
        else
            add(GetWorldSequenceName(id));
    }
    for (uint32_t i = 0; i < kSpawnSequenceCount; ++i)
        add(GetSpawnSequenceName(SpawnSequence(i)));
    for (uint32_t i = 0; i < kShipSequenceCount; ++i)
        add(GetShipSequenceName(ShipSequence(i)));
    for (const char* name : kGameSequenceNames)
        add(name);
    return s_Services;
}

// The game's pictures as its set-up takes them from the sequence library:
// looked up by name once, as the game does once per process.
struct GameArt {
    CSequence* m_World[kWorldSequenceCount] = {};
    std::pair<GameSequence, CSequence*> m_Own[12] = {};
    CShipSequences m_Ship;
    CGateSequences m_ExitGate;
    CGateSequences m_EntryGate;
};

const GameArt& LookUpGameArt()
{
    static const GameArt s_Art = [] {
        GameArt art;
        CSequenceList& sequences = GetSequenceList();
        for (uint32_t i = 0; i < kWorldSequenceCount; ++i)
            art.m_World[i] = GetSequenceByName(sequences, GetWorldSequenceName(WorldSequence(i)));
        const std::pair<GameSequence, const char*> own[] = { { GameSequence::Ship, "Ship" },
            { GameSequence::HugeMine, "HugeMine" }, { GameSequence::LargeGore, "Large Gore" },
            { GameSequence::SmallGore, "Small Gore" }, { GameSequence::LargeFire, "Large Fire" },
            { GameSequence::WormShot, "Worm Shot" }, { GameSequence::SmallFire, "SmallFire" },
            { GameSequence::GoodiePickUpPuff, "Goodie PickUp Puff" },
            { GameSequence::DeathWormSegment, "Death Worm Segment" },
            { GameSequence::DeathWormTail, "Death Worm Tail" }, { GameSequence::SeedShot, "Seed Shot" },
            { GameSequence::MaceHook, "Mace Hook" } };
        static_assert(std::size(own) == std::size(art.m_Own));
        for (size_t i = 0; i < std::size(own); ++i)
            art.m_Own[i] = { own[i].first, GetSequenceByName(sequences, own[i].second) };
        art.m_Ship = LookUpShipSequences();
        art.m_ExitGate = LookUpExitGateSequences();
        art.m_EntryGate = LookUpEntryGateSequences();
        return art;
    }();
    return s_Art;
}

// The pictures handed to a new game object, as the game's set-up does.
void TakeGameArt(CDrovaGame& game)
{
    const GameArt& art = LookUpGameArt();
    for (uint32_t i = 0; i < kWorldSequenceCount; ++i)
        game.SetWorldSequence(WorldSequence(i), art.m_World[i]);
    for (const auto& [id, sequence] : art.m_Own)
        game.SetGameSequence(id, sequence);
    auto* ship = new CPlayerShip(art.m_Ship);
    ship->AddBehaviour(new CShipControlAI());
    game.SetShip(ship);
    game.SetExitGate(new CExitGate(art.m_ExitGate));
    game.SetEntryGate(new CEntryGate(art.m_EntryGate));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (64u << 10))
        return 0;
    SetUpOnce();
    const uint32_t level = 1 + uint32_t(size % 4);
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    work.Write(std::string("Data/") + GetLevelFileName(level).GetCString(), data, size);
    GameRandom.Seed(4049);
    EffectRandom.Seed(5167);
    // The playfield's frame is made once, as the game's screen is, and
    // starts every input blank.
    static CStandAloneFrame s_Target;
    if (!s_Target.GetWidth())
        s_Target.Create(160, 120, 32);
    s_Target.FillWithColor(CColor(0, 0, 0, 0));
    CStandAloneFrame& target = s_Target;
    try {
        platform::RecoverableFatalScope scope;
        auto game = std::make_unique<CDrovaGame>(nullptr);
        game->SetUpPlayfield(&target);
        TakeGameArt(*game);
        game->SetDifficulty(2);
        game->LeaveMenuMode();
        game->StartLevel(level);
        if (game->GetLevelNumber() != level)
            __builtin_trap();
        const CLevelInfo& info = game->GetLevelInfo();
        if (info.m_MinDebris > info.m_MaxDebris || info.m_MaxDebris > CDrovaGame::kMaxPlacedCount
            || info.m_MinGoodies > info.m_MaxGoodies || info.m_MaxGoodies > CDrovaGame::kMaxPlacedCount
            || info.m_MaceLength > CDrovaGame::kMaxMaceLength)
            __builtin_trap();
        for (uint32_t i = 0; i < kSecondsPlayed * 30; ++i)
            game->Update(CDrovaGame::kFixedStep);
        CSoundDeviceDS::GetOutput()->RenderFrames(256);
    } catch (const platform::RecoverableFatal&) {
    }
    GetSoundDevice().StopAllSounds();
    work.Remove(std::string("Data/") + GetLevelFileName(level).GetCString());
    return 0;
}
