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

// Whether [low, high) meets [otherLow, otherHigh) directly or moved by size
// either way.
bool RunsMeetAcrossSeam(int64_t low, int64_t high, int64_t otherLow, int64_t otherHigh, int64_t size);

// The bounds of the sprite asked (GetCollisionBoundsAsked) at its rounded
// position against those of the sprite asked about
// (GetCollisionBoundsAskedAbout) at its own, on a world of that rectangle.
bool CollisionBoundsMeet(
    const CRect& asked, const CPoint& askedAt, const CRect& about, const CPoint& aboutAt, const CRect& world);
