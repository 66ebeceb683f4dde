#include "platform/gfx/RectQuad.h"

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

// Positions come out of a single-precision projection, so a corner meant to
// sit on a pixel edge lands within a few thousandths of it.
constexpr double kPixelTolerance = 1.0 / 256.0;
constexpr double kTexelTolerance = 1.0 / 256.0;
// Beyond this the quad goes to the triangle path, which has its own limit.
constexpr size_t kMostCopies = 4096;
// Keeps snapped positions far inside int32_t; SDL clips to the target anyway.
constexpr double kFarthestPixel = double(1 << 24);

struct Rect {
    double left, top, right, bottom;
    double uLeft, uRight, vTop, vBottom;
};

bool SameCoordinate(float a, float b)
{
    return std::fabs(double(a) - double(b)) <= 1e-6 * std::max(1.0, std::fabs(double(a)));
}

// The rectangle the corners span, with u depending on x alone and v on y
// alone; false for anything else (rotated, sheared, degenerate).
bool FindRect(const QuadCorner (&corners)[4], Rect& out)
{
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const QuadCorner& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.u) || !std::isfinite(c.v))
            return false;
        minX = std::min(minX, double(c.x));
        maxX = std::max(maxX, double(c.x));
        minY = std::min(minY, double(c.y));
        maxY = std::max(maxY, double(c.y));
    }
    if (maxX - minX <= kPixelTolerance || maxY - minY <= kPixelTolerance)
        return false;
    // Bit 0: on the right edge; bit 1: on the bottom edge.
    int side[4];
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i].x;
        const double y = corners[i].y;
        const bool left = std::fabs(x - minX) <= kPixelTolerance;
        const bool right = std::fabs(x - maxX) <= kPixelTolerance;
        const bool top = std::fabs(y - minY) <= kPixelTolerance;
        const bool bottom = std::fabs(y - maxY) <= kPixelTolerance;
        if (left == right || top == bottom)
            return false;
        side[i] = (right ? 1 : 0) | (bottom ? 2 : 0);
    }
    // In perimeter order neighbours share one edge and opposites share none,
    // so the four are the four distinct corners.
    for (int i = 0; i < 4; ++i) {
        const int next = side[i] ^ side[(i + 1) % 4];
        if ((next != 1 && next != 2) || (side[i] ^ side[(i + 2) % 4]) != 3)
            return false;
    }
    const QuadCorner* at[4] = {};
    for (int i = 0; i < 4; ++i)
        at[side[i]] = &corners[i];
    if (!SameCoordinate(at[0]->u, at[2]->u) || !SameCoordinate(at[1]->u, at[3]->u)
        || !SameCoordinate(at[0]->v, at[1]->v) || !SameCoordinate(at[2]->v, at[3]->v))
        return false;
    out.left = minX;
    out.right = maxX;
    out.top = minY;
    out.bottom = maxY;
    out.uLeft = at[0]->u;
    out.uRight = at[1]->u;
    out.vTop = at[0]->v;
    out.vBottom = at[2]->v;
    return true;
}

// The first pixel whose centre lies at or after the position.
int32_t FirstPixelFrom(double position)
{
    return int32_t(std::clamp(std::ceil(position - 0.5), -kFarthestPixel, kFarthestPixel));
}

bool Whole(double value, double tolerance, int32_t& out)
{
    const double nearest = std::round(value);
    if (std::fabs(value - nearest) > tolerance || std::fabs(nearest) > kFarthestPixel)
        return false;
    out = int32_t(nearest);
    return true;
}

struct Span {
    int32_t src, srcLength, dst, dstLength;
};

// One axis of a textured rectangle: pixels p0..p1 take texel positions
// t0..t1 (texture coordinate times size). Cut where the addressing changes
// what is sampled, each piece a plain copy.
bool SplitAxis(double p0, double p1, double t0, double t1, uint32_t size, Address mode, std::vector<Span>& out)
{
    out.clear();
    // A mirrored or constant run is left to the triangles.
    if (!(t1 > t0))
        return false;
    const double extent = double(size);
    std::vector<double> cuts{t0};
    if (mode == Address::Wrap) {
        if ((t1 - t0) / extent > double(kMostCopies))
            return false;
        for (double c = (std::floor(t0 / extent) + 1.0) * extent; c < t1; c += extent)
            cuts.push_back(c);
    } else {
        if (t0 < 0.0 && t1 > 0.0)
            cuts.push_back(0.0);
        if (t0 < extent && t1 > extent)
            cuts.push_back(extent);
    }
    cuts.push_back(t1);

    const double scale = (p1 - p0) / (t1 - t0);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double ta = cuts[i];
        const double tb = cuts[i + 1];
        const double pa = i == 0 ? p0 : p0 + (ta - t0) * scale;
        const double pb = i + 2 == cuts.size() ? p1 : p0 + (tb - t0) * scale;
        Span span;
        int32_t end = 0;
        if (!Whole(pa, kPixelTolerance, span.dst) || !Whole(pb, kPixelTolerance, end))
            return false;
        if (end <= span.dst)
            continue;
        span.dstLength = end - span.dst;

        double sa = ta;
        double sb = tb;
        if (mode == Address::Wrap) {
            const double cell = std::floor((ta + tb) * 0.5 / extent) * extent;
            sa -= cell;
            sb -= cell;
        } else if (tb <= 0.0) {
            sa = 0.0;
            sb = 1.0;
        } else if (ta >= extent) {
            sa = extent - 1.0;
            sb = extent;
        }
        int32_t srcEnd = 0;
        if (!Whole(sa, kTexelTolerance, span.src) || !Whole(sb, kTexelTolerance, srcEnd) || span.src < 0
            || srcEnd > int32_t(size) || srcEnd <= span.src)
            return false;
        span.srcLength = srcEnd - span.src;
        out.push_back(span);
    }
    return true;
}

} // namespace

bool FindFillRect(const QuadCorner (&corners)[4], RectCopy& out)
{
    Rect rect;
    if (!FindRect(corners, rect))
        return false;
    out = RectCopy();
    out.dstX = FirstPixelFrom(rect.left);
    out.dstY = FirstPixelFrom(rect.top);
    out.dstW = std::max(0, FirstPixelFrom(rect.right) - out.dstX);
    out.dstH = std::max(0, FirstPixelFrom(rect.bottom) - out.dstY);
    return true;
}

bool SplitTexturedQuad(const QuadCorner (&corners)[4], uint32_t textureWidth, uint32_t textureHeight, Address addressU,
    Address addressV, std::vector<RectCopy>& out)
{
    out.clear();
    Rect rect;
    if (textureWidth == 0 || textureHeight == 0 || !FindRect(corners, rect))
        return false;
    std::vector<Span> across;
    std::vector<Span> down;
    if (!SplitAxis(rect.left, rect.right, rect.uLeft * textureWidth, rect.uRight * textureWidth, textureWidth, addressU,
            across)
        || !SplitAxis(rect.top, rect.bottom, rect.vTop * textureHeight, rect.vBottom * textureHeight, textureHeight,
            addressV, down))
        return false;
    if (across.size() * down.size() > kMostCopies)
        return false;
    for (const Span& row : down) {
        for (const Span& column : across) {
            RectCopy copy;
            copy.srcX = column.src;
            copy.srcW = column.srcLength;
            copy.dstX = column.dst;
            copy.dstW = column.dstLength;
            copy.srcY = row.src;
            copy.srcH = row.srcLength;
            copy.dstY = row.dst;
            copy.dstH = row.dstLength;
            out.push_back(copy);
        }
    }
    return true;
}

} // namespace gfx
