// One-pixel anti-aliased lines (Wu's method) for frames of every depth: the
// line steps one pixel at a time along its major axis in 16.16 fixed point
// and splits each step's colour between the two pixels that straddle the
// exact minor coordinate. The frames draw their float lines with it in 8,
// 16 and 24 bits (32-bit frames use the outline renderer). 8-bit lines are
// drawn at whole pixels and blend through the current palette.
#pragma once

#include <cstdint>

class CColor;
class CFrameInterface;

// Ends in the frame's coordinates. Coordinates that are not finite draw
// nothing; others are held within +/-32767 pixels of the frame's corner so
// the fixed-point values cannot overflow. Compressed frames are not drawn.
void DrawAALine(CFrameInterface* frame, float x1, float y1, float x2, float y2, const CColor* color);

// The depth routines, ends in 16.16 pixel coordinates already clipped to
// the frame, the colour in the depth's own form: 8-bit palette index, 5-6-5
// value, 24-bit blue | green << 8 | red << 16, 32-bit ARGB word.
void DrawAALine8(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t index);
void DrawAALine16(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color);
void DrawAALine24(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color);
void DrawAALine32(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color);

// The palette index nearest to destination moved toward colour by weight
// (0..255), each channel d + (c - d) x weight / 256. Answers destination
// while the 15-bit index map is not built.
uint8_t PaletteBlend(uint8_t destination, uint8_t color, uint32_t weight);

// The start-up and shut-down calls of the line tables. The lines read the
// palette itself and use no tables of their own, so there is nothing to
// build or free.
void BuildAALineTables();
void FreeAALineTables();
