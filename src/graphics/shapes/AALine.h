// One-pixel anti-aliased lines for frames of any depth (8-bit blends through
// the palette), stepping along the major axis in 16.16 fixed point.
#pragma once

class CColor;
class CFrameInterface;

// Not built yet: draws nothing.
void DrawAALine(CFrameInterface* frame, float x1, float y1, float x2, float y2, const CColor* color);
