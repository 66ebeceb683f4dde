// Level files come with the data and from whoever edits it, so any bytes
// may reach the reader, as 8-bit text or, after a byte-order mark, UTF-16.
// Whatever it reads must hold together: texts end inside their fields,
// every wave's total is its factors' sum, the first wave is current, and a
// pick over any row stays within the row.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/PickWeighted.h"

namespace {

void CheckText(const char (&field)[kLevelTextSize])
{
    if (!std::memchr(field, 0, kLevelTextSize))
        __builtin_trap();
}

template <uint32_t N> uint32_t SumOf(const uint32_t (&values)[N])
{
    uint32_t total = 0;
    for (uint32_t value : values)
        total += value;
    return total;
}

template <uint32_t N> void CheckPick(const uint32_t (&weights)[N], uint32_t total)
{
    if (PickWeighted(weights, total, N) > N)
        __builtin_trap();
}

void CheckLevel(const CLevelInfo& level)
{
    CheckText(level.m_StartVoiceOver);
    CheckText(level.m_LastEztVoiceOver);
    CheckText(level.m_TallyVoiceOver);
    CheckText(level.m_LevelName);
    if (level.m_pCurrentWave != level.m_pFirstWave || level.m_GoodyFactors[kGoodyKindCount - 1] != 0)
        __builtin_trap();
    if (level.m_DebrisTotal != SumOf(level.m_DebrisFactors)
        || level.m_GoodyTotal != SumOf(level.m_GoodyFactors))
        __builtin_trap();
    if (level.m_TimeLeft != float(level.m_TimeOutTime) / 30.0f)
        __builtin_trap();
    CheckPick(level.m_DebrisFactors, level.m_DebrisTotal);
    CheckPick(level.m_GoodyFactors, level.m_GoodyTotal);
    for (const CWaveInfo* wave = level.m_pFirstWave; wave; wave = wave->m_pNext) {
        CheckText(wave->m_WaveName);
        if (wave->m_FactorTotal != SumOf(wave->m_EnemyFactors))
            __builtin_trap();
        CheckPick(wave->m_EnemyFactors, wave->m_FactorTotal);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (256u << 10))
        return 0;
    CLevelInfo level;
    // Twice into one record: the second read must start from nothing.
    for (int pass = 0; pass < 2; ++pass) {
        CFile file;
        file.AttachBuffer(new CMemFileBuf(const_cast<uint8_t*>(data), uint32_t(size), false), kFileRead);
        file.DetectUtf16();
        level.ReadOpenFile(file);
        CheckLevel(level);
    }
    return 0;
}
