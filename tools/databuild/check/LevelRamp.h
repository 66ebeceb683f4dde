// How hard the levels get, one figure a level: how many enemies its waves
// keep about (the mean over the waves of MAX BAD GUYS + GUYS PER MINUTE /
// 6) times how strong they are (the mean of health x damage of the kinds,
// weighted by their factors over all the waves, at Normal). The figures
// must rise: each ten levels harder on average than the ten before, no
// level more than twice the mean of the five before it, and the last level
// the hardest of all.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/levels/LevelInfo.h"

struct SEnemyStrength {
    float m_Health = 0.0f;
    float m_Damage = 0.0f;
};
using EnemyStrengths = std::array<SEnemyStrength, kEnemyKindCount>;

// Each kind's health and damage at Normal, by its kind number, as the enemy
// factory gives them.
EnemyStrengths GetNormalEnemyStrengths();

struct SLevelRamp {
    // The mean of MAX BAD GUYS + GUYS PER MINUTE / 6 over the waves.
    double m_Crowd = 0.0;
    // The factor-weighted mean of health x damage, in thousands.
    double m_Strength = 0.0;
    // m_Crowd x m_Strength; 0 for a level without a wave or weights.
    double m_Figure = 0.0;
};

SLevelRamp ComputeLevelRamp(const CLevelInfo& level, const EnemyStrengths& strengths);

// One row of the ramp table.
struct SLevelRampRow {
    int m_Number = 0;
    // "ezt", "kill" or "time", as the game tells the level's goal.
    std::string m_Kind;
    uint32_t m_WaveCount = 0;
    std::string m_Name;
    SLevelRamp m_Ramp;
};

// The row of a level as the game's reader read it.
SLevelRampRow MakeLevelRampRow(int number, const CLevelInfo& level, const EnemyStrengths& strengths);

// Every way the rows (levels 1 to 101, in order; a missing level leaves no
// row) break the ramp's rules, one line each.
void ListRampProblems(
    const std::vector<SLevelRampRow>& rows, const std::function<void(const std::string&)>& list);

// The table for a reader: a line a level, and each ten levels' mean.
void PrintRampTable(const std::vector<SLevelRampRow>& rows, std::ostream& out);
