/*
 * Two name tables, indexed by the enum values, turn spawn ids into sequences and audio events. The
 * first request for the set looks up both tables and the game keeps the result, so later requests
 * only return it. A set handed in beforehand takes its place, and then no lookup happens.
 */
#include "game/levels/SpawnAssets.h"

#include "game/audio/AudioList.h"
#include "game/core/DrovaGame.h"
#include "graphics/frames/sequences/SequenceList.h"

namespace {

// In the order of SpawnSequence.
constexpr const char* kSequenceNames[kSpawnSequenceCount] = {
    "Electro Drone",
    "Harvester",
    "Death Worm Head",
    "Scout",
    "EZT Guard",
    "Clag Bot",
    "Seed Layer",
    "Defense Drone",
    "Scout Shot",
    "Death Worm Shot",
    "Drone Shot",
    "Quad Laser Explode",
    "Rock 1",
    "Rock 2",
    "Rock 3",
    "Rock 4",
    "Rock 5",
    "Rock Junk 1",
    "Rock Junk 2",
    "Rock Junk 3",
    "Extra Life",
    "Mine Goody",
    "Electro Mine Goody",
    "Companion Drone Goody",
    "Red Laser Goody",
    "Quad Laser Goody",
    "Spread Gun Goody",
    "Blue Missile Goody",
    "Red Missile Goody",
    "Drovaer Missiles",
    "Shield",
    "Shield Obtained",
    "Mace End",
    "Mace Chain Link",
    "Companion Drone",
};

// In the order of SpawnAudio.
constexpr const char* kAudioNames[kSpawnAudioCount] = {
    "EnemyDestroyed",
    "EnemyFire",
    "EnemyFire 2",
    "EnemyDamaged",
    "Seed Layer Damaged",
    "AsteroidHit",
    "AsteroidExplosion",
    "AsteroidHitBig",
    "AsteroidExplodeBig",
    "ExtraLife",
    "Pickup Goody",
    "Launch Companion Drone",
    "GetGuns",
    "Pickup Mace",
    "ChainTaut",
    "Companion Drone Shot",
    "Spawn",
};

} // namespace

const char* GetSpawnSequenceName(SpawnSequence id)
{
    const uint32_t index = uint32_t(id);
    // An id past the table gives an empty string instead of a read out of bounds; Rock1 is 12 and
    // gives "Rock 1".
    return index < kSpawnSequenceCount ? kSequenceNames[index] : "";
}

const char* GetSpawnAudioName(SpawnAudio id)
{
    const uint32_t index = uint32_t(id);
    return index < kSpawnAudioCount ? kAudioNames[index] : "";
}

void LookUpSpawnSequences(CSpawnAssets& assets)
{
    // Slot i gets the sequence named in row i, so a new enum value needs its name at the same
    // place in the table.
    for (uint32_t i = 0; i < kSpawnSequenceCount; ++i)
        assets.m_Sequences[i] = GetSequenceByName(GetSequenceList(), kSequenceNames[i]);
}

void LookUpSpawnAudio(CSpawnAssets& assets)
{
    CAudioList& audio = GetAudioList();
    for (uint32_t i = 0; i < kSpawnAudioCount; ++i)
        assets.m_Audio[i] = audio.GetAtByName(kAudioNames[i]);
}

const CSpawnAssets& CDrovaGame::GetSpawnAssets()
{
    if (!m_pSpawnAssets) {
        // Filled aside and stored only after both lookups return; if one throws, the member stays
        // null and the next call starts over.
        auto assets = std::make_unique<CSpawnAssets>();
        LookUpSpawnSequences(*assets);
        LookUpSpawnAudio(*assets);
        m_pSpawnAssets = std::move(assets);
    }
    return *m_pSpawnAssets;
}

void CDrovaGame::SetSpawnAssets(const CSpawnAssets& assets)
{
    // Copies the pointers, not what they point to. The previous set is deleted, so references from
    // GetSpawnAssets must not be kept across this call.
    m_pSpawnAssets = std::make_unique<CSpawnAssets>(assets);
}
