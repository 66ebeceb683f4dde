// The image sequences of the world that the game object keeps itself: the
// EZT crystal with its ring, icon and pickup effect, the three backdrop
// sets, and the pickup notice's icons of the goodies. (The enemies, debris,
// goodies and maces are the factories' (SpawnAssets.h); the worm's body,
// the seed and the mace's rack are the game's own sequences.) The set-up
// fills them from the sequence library; tests with their own.
#pragma once

#include <cstdint>

enum class WorldSequence : uint32_t {
    Ezt = 0,
    EztRing,
    EztIcon,
    EztObtained,
    // The backdrops of an EZT level, a kill-them-all level and a time-out
    // level.
    BlueOnBlack,
    RedOnRed,
    PurpleOnPurple,
    // The goodies' icons, in the order of the goody kinds.
    ExtraLifeIcon,
    MineIcon,
    ElectroMineIcon,
    CompanionDroneIcon,
    RedLaserIcon,
    QuadLaserIcon,
    SpreadGunIcon,
    BlueMissileIcon,
    RedMissileIcon,
    DrovaerMissilesIcon,
    ShieldIcon,
    MaceBallIcon,
};
constexpr uint32_t kWorldSequenceCount = 19;

// The name the sequence library knows it by.
const char* GetWorldSequenceName(WorldSequence id);
