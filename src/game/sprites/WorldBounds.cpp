/*
 * Keeps one writable rectangle and one fixed offset as function-local statics, handing callers
 * references to the shared objects.
 */
#include "game/sprites/WorldBounds.h"

namespace {

constexpr CRect kStartBounds { 0, 0, 640, 480 };

} // namespace

CRect& GetWorldBounds()
{
    static CRect bounds = kStartBounds;
    return bounds;
}

void ResetWorldBounds()
{
    GetWorldBounds() = kStartBounds;
}

const CPoint& GetShadowOffset()
{
    static const CPoint offset { 10, 10 };
    return offset;
}
