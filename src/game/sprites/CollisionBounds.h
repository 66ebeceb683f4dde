// The box test that the pixel collision (CGameSprite::CollidesWith) starts
// with, on its own: two sprites' collision bounds meet on the wrap-around
// world when they overlap directly or with one moved by one world size
// either way on each axis, the copies the collision tries across the seams.
// Bounds that do not meet never collide, so the passes over many sprites
// skip those pairs before any pixel is read.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"

class CSequence;

// Whether [low, high) meets [otherLow, otherHigh) directly or moved by size
// either way.
bool RunsMeetAcrossSeam(int64_t low, int64_t high, int64_t otherLow, int64_t otherHigh, int64_t size);

// The bounds of the sprite asked (GetCollisionBoundsAsked) at its rounded
// position against those of the sprite asked about
// (GetCollisionBoundsAskedAbout) at its own, on a world of that rectangle.
bool CollisionBoundsMeet(
    const CRect& asked, const CPoint& askedAt, const CRect& about, const CPoint& aboutAt, const CRect& world);

// What a pass over many sprites tests before a sprite's own collision
// bounds: every box a sprite's collision starts from is the rectangle of a
// frame of its sequence, so the union of those frames
// (CSequence::GetFrameUnion) holds its bounds whatever frame it shows, and a
// sprite whose union does not meet the other side's bounds cannot collide.
// Read from the sprite's sequence alone, it spares the far sprites the
// chain of calls their bounds take. One cache lives for one pass (the
// frames do not change during it) and keeps the unions of the last few
// sequences it met.
class CFrameUnionCache {
public:
    // The union of the sequence's frames; false without a sequence or
    // without frames, and then the sprite has no bounds either.
    bool Get(CSequence* sequence, CRect& out);

private:
    static constexpr uint32_t kSize = 8;
    struct Entry {
        CSequence* m_pSequence = nullptr;
        CRect m_Union;
        bool m_bAny = false;
    };
    Entry m_Entries[kSize];
    uint32_t m_Count = 0;
    uint32_t m_Next = 0;
};
