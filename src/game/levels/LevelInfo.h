// CLevelInfo and CWaveInfo: the rules of one level as its level file gives
// them. The level's start rules (voice-overs, name, goal, what is placed at
// the start and with which weights) and a list of waves, each of which
// governs enemy spawning from its start time on.
//
// Values are kept exactly as the file wrote them: every count is the 32-bit
// pattern of its decimal text, so "-1" is 0xFFFFFFFF, and the code that
// places objects clamps what it places. Texts hold at most 63 characters.
// A file without a wave section gives an empty wave list, and whatever
// reads the current wave treats "no wave" as nothing to spawn.
//
//   CLevelInfo level;
//   if (!level.Read(GetLevelFileName(7).GetCString()))
//       level.Read(kReferenceLevelFileName);
//   uint32_t kind = PickWeighted(level.m_DebrisFactors, level.m_DebrisTotal, kDebrisKindCount);
#pragma once

#include <cstdint>

class CFile;

// Text fields are 64 bytes: 63 characters and the terminator.
constexpr uint32_t kLevelTextSize = 64;
constexpr uint32_t kEnemyKindCount = 8;
constexpr uint32_t kDebrisKindCount = 8;
// Goody kinds 0-10 have keys; kind 11, the mace, has none and keeps weight
// 0, yet every pick passes all twelve, so an all-zero row picks 12 (no drop).
constexpr uint32_t kGoodyKindCount = 12;

// What a wave section sets. Plain data: the wave key table addresses its
// fields by offset, and a new wave starts as a copy of the first one.
struct CWaveRules {
    // The section name unless "WAVE NAME" replaces it.
    char m_WaveName[kLevelTextSize] = {};
    // Level time, in seconds, at which the wave takes over from the one
    // before.
    uint32_t m_StartTime = 0;
    // Average spawn rate; 0 spawns nothing.
    uint32_t m_GuysPerMinute = 0;
    // No enemy is made while this many bad guys live.
    uint32_t m_MaxBadGuys = 0;
    // Weights of the enemy kinds (EnemyType 0-7).
    uint32_t m_EnemyFactors[kEnemyKindCount] = {};
    // The sum of the enemy factors (modulo 2^32).
    uint32_t m_FactorTotal = 0;

    void ComputeFactorTotal();
};

// One wave of the level's list, which the level owns.
struct CWaveInfo : CWaveRules {
    CWaveInfo* m_pNext = nullptr;
};

// What the level keys set: the start rules. Plain data, addressed by the
// level key table.
struct CLevelRules {
    char m_StartVoiceOver[kLevelTextSize] = {};
    // Played when the level's goal is met.
    char m_LastEztVoiceOver[kLevelTextSize] = {};
    // Read and kept; nothing plays it.
    char m_TallyVoiceOver[kLevelTextSize] = {};
    char m_LevelName[kLevelTextSize] = {};
    // Length of a time-out level in thirtieths of a second; 0 = no limit.
    uint32_t m_TimeOutTime = 0;
    // Seconds left: the time-out time / 30 after reading, counted down in
    // play.
    float m_TimeLeft = 0.0f;
    uint32_t m_KillThemAll = 0;
    uint32_t m_StartBadGuys = 0;
    uint32_t m_EztCount = 0;
    uint32_t m_BonusSeconds = 0;
    uint32_t m_BonusPointsPerSecond = 0;
    uint32_t m_MinDebris = 0;
    uint32_t m_MaxDebris = 0;
    uint32_t m_DebrisFactors[kDebrisKindCount] = {};
    uint32_t m_DebrisTotal = 0;
    uint32_t m_MinGoodies = 0;
    uint32_t m_MaxGoodies = 0;
    uint32_t m_GoodyFactors[kGoodyKindCount] = {};
    uint32_t m_GoodyTotal = 0;
    // Read and kept; nothing consults it.
    uint32_t m_HasMace = 0;
    // Chain links of a mace made in this level; 0 means the default length.
    uint32_t m_MaceLength = 0;
};

class CLevelInfo : public CLevelRules {
public:
    CLevelInfo() = default;
    ~CLevelInfo() { FreeWaves(); }
    CLevelInfo(const CLevelInfo&) = delete;
    CLevelInfo& operator=(const CLevelInfo&) = delete;

    // Clears the record and reads the named level file through the mounted
    // archives and the disk (8-bit text, or UTF-16 after a byte-order
    // mark). False when the file cannot be opened: every field is then zero
    // and there is no wave. Lines it does not understand are skipped. A file
    // that is there but does not open, or holds no level key and no wave,
    // is named on standard error with what is wrong (it still plays, empty).
    bool Read(const char* fileName);
    // The same over a file the caller opened (its UTF-16 flag set); false
    // when no line held a level key or a wave.
    bool ReadOpenFile(CFile& file);

    // Deletes the wave list; the current wave goes with it.
    void FreeWaves();
    // The debris and goody totals from their factors.
    void ComputeFactorTotals();
    // Every field zero, no wave.
    void Clear();

    // The wave that governs spawning now: the first after reading; null
    // when the level has no wave.
    CWaveInfo* m_pCurrentWave = nullptr;
    // Head of the owned wave list.
    CWaveInfo* m_pFirstWave = nullptr;

private:
    // Totals of the last wave and the level, the first wave current, and
    // the time left.
    void FinishReading();
};
