// The levels as data/levels.txt describes them, with the styles of
// data/level-kinds.txt, the rock and pickup weights of data/level-mixes.txt
// and the names of data/level-words.txt worked in: for each file, the keys
// and values of its start rules and of each wave, spelled as the game's
// level reader spells them. A row that does not read ends the build with
// the table and the row.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Key and value in writing order.
using LevelKeyValues = std::vector<std::pair<std::string, std::string>>;

struct SLevelSpec {
    // "Levels/Level 07.ini", "Levels/Level Reference.ini".
    std::string m_FileName;
    // 0 to 101; -1 for the reference level.
    int m_Number = -1;
    std::string m_Name;
    // The style's name in data/level-kinds.txt ("ezt", "kill" ...).
    std::string m_Style;
    LevelKeyValues m_StartRules;
    std::vector<LevelKeyValues> m_Waves;
};

// Every row of data/levels.txt, in the table's order.
std::vector<SLevelSpec> ReadLevelTable();
