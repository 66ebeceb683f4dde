/*
 * Turns a fixed list of waypoints into one open path of straight runs joined by rounded corners.
 */
#include "art/LevelSelectPath.h"

#include <cmath>
#include <iterator>

#include "foundation/math/Point.h"

namespace sprite_art {

namespace {

// The path's corners; each is rounded by a quadratic curve of this reach.
constexpr CFPoint kWaypoints[] = { { 60, 560 }, { 60, 90 }, { 640, 90 }, { 730, 90 }, { 730, 560 }, { 630, 560 },
    { 630, 330 }, { 170, 330 }, { 170, 560 }, { 380, 560 } };
// Twice the reach must fit in a run between two corners: the shortest is 90 pixels, against 60
// used.
constexpr float kCornerReach = 30.0f;

// The points must differ, since the step is divided by their distance.
CFPoint Toward(const CFPoint& from, const CFPoint& to, float distance)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    return { from.x + dx * distance / length, from.y + dy * distance / length };
}

} // namespace

Marolvent::CShape2D MakeLevelSelectPath()
{
    Marolvent::CShape2D path;
    const size_t count = std::size(kWaypoints);
    path.MoveToPoint(kWaypoints[0]);
    for (size_t i = 1; i + 1 < count; ++i) {
        const CFPoint& corner = kWaypoints[i];
        // At corner (60, 90) the line stops at (60, 120) and the curve ends at (90, 90).
        path.LineToPoint(Toward(corner, kWaypoints[i - 1], kCornerReach));
        path.QuadraticToPoints(corner, Toward(corner, kWaypoints[i + 1], kCornerReach));
    }
    path.LineToPoint(kWaypoints[count - 1]);
    return path;
}

} // namespace sprite_art
