// Where the level files lie: "Levels/Level %02d.ini", the number written
// with at least two digits (level 7 reads "Level 07.ini", level 101
// "Level 101.ini", the credits run's level 0 "Level 00.ini").
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

CJString GetLevelFileName(uint32_t level);

// Read in place of a level file that cannot be opened.
inline constexpr const char* kReferenceLevelFileName = "Levels/Level Reference.ini";
