#include "game/sprites/CollisionBounds.h"

#include <initializer_list>

bool RunsMeetAcrossSeam(int64_t low, int64_t high, int64_t otherLow, int64_t otherHigh, int64_t size)
{
    for (const int64_t shift : { int64_t(0), -size, size }) {
        if (low + shift < otherHigh && otherLow < high + shift)
            return true;
    }
    return false;
}

bool CollisionBoundsMeet(
    const CRect& asked, const CPoint& askedAt, const CRect& about, const CPoint& aboutAt, const CRect& world)
{
    return RunsMeetAcrossSeam(int64_t(askedAt.x) + asked.left, int64_t(askedAt.x) + asked.right,
               int64_t(aboutAt.x) + about.left, int64_t(aboutAt.x) + about.right,
               int64_t(world.right) - world.left)
        && RunsMeetAcrossSeam(int64_t(askedAt.y) + asked.top, int64_t(askedAt.y) + asked.bottom,
            int64_t(aboutAt.y) + about.top, int64_t(aboutAt.y) + about.bottom, int64_t(world.bottom) - world.top);
}
