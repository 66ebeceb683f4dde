/*
 * Holds the constant table of the enemy kinds and works out the scaling of each difficulty. The
 * two are never combined here: a caller takes a row by its kind and multiplies the row's health
 * and damage by the scaling itself. Rows are matched to kinds by position alone, so they must stay
 * in the order of the EnemyType constants.
 */
#include "game/levels/EnemyKindTable.h"

#include "game/core/DrovaGame.h"

namespace {

using S = SpawnSequence;
using A = SpawnAudio;
using G = GameSequence;

// name, sequence, end effect, frame follows angle, health, damage, points,
// drop chance, fire sound, hurt sound. Every kind's death sound is
// "EnemyDestroyed".
constexpr std::array<CEnemyKindRow, kEnemyKindCount> kKinds = { {
    { "Electro Drone", S::ElectroDrone, G::LargeGore, false, 500, 150, 110, 0.0f, A::EnemyFire,
        A::EnemyDamaged },
    { "Harvester", S::Harvester, G::SmallGore, true, 80, 150, 30, 0.2f, A::EnemyFire, A::EnemyDamaged },
    { "Death Worm", S::DeathWormHead, G::SmallGore, true, 400, 150, 60, 0.4f, A::EnemyFire2,
        A::EnemyDamaged },
    { "Scout", S::Scout, G::SmallGore, true, 175, 120, 60, 0.3f, A::EnemyFire, A::EnemyDamaged },
    { "EZT Guard", S::EztGuard, G::LargeGore, true, 180, 150, 80, 0.3f, A::EnemyFire, A::EnemyDamaged },
    { "Clag Bot", S::ClagBot, G::LargeGore, true, 400, 100, 120, 0.5f, A::EnemyFire, A::EnemyDamaged },
    { "Seed Layer", S::SeedLayer, G::SmallFire, false, 50, 150, 90, 0.2f, A::EnemyFire, A::SeedLayerDamaged },
    { "Defense Drone", S::DefenseDrone, G::SmallGore, true, 250, 150, 130, 0.25f, A::EnemyFire,
        A::EnemyDamaged },
} };

} // namespace

const std::array<CEnemyKindRow, kEnemyKindCount>& GetEnemyKindTable()
{
    return kKinds;
}

// A Clag Bot's row gives 400 health and 100 damage: at difficulty 4 that becomes 1000 and 150, at
// 0 it becomes 300 and 75.
CDifficultyScaling GetDifficultyScaling(uint32_t difficulty)
{
    switch (difficulty) {
    case 0:
        return { 0.75f, 0.75f };
    case 3:
        return { 1.5f, 1.25f };
    case 4:
        return { 2.5f, 1.5f };
    default:
        return { 1.0f, 1.0f };
    }
}
