#include "graphics/frames/proxies/OffsetRotateScaleProxyFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/math/DrawableRange.h"
#include "foundation/math/FastMath.h"
#include "graphics/blit/BlitType.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/proxies/TilePieces.h"
#include "graphics/frames/proxies/WrapTiles.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"

DEFINE_CLASS_INFO(COffsetRotateScaleProxyFrame, CProxyFrame, 1.0)

BEGIN_CLASS_PROPERTIES(COffsetRotateScaleProxyFrame)
END_CLASS_PROPERTIES()

namespace {

// The single-precision factors the transformed blits are built with.
constexpr float kDegreesToRadians = 0.01745329238474369f;
constexpr float kRadiansToDegrees = 57.2957763671875f;

// Moved by whole pixels, a fill of up to this many tiles is drawn tile by
// tile (whole tiles straight from the source); a fill of smaller tiles is
// cheaper put together and drawn once.
constexpr size_t kMaxTiles = 256;
// A turned or scaled fill is put together in blocks of at most this many
// pixels a side, and not drawn this way beyond kMaxBlocks of them.
constexpr int32_t kBlockSize = 1024;
constexpr int64_t kMaxBlocks = 64;

// A rectangle in the source's frame coordinates, in its pixels.
CRect PixelRect(const CFrameInterface* source, const CRect& frameRect)
{
    CRect pixels;
    pixels.Set(frameRect.left - source->GetOffsetX(), frameRect.top - source->GetOffsetY(),
        frameRect.right - source->GetOffsetX(), frameRect.bottom - source->GetOffsetY());
    return pixels;
}

} // namespace

COffsetRotateScaleProxyFrame::COffsetRotateScaleProxyFrame()
    : m_Color(OpaqueWhite)
{
    FastSinCos(-m_Rotation, &m_Sine, &m_Cosine);
}

COffsetRotateScaleProxyFrame::~COffsetRotateScaleProxyFrame() = default;

void COffsetRotateScaleProxyFrame::SetRotation(float degrees)
{
    m_Rotation = degrees * kDegreesToRadians;
    FastSinCos(-m_Rotation, &m_Sine, &m_Cosine);
}

void COffsetRotateScaleProxyFrame::SetOpacity(float opacity)
{
    // Clamped: an opacity outside 0..1 would otherwise wrap the byte.
    const float scaled = opacity * 255.0f;
    const uint32_t alpha = !(scaled > 0.0f) ? 0 : scaled >= 255.0f ? 255 : uint32_t(scaled);
    m_bColorInUse = true;
    m_Color.SetRGBA(m_Color.GetRed(), m_Color.GetGreen(), m_Color.GetBlue(), alpha);
}

CFPoint& COffsetRotateScaleProxyFrame::TransformPoint(CFPoint& out, const CFPoint& point) const
{
    CFPoint q { point.x - m_HotSpotX, point.y - m_HotSpotY };
    // RotateVector's arithmetic, with the table values looked up once.
    const float x = q.x;
    const float y = q.y;
    q.x = x * m_Cosine + y * m_Sine;
    q.y = y * m_Cosine - x * m_Sine;
    q.x *= m_ScaleX;
    q.y *= m_ScaleY;
    out.x = q.x + m_HotSpotX + m_OffsetX;
    out.y = q.y + m_HotSpotY + m_OffsetY;
    return out;
}

CFPoint COffsetRotateScaleProxyFrame::Transformed(float x, float y) const
{
    CFPoint out;
    return TransformPoint(out, CFPoint { x, y });
}

CColor COffsetRotateScaleProxyFrame::Tinted(const CColor& color) const
{
    CColor tinted = color;
    if (m_bColorInUse)
        tinted.Multiply(m_Color);
    return tinted;
}

bool COffsetRotateScaleProxyFrame::Blit(
    CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    // One transformed blit draws the source once; a tiling mode repeats it
    // over the destination, so its tiles are drawn.
    bool drawn = false;
    if (type && type->WrapsSource() && BlitTiles(source, *sourceRect, *destRect, type, drawn))
        return drawn;
    CBlitXParams params;
    MakeTransformedBlit(params, source, *sourceRect, *destRect, type);
    return Render(&params);
}

bool COffsetRotateScaleProxyFrame::BlitTiles(
    CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitType* type, bool& drawn)
{
    drawn = false;
    if (!m_pTarget || !source)
        return false;
    // Only the tiles that can reach the target are drawn; the source
    // position moves with the destination's corner, as the modes read it.
    CRect area;
    if (!GetVisibleArea(area))
        return false;
    CRect visibleDest;
    if (!visibleDest.Intersect(destRect, area))
        return true;
    CRect visibleSource = sourceRect;
    visibleSource.left = Plus(sourceRect.left, Minus(visibleDest.left, destRect.left));
    visibleSource.top = Plus(sourceRect.top, Minus(visibleDest.top, destRect.top));

    CWrapPattern pattern;
    if (!GetWrapPattern(source, type, pattern))
        return false;
    // The tiles keep the mode's opacity, as its own routine draws them.
    const CColor color(255, 255, 255, type->GetOpacityIndex());
    CTilePieces pieces(source, pattern);
    auto draw = [&](CFrameInterface* piece, const CRect& pieceRect, const CRect& dest) {
        CBlitXParams params;
        MakeTransformedBlit(params, piece, pieceRect, dest, type);
        params.m_Color = color;
        drawn = Render(&params) || drawn;
    };

    // Moved by whole pixels, tiles meet exactly: each is drawn from its own
    // piece, whole tiles from the source itself.
    std::vector<CWrapTile> tiles;
    if (MovesByWholePixels() && SplitIntoWrapTiles(source, visibleSource, visibleDest, type, kMaxTiles, tiles)) {
        for (const CWrapTile& tile : tiles) {
            CRect pieceRect;
            if (CFrameInterface* piece = pieces.Piece(PixelRect(source, tile.m_Source), pieceRect))
                draw(piece, pieceRect, tile.m_Dest);
        }
        return true;
    }

    // Turned or scaled, tiles drawn one by one would each be filtered and
    // anti-aliased at their own edges, and the background would show
    // through as seams; a great many small tiles would cost a draw each.
    // The tiles are put together untransformed and drawn as one, in blocks
    // of bounded size.
    CWrapTile fill;
    if (!GetWrapFill(source, visibleSource, visibleDest, type, fill))
        return true;
    const CRect fillPixels = PixelRect(source, fill.m_Source);
    const CRect& fillArea = fill.m_Dest;
    const int64_t blocksAcross = (int64_t { fillArea.right } - fillArea.left + kBlockSize - 1) / kBlockSize;
    const int64_t blocksDown = (int64_t { fillArea.bottom } - fillArea.top + kBlockSize - 1) / kBlockSize;
    if (blocksAcross * blocksDown > kMaxBlocks)
        return false;
    for (int64_t top = fillArea.top; top < fillArea.bottom; top += kBlockSize) {
        for (int64_t left = fillArea.left; left < fillArea.right; left += kBlockSize) {
            CRect block;
            block.Set(int32_t(left), int32_t(top), int32_t(std::min<int64_t>(left + kBlockSize, fillArea.right)),
                int32_t(std::min<int64_t>(top + kBlockSize, fillArea.bottom)));
            CRect pixels;
            pixels.Set(fillPixels.left + (block.left - fillArea.left), fillPixels.top + (block.top - fillArea.top),
                fillPixels.left + (block.right - fillArea.left), fillPixels.top + (block.bottom - fillArea.top));
            if (std::unique_ptr<CFrame> piece = pieces.MakeCopy(pixels))
                draw(piece.get(), CRect { 0, 0, block.GetWidth(), block.GetHeight() }, block);
        }
    }
    return true;
}

bool COffsetRotateScaleProxyFrame::MovesByWholePixels() const
{
    return m_Rotation == 0.0f && m_ScaleX == 1.0f && m_ScaleY == 1.0f && m_OffsetX == std::nearbyint(m_OffsetX)
        && m_OffsetY == std::nearbyint(m_OffsetY);
}

bool COffsetRotateScaleProxyFrame::GetVisibleArea(CRect& area) const
{
    if (!(m_ScaleX > 0.0f) || !(m_ScaleY > 0.0f))
        return false;
    CRect bounds;
    GetRect(bounds);
    // The target's corners taken back through the transform, exactly; the
    // margin covers the sine table's error and two target pixels of filter
    // and edge, so the cut edge of a fill never shows on the target.
    const double s = std::sin(double(m_Rotation)), c = std::cos(double(m_Rotation));
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const double xs[2] = { double(bounds.left), double(bounds.right) };
    const double ys[2] = { double(bounds.top), double(bounds.bottom) };
    for (int i = 0; i < 4; ++i) {
        const double qx = (xs[i & 1] - m_OffsetX - m_HotSpotX) / m_ScaleX;
        const double qy = (ys[i >> 1] - m_OffsetY - m_HotSpotY) / m_ScaleY;
        const double x = qx * c + qy * s + m_HotSpotX;
        const double y = -qx * s + qy * c + m_HotSpotY;
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        minX = i == 0 ? x : std::min(minX, x);
        maxX = i == 0 ? x : std::max(maxX, x);
        minY = i == 0 ? y : std::min(minY, y);
        maxY = i == 0 ? y : std::max(maxY, y);
    }
    const double margin
        = 2.0 + 2.0 / std::min(double(m_ScaleX), double(m_ScaleY)) + 0.01 * std::max(maxX - minX, maxY - minY);
    // Beyond the drawable range nothing is drawn, so the area ends there.
    area.Set(NearestDrawablePixel(std::floor(minX - margin)), NearestDrawablePixel(std::floor(minY - margin)),
        NearestDrawablePixel(std::ceil(maxX + margin)), NearestDrawablePixel(std::ceil(maxY + margin)));
    return true;
}

bool COffsetRotateScaleProxyFrame::Render(CRenderableObject* object)
{
    if (!m_pTarget)
        return false;
    const CFPoint position = Transformed(object->m_X, object->m_Y);

    if (object->IsKindOf(CBlitXParams::SGetClassInfo())) {
        CBlitXParams copy(*static_cast<CBlitXParams*>(object));
        copy.m_X = position.x;
        copy.m_Y = position.y;
        // The sum is brought once into [0, 2pi): both angles are in one turn.
        float angle = copy.m_Rotation * kDegreesToRadians + m_Rotation;
        if (angle < 0.0f)
            angle += kTwoPi;
        if (angle >= kTwoPi)
            angle -= kTwoPi;
        copy.m_Rotation = angle * kRadiansToDegrees;
        copy.m_ScaleX *= m_ScaleX;
        copy.m_ScaleY *= m_ScaleY;
        copy.m_Color = Tinted(copy.m_Color);
        return m_pTarget->Render(&copy);
    }
    // The shape renderers take one scale, so they grow by scale x only and
    // their shapes are not rotated.
    if (object->IsKindOf(CShape2DFillRenderer::SGetClassInfo())) {
        CShape2DFillRenderer copy(*static_cast<CShape2DFillRenderer*>(object));
        copy.m_X = position.x;
        copy.m_Y = position.y;
        copy.m_Scale *= m_ScaleX;
        copy.m_Color = Tinted(copy.m_Color);
        return m_pTarget->Render(&copy);
    }
    if (object->IsKindOf(CShape2DOutlineRenderer::SGetClassInfo())) {
        CShape2DOutlineRenderer copy(*static_cast<CShape2DOutlineRenderer*>(object));
        copy.m_X = position.x;
        copy.m_Y = position.y;
        copy.m_Scale *= m_ScaleX;
        copy.m_Color = Tinted(copy.m_Color);
        return m_pTarget->Render(&copy);
    }
    // A renderable of another kind cannot be copied here: it is moved for
    // the call and keeps its colour.
    const float savedX = object->m_X;
    const float savedY = object->m_Y;
    object->m_X = position.x;
    object->m_Y = position.y;
    const bool drawn = m_pTarget->Render(object);
    object->m_X = savedX;
    object->m_Y = savedY;
    return drawn;
}

void COffsetRotateScaleProxyFrame::FillRect(const CRect& rect, const CColor& color)
{
    if (!m_pTarget)
        return;
    const CFPoint topLeft = Transformed(float(rect.left), float(rect.top));
    const CFPoint bottomRight = Transformed(float(rect.right), float(rect.bottom));
    if (std::isnan(topLeft.x) || std::isnan(topLeft.y) || std::isnan(bottomRight.x)
        || std::isnan(bottomRight.y))
        return;
    if (m_Rotation == 0.0f) {
        // Edges beyond the drawable range are held at its end.
        CRect moved;
        moved.Set(NearestDrawablePixel(topLeft.x), NearestDrawablePixel(topLeft.y),
            NearestDrawablePixel(bottomRight.x), NearestDrawablePixel(bottomRight.y));
        m_pTarget->FillRect(moved, Tinted(color));
        return;
    }
    Marolvent::CShape2D shape(1, 10);
    shape.MoveToPoint(topLeft);
    shape.LineToPoint(Transformed(float(rect.right), float(rect.top)));
    shape.LineToPoint(bottomRight);
    shape.LineToPoint(Transformed(float(rect.left), float(rect.bottom)));
    shape.Close();
    CShape2DFillRenderer renderer;
    renderer.m_pShape = &shape;
    renderer.m_Color = Tinted(color);
    m_pTarget->Render(&renderer);
}

void COffsetRotateScaleProxyFrame::DrawLine(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    COffsetRotateScaleProxyFrame::DrawLineF(float(x1), float(y1), float(x2), float(y2), color, 1.0f);
}

void COffsetRotateScaleProxyFrame::DrawLineF(
    float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    if (!m_pTarget)
        return;
    const CFPoint a = Transformed(x1, y1);
    const CFPoint b = Transformed(x2, y2);
    m_pTarget->DrawLineF(a.x, a.y, b.x, b.y, Tinted(color), width);
}

void COffsetRotateScaleProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    if (!m_pTarget)
        return;
    const CFPoint p = Transformed(float(x), float(y));
    if (IsDrawablePosition(p.x) && IsDrawablePosition(p.y))
        m_pTarget->SetPixel(NearestDrawablePixel(p.x), NearestDrawablePixel(p.y), Tinted(color));
}
