/*
 * Builds a level file's path from the level's number.
 */
#include "game/levels/LevelFileName.h"

CJString GetLevelFileName(uint32_t level)
{
    CJString name;
    name.Format("Levels/Level %02u.ini", level);
    return name;
}
