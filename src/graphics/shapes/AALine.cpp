#include "graphics/shapes/AALine.h"

void DrawAALine(CFrameInterface*, float, float, float, float, const CColor*) { }
