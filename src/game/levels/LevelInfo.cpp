#include "game/levels/LevelInfo.h"

namespace {

// Modulo 2^32, as the counts themselves are bit patterns.
template <uint32_t N> uint32_t SumOf(const uint32_t (&values)[N])
{
    uint32_t total = 0;
    for (uint32_t value : values)
        total += value;
    return total;
}

} // namespace

void CWaveRules::ComputeFactorTotal()
{
    m_FactorTotal = SumOf(m_EnemyFactors);
}

void CLevelInfo::FreeWaves()
{
    // One wave at a time: a file of many wave sections must not become a
    // deep recursion.
    CWaveInfo* wave = m_pFirstWave;
    while (wave) {
        CWaveInfo* next = wave->m_pNext;
        delete wave;
        wave = next;
    }
    m_pFirstWave = nullptr;
    m_pCurrentWave = nullptr;
}

void CLevelInfo::ComputeFactorTotals()
{
    m_DebrisTotal = SumOf(m_DebrisFactors);
    m_GoodyTotal = SumOf(m_GoodyFactors);
}

void CLevelInfo::Clear()
{
    FreeWaves();
    static_cast<CLevelRules&>(*this) = CLevelRules {};
}

void CLevelInfo::FinishReading()
{
    if (m_pCurrentWave)
        m_pCurrentWave->ComputeFactorTotal();
    ComputeFactorTotals();
    m_pCurrentWave = m_pFirstWave;
    m_TimeLeft = float(m_TimeOutTime) / 30.0f;
}
