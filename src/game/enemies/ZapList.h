// The zaps of the current game update: each a lightning strike from a
// zapping sprite to what it hit (or an electro mine's idle arc), kept for
// the frame's drawing. The game empties the list at the start of every
// update, before the sprites update; at most kMaxZaps are kept, and a zap
// beyond them still does its damage but is not drawn.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"

class CVirtualFrame;
struct CFPoint;

struct ZapRecord {
    // World coordinates; the end is the copy of the target nearest the start.
    float m_StartX = 0.0f;
    float m_StartY = 0.0f;
    float m_EndX = 0.0f;
    float m_EndY = 0.0f;
    CColor m_Color;
    // Separate random bolts drawn between the two points.
    uint32_t m_StrandCount = 0;
};

struct CZapList {
    static constexpr uint32_t kMaxZaps = 20;

    uint32_t m_Count = 0;
    ZapRecord m_Records[kMaxZaps];

    bool HasRoom() const { return m_Count < kMaxZaps; }
    // Appends when there is room; false otherwise.
    bool Add(const CFPoint& start, const CFPoint& end, const CColor& color, uint32_t strands);
};

// The process's list.
CZapList& GetZapList();
void ClearZapList();

// Every record of the list through DrawZaps, into the playfield.
void DrawAllZaps(CVirtualFrame* target);
// Each record as its strands of lightning: random zig-zags from start to
// end, drawn with the effects generator, as 1-pixel float lines.
void DrawZaps(uint32_t count, const ZapRecord* records, CVirtualFrame* target);
// One bolt from a to b: a straight line when amplitude is below a random 5
// to 9 pixels; otherwise the midpoint moves along perpendicular (a unit
// vector) by up to half the amplitude either way and each half is a bolt of
// half the amplitude.
void DrawLightningBolt(CVirtualFrame* target, const CFPoint& a, const CFPoint& b, const CFPoint& perpendicular,
    float amplitude, const CColor& color);
