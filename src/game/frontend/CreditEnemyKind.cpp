/*
 * Picks an enemy kind by the current wave's weights, with kEnemyKindCount as the answer when there
 * is no wave.
 */
#include "game/frontend/CreditEnemyKind.h"

#include "game/levels/LevelInfo.h"
#include "game/levels/PickWeighted.h"

uint32_t PickCreditEnemyKind(const CLevelInfo& level)
{
    const CWaveInfo* wave = level.m_pCurrentWave;
    if (!wave)
        return kEnemyKindCount;
    return PickWeighted(wave->m_EnemyFactors, wave->m_FactorTotal, kEnemyKindCount);
}
