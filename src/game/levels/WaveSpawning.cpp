// Wave spawning: while a level runs, its waves take over one after another
// at their start times, and each brings enemies of its kinds at its
// average rate, by chance, up to its ceiling of living bad guys.
#include <cmath>

#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/PickWeighted.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/EnemySprite.h"

namespace {

// n of the 1-in-n chance that an enemy is due in an update of the seconds
// (0 and 1 are certain), ties rounded to even. An n beyond 32 bits, as from
// an update of no time, is the longest odds there are.
uint32_t SpawnOdds(uint32_t guysPerMinute, float seconds)
{
    const float rate = float(guysPerMinute) / 60.0f;
    const float n = std::nearbyint(1.0f / (rate * seconds));
    if (!(n >= 0.0f && n < 4294967296.0f))
        return UINT32_MAX;
    return uint32_t(n);
}

} // namespace

void CDrovaGame::SpawnWaveEnemies(float seconds)
{
    if (m_TitleTimer > 0.0f)
        return;
    CLevelInfo& level = GetLevelInfo();
    if (level.m_KillThemAll != 0 && IsExitGateOpen())
        return;
    CWaveInfo* wave = level.m_pCurrentWave;
    if (!wave)
        return;
    // One wave a step: several overdue waves are passed one per update. The
    // start time is unsigned: a negative one in the file never comes.
    if (wave->m_pNext && float(wave->m_pNext->m_StartTime) <= m_LevelClock) {
        wave = wave->m_pNext;
        level.m_pCurrentWave = wave;
    }
    if (wave->m_FactorTotal == 0 || wave->m_GuysPerMinute == 0)
        return;
    if (GameRandom.GetInt(SpawnOdds(wave->m_GuysPerMinute, seconds)) != 0)
        return;
    const uint32_t kind = PickWeighted(wave->m_EnemyFactors, wave->m_FactorTotal, kEnemyKindCount);
    // A full wave refuses: the chance is lost.
    if (CEnemySprite* enemy = CreateEnemy(kind, true, true))
        enemy->PlayAudio(GetSpawnAssets().Get(SpawnAudio::Spawn));
}
