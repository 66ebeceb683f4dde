// CSpawnAssets: the image sequences and audio events the factories give the
// sprites they make (enemies, debris, goodies, maces, companion drones), each
// looked up by name once. The effects the game shares with other parts
// (gore, fire, the pickup puff, the worm's shot) are the game's own
// sequences (GameSequence), not repeated here.
//
// The game looks the whole set up on first need; tests give it their own,
// drawn set, and may leave entries null (a null sequence draws nothing, a
// null audio event plays nothing).
#pragma once

#include <array>
#include <cstdint>

class CAudio;
class CSequence;

enum class SpawnSequence : uint32_t {
    // The enemies, in the order of the enemy kinds.
    ElectroDrone = 0,
    Harvester,
    DeathWormHead,
    Scout,
    EztGuard,
    ClagBot,
    SeedLayer,
    DefenseDrone,
    // What the enemies' guns fire, and the impact of their laser shots.
    ScoutShot,
    DeathWormShot,
    DroneShot,
    QuadLaserExplode,
    // The debris, in the order of the debris kinds.
    Rock1,
    Rock2,
    Rock3,
    Rock4,
    Rock5,
    RockJunk1,
    RockJunk2,
    RockJunk3,
    // The goodies, in the order of the goody kinds (the mace excepted).
    ExtraLife,
    MineGoody,
    ElectroMineGoody,
    CompanionDroneGoody,
    RedLaserGoody,
    QuadLaserGoody,
    SpreadGunGoody,
    BlueMissileGoody,
    RedMissileGoody,
    DrovaerMissiles,
    Shield,
    // Played when the shield goody is taken.
    ShieldObtained,
    // The mace's ball (also its chain's end link) and its links.
    MaceEnd,
    MaceChainLink,
    CompanionDrone,
};
constexpr uint32_t kSpawnSequenceCount = 35;

enum class SpawnAudio : uint32_t {
    EnemyDestroyed = 0,
    EnemyFire,
    // The Death Worm's gun.
    EnemyFire2,
    EnemyDamaged,
    SeedLayerDamaged,
    AsteroidHit,
    AsteroidExplosion,
    AsteroidHitBig,
    AsteroidExplodeBig,
    // The goodies' pickup sounds.
    ExtraLife,
    PickupGoody,
    LaunchCompanionDrone,
    GetGuns,
    PickupMace,
    // The mace's end link snapping round.
    ChainTaut,
    CompanionDroneShot,
    // A wave's enemy arriving.
    Spawn,
};
constexpr uint32_t kSpawnAudioCount = 17;

struct CSpawnAssets {
    CSequence* Get(SpawnSequence id) const { return m_Sequences[uint32_t(id)]; }
    void Set(SpawnSequence id, CSequence* sequence) { m_Sequences[uint32_t(id)] = sequence; }
    CAudio* Get(SpawnAudio id) const { return m_Audio[uint32_t(id)]; }
    void Set(SpawnAudio id, CAudio* audio) { m_Audio[uint32_t(id)] = audio; }

    std::array<CSequence*, kSpawnSequenceCount> m_Sequences {};
    std::array<CAudio*, kSpawnAudioCount> m_Audio {};
};

// The names the sequence library and the audio list know them by.
const char* GetSpawnSequenceName(SpawnSequence id);
const char* GetSpawnAudioName(SpawnAudio id);

// Fill the set from the sequence library, or from the audio list; a missing
// name is the library's fatal "not found" report.
void LookUpSpawnSequences(CSpawnAssets& assets);
void LookUpSpawnAudio(CSpawnAssets& assets);
