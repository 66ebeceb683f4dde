// The level-select screen's progress path, along which the 101 level
// positions are laid at equal distances: a serpentine over the 800 x 600
// screen, clear of the heading text (top left) and the buttons (lower
// middle), long enough that neighbouring dots stay well apart. The stretch
// of levels 40 to 61, whose labels open to the left, runs down the right
// side.
#pragma once

#include "graphics/shapes/Shape2D.h"

namespace sprite_art {

Marolvent::CShape2D MakeLevelSelectPath();

} // namespace sprite_art
