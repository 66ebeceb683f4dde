/*
 * Holds the weapon figures in three constant tables and hands out pointers into them by gun
 * number. Every gun has a row in the first table; what it sends out is in exactly one of the other
 * two, so a caller can ask for both and use the one that is not null.
 */
#include "game/sprites/ShipGuns.h"

namespace {

// The row position is the gun number, so reordering rows renumbers the guns.
constexpr ShipGun kGuns[kGunCount] = {
    { kNoRack, 250, 50, nullptr },
    { int32_t(ShipSequence::RedLasers), 200, 100, "Fire Red Laser" },
    { int32_t(ShipSequence::SpreadGun), 150, 75, "Fire Spread Gun" },
    { int32_t(ShipSequence::QuadLasers), 200, 100, "Fire Quad Laser" },
    { int32_t(ShipSequence::BlueMissileRack), 400, 200, "Fire Blue Missile" },
    { int32_t(ShipSequence::RedMissileRack), 380, 190, "Fire Red Missile" },
    { int32_t(ShipSequence::DrovaerMissileRack), 460, 230, "Fire Drovaer Missiles" },
};

constexpr ShipShot kShots[4] = {
    { ShipSequence::DefaultShotFlash, ShipSequence::DefaultShot, ShipSequence::DefaultShotExplode, 50.0f,
        10.0f, false, ShotPattern::Pair },
    { ShipSequence::RedLasersFlash, ShipSequence::RedLasersShot, ShipSequence::RedLasersExplode, 85.0f, 15.0f,
        true, ShotPattern::Pair },
    { ShipSequence::SpreadGunFlash, ShipSequence::SpreadGunShot, ShipSequence::SpreadGunExplode, 35.0f, 20.0f,
        false, ShotPattern::Spread },
    { ShipSequence::QuadLaserFlash, ShipSequence::QuadLaserShot, ShipSequence::QuadLaserExplode, 75.0f, 20.0f,
        true, ShotPattern::Quad },
};

// Guns 4 to 6 in order. The last trades damage per missile for number: 5 x 65 = 325 if all hit,
// against 220 for the single red one.
constexpr ShipMissile kMissiles[3] = {
    { ShipSequence::BlueMissile, ShipSequence::BlueMissileThrust, false, "Little Missile Explode", 160.0f,
        0.7f, 5.585053f, 7.714286f, 1 },
    { ShipSequence::RedMissile, ShipSequence::RedMissileThrust, true, "Big Missile Explode", 220.0f, 0.65f,
        6.283185f, 11.846154f, 1 },
    { ShipSequence::DrovaerMissile, ShipSequence::DrovaerMissileThrust, false, "Little Missile Explode",
        65.0f, 0.6f, 5.235988f, 15.111110f, 5 },
};

} // namespace

const ShipGun* GetShipGun(int32_t gun)
{
    // The mace's number 7 fails this test and gets null.
    return gun >= 0 && gun < kGunCount ? &kGuns[gun] : nullptr;
}

const ShipShot* GetShipShot(int32_t gun)
{
    return gun >= 0 && gun < 4 ? &kShots[gun] : nullptr;
}

const ShipMissile* GetShipMissile(int32_t gun)
{
    // Gun 6 reads row 6 - 4 = 2, the last.
    return gun >= 4 && gun < kGunCount ? &kMissiles[gun - 4] : nullptr;
}
