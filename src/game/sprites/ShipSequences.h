// The image sequences of the player's ship: its markers, flame, racks,
// shields, shots, missiles and mines. Each ship looks them up by name when it
// is built; tests fill the set with their own.
#pragma once

#include <array>
#include <cstdint>

class CSequence;

enum class ShipSequence : uint32_t {
    EztMarker = 0,
    EnemyMarker,
    RedMissileRack,
    BlueMissileRack,
    DrovaerMissileRack,
    RedLasers,
    QuadLasers,
    SpreadGun,
    // 12 frames per heading of the ship: [heading][4 flickers] in the last
    // third.
    ShipThrust,
    LargeGore,
    // [direction][4 animation frames].
    ShieldOver,
    ShieldUnder,
    ShieldShutdown,
    DefaultShot,
    DefaultShotExplode,
    RedLasersShot,
    RedLasersFlash,
    RedLasersExplode,
    QuadLaserShot,
    QuadLaserFlash,
    QuadLaserExplode,
    SpreadGunShot,
    SpreadGunFlash,
    SpreadGunExplode,
    BlueMissileThrust,
    RedMissileThrust,
    DrovaerMissileThrust,
    MissileTrails,
    DefaultShotFlash,
    BlueMissile,
    RedMissile,
    DrovaerMissile,
    Mine,
    ElectroMine,
    ElectroMineAura,
};
constexpr uint32_t kShipSequenceCount = 35;

struct CShipSequences {
    CSequence* Get(ShipSequence id) const { return m_Sequences[uint32_t(id)]; }
    void Set(ShipSequence id, CSequence* sequence) { m_Sequences[uint32_t(id)] = sequence; }

    std::array<CSequence*, kShipSequenceCount> m_Sequences {};
};

// The name the sequence library knows the sequence by.
const char* GetShipSequenceName(ShipSequence id);
// Every one from the sequence library; a missing name is the library's
// fatal "not found" report.
CShipSequences LookUpShipSequences();
