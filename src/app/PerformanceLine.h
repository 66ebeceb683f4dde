// The performance line: "U:.. D:.. P:.. A:.. FPS" centred at the top of the
// screen on a box whose colour warns when update plus draw cannot keep 40
// frames a second.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"

class CFont;
class CFrameInterface;

// P >= 40: (0, 0, 1); 30 <= P < 40: red rising as P falls; below 30: red.
CColor GetPerformanceBoxColor(float updateAndDrawRate);

// Draws the line on text line `line` of target (line x the font's point size
// in pixels down).
void DrawPerformanceLine(CFrameInterface* target, CFont* font, uint32_t line, float u, float d, float p, float a);
