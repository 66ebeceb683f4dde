#include "platform/gfx/RotatedQuad.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Texture coordinates come from the caller's floats: a picture's edge in a
// power-of-two texture is exact, anything else within this of a texel edge
// is taken as on it.
constexpr double kTexelTolerance = 1.0 / 256.0;
// How far the corners may stray from a true rectangle: single-precision
// rotation and projection of positions a few hundred pixels out.
constexpr double kShapeTolerance = 1.0 / 64.0;
// SDL's software renderer makes a surface of the target's size for every
// rotated copy: larger quads are left to the triangles, which it clips.
constexpr int32_t kLongestSide = 4096;
constexpr int64_t kLargestArea = int64_t(2048) * 2048;
// SDL keeps the turning point in 16.16 fixed point; past this it would lose
// the sub-pixel place it is there to carry.
constexpr double kFarthestTurn = 2048.0;

struct Point {
    double x, y;
};

Point Minus(Point a, Point b) { return Point{a.x - b.x, a.y - b.y}; }
double Length(Point a) { return std::hypot(a.x, a.y); }

// The whole texel an edge lies on, if it lies on one inside the texture.
bool WholeTexel(double position, uint32_t size, int32_t& out)
{
    const double nearest = std::round(position);
    if (std::fabs(position - nearest) > kTexelTolerance || nearest < 0.0 || nearest > double(size))
        return false;
    out = int32_t(nearest);
    return true;
}

bool Near(double a, double b) { return std::fabs(a - b) <= kTexelTolerance; }

} // namespace

bool FindRotatedCopy(const QuadCorner (&corners)[4], uint32_t textureWidth, uint32_t textureHeight,
    RotatedCopy& out)
{
    if (textureWidth == 0 || textureHeight == 0)
        return false;
    double tu[4], tv[4];
    for (int i = 0; i < 4; ++i) {
        const QuadCorner& c = corners[i];
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.u) || !std::isfinite(c.v))
            return false;
        tu[i] = double(c.u) * textureWidth;
        tv[i] = double(c.v) * textureHeight;
    }
    const double uMin = *std::min_element(tu, tu + 4), uMax = *std::max_element(tu, tu + 4);
    const double vMin = *std::min_element(tv, tv + 4), vMax = *std::max_element(tv, tv + 4);
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    if (!WholeTexel(uMin, textureWidth, left) || !WholeTexel(uMax, textureWidth, right)
        || !WholeTexel(vMin, textureHeight, top) || !WholeTexel(vMax, textureHeight, bottom) || right <= left
        || bottom <= top)
        return false;

    // Each corner shows one corner of the texture rectangle. Bit 0: the
    // right texel edge; bit 1: the bottom one.
    int side[4];
    for (int i = 0; i < 4; ++i) {
        const bool atLeft = Near(tu[i], uMin), atTop = Near(tv[i], vMin);
        if (atLeft == Near(tu[i], uMax) || atTop == Near(tv[i], vMax))
            return false;
        side[i] = (atLeft ? 0 : 1) | (atTop ? 0 : 2);
    }
    // In perimeter order neighbours share one texture edge and opposites none.
    for (int i = 0; i < 4; ++i) {
        const int next = side[i] ^ side[(i + 1) % 4];
        if ((next != 1 && next != 2) || (side[i] ^ side[(i + 2) % 4]) != 3)
            return false;
    }
    Point at[4] = {};
    for (int i = 0; i < 4; ++i)
        at[side[i]] = Point{corners[i].x, corners[i].y};

    // The texture's rows run along across, its columns along down.
    const Point across = Minus(at[1], at[0]);
    const Point down = Minus(at[2], at[0]);
    const double width = Length(across), height = Length(down);
    if (width <= kShapeTolerance || height <= kShapeTolerance)
        return false;
    const Point far = Minus(at[3], Point{at[0].x + across.x + down.x, at[0].y + across.y + down.y});
    const double skew = (across.x * down.x + across.y * down.y) / width;
    // Clockwise on the screen (y grows downwards) from across to down; the
    // other way round is a mirror image.
    const double turn = across.x * down.y - across.y * down.x;
    if (Length(far) > kShapeTolerance || std::fabs(skew) > kShapeTolerance || turn <= 0.0)
        return false;

    const double dstW = std::round(width), dstH = std::round(height);
    if (dstW < 1.0 || dstH < 1.0 || dstW > kLongestSide || dstH > kLongestSide
        || int64_t(dstW) * int64_t(dstH) > kLargestArea)
        return false;

    const double radians = std::atan2(across.y, across.x);
    const double cosine = std::cos(radians), sine = std::sin(radians);
    // The target's corner goes to the whole pixel nearest to where the
    // unturned rectangle would start; what is left over, e, is carried by
    // turning about a point other than the middle: turning by R about
    // middle + t moves the middle by (I - R) t, so t = (I - R)^-1 e. Near
    // no turn at all that point runs off to infinity, and the copy lands
    // on whole pixels instead, as SDL's unturned copy does anyway.
    const Point middle{(at[0].x + at[1].x + at[2].x + at[3].x) * 0.25, (at[0].y + at[1].y + at[2].y + at[3].y) * 0.25};
    const double dstX = std::floor(middle.x - dstW * 0.5 + 0.5), dstY = std::floor(middle.y - dstH * 0.5 + 0.5);
    if (std::fabs(dstX) > double(1 << 24) || std::fabs(dstY) > double(1 << 24))
        return false;
    const Point e{middle.x - dstX - dstW * 0.5, middle.y - dstY - dstH * 0.5};
    const double a = 1.0 - cosine;
    const double determinant = 2.0 * a;
    Point shift{0.0, 0.0};
    if (determinant > 0.0) {
        shift = Point{(a * e.x - sine * e.y) / determinant, (sine * e.x + a * e.y) / determinant};
        if (Length(shift) > kFarthestTurn)
            shift = Point{0.0, 0.0};
    }

    out.srcX = left;
    out.srcY = top;
    out.srcW = right - left;
    out.srcH = bottom - top;
    out.dstX = int32_t(dstX);
    out.dstY = int32_t(dstY);
    out.dstW = int32_t(dstW);
    out.dstH = int32_t(dstH);
    out.angle = radians * (180.0 / kPi);
    out.centreX = float(dstW * 0.5 + shift.x);
    out.centreY = float(dstH * 0.5 + shift.y);
    return true;
}

void PlaceRotated(const RotatedCopy& copy, double x, double y, double& outX, double& outY)
{
    const double radians = copy.angle * (kPi / 180.0);
    const double cosine = std::cos(radians), sine = std::sin(radians);
    const double dx = x - double(copy.centreX), dy = y - double(copy.centreY);
    outX = double(copy.dstX) + double(copy.centreX) + cosine * dx - sine * dy;
    outY = double(copy.dstY) + double(copy.centreY) + sine * dx + cosine * dy;
}

} // namespace gfx
