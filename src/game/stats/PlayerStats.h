// CPlayerStats: one player's profile: name, difficulty, the levels the next
// game may start from and starts at, and the player's game records.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "game/stats/GameStats.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"

class CPlayerStats : public CObject {
    DECLARE_CLASS_INFO(CPlayerStats)
public:
    uint32_t GetMaxStartLevel() const { return m_MaxStartLevel; }
    void SetMaxStartLevel(uint32_t level) { m_MaxStartLevel = level; }
    uint32_t GetStartLevel() const { return m_StartLevel; }
    void SetStartLevel(uint32_t level) { m_StartLevel = level; }
    uint32_t GetLevelOfDifficulty() const { return m_LevelOfDifficulty; }
    void SetLevelOfDifficulty(uint32_t difficulty) { m_LevelOfDifficulty = difficulty; }
    const CJString& GetName() const { return m_Name; }
    void SetName(const CJString& name) { m_Name = name; }
    // The display name of the player's difficulty.
    CJString GetDifficultyName() const;

    uint32_t GetGameCount() const { return m_AllGamesPlayed.GetCount(); }
    const CGameStats* GetGame(uint32_t index) const { return m_AllGamesPlayed[index].Get(); }
    const CGameStats& GetCareerTotals() const { return m_CareerTotals; }
    const CGameStats& GetCareerBest() const { return m_CareerBest; }

    // Keeps a copy of a finished game and counts it into the career totals
    // and bests.
    void RecordGame(const CGameStats& game);

private:
    CJString m_Name { "New Player" };
    CPropertyArray<COwnedObjectPointer<CGameStats>> m_AllGamesPlayed;
    CGameStats m_CareerTotals;
    CGameStats m_CareerBest;
    uint32_t m_LevelOfDifficulty = 2;
    uint32_t m_MaxStartLevel = 1;
    uint32_t m_StartLevel = 1;
};

// Difficulty values and their display names: 0 "Kids Mode", 3 "Hard",
// 4 "Insane", anything else "Normal" (the menus offer 2). Localised.
constexpr uint32_t kDifficultyKids = 0;
constexpr uint32_t kDifficultyNormal = 2;
constexpr uint32_t kDifficultyHard = 3;
constexpr uint32_t kDifficultyInsane = 4;
const CJString& GetDifficultyName(uint32_t difficulty);
