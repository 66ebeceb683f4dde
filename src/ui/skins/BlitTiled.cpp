#include "ui/skins/BlitTiled.h"

#include <algorithm>
#include <cstdint>

#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/TileBand.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/FrameInterface.h"

namespace {

// The tiling of a plain 32-bit source through the transparent-mask mode
// onto a 32-bit frame, a row of tiles at a time (see TileBand.h). False,
// having drawn nothing, where the band cannot stand for the tiles; the
// caller then tiles.
bool BlitTiledBands(CFrameInterface* frame, CFrameInterface* source, const CRect& sourceRect,
    const CRect& destRect, CBlitType* type, const CRect& sourceBounds, const CRect& visible)
{
    if (type != &CBlitTrans::GetInstance() || frame->GetBitDepth() != 32)
        return false;
    // Tiles cut by the source's edges leave pixels undrawn: tile by tile.
    if (sourceRect.left < sourceBounds.left || sourceRect.top < sourceBounds.top ||
        sourceRect.right > sourceBounds.right || sourceRect.bottom > sourceBounds.bottom)
        return false;
    const int64_t tileHeight = sourceRect.GetHeight();
    const int64_t left = destRect.left, top = destRect.top;
    const int64_t x0 = std::max<int64_t>(left, visible.left), x1 = std::min<int64_t>(destRect.right, visible.right);
    const int64_t y0 = std::max<int64_t>(top, visible.top), y1 = std::min<int64_t>(destRect.bottom, visible.bottom);
    if (x0 >= x1 || y0 >= y1)
        return true;
    const CRect tile { sourceRect.left - source->GetOffsetX(), sourceRect.top - source->GetOffsetY(),
        sourceRect.right - source->GetOffsetX(), sourceRect.bottom - source->GetOffsetY() };
    CFrameInterface* band = LayTileBand(source, tile, x0 - left, (y0 - top) % tileHeight, y1 - y0, x1 - x0, frame);
    if (!band)
        return false;
    for (int64_t bandTop = top + (y0 - top) / tileHeight * tileHeight; bandTop < y1; bandTop += tileHeight) {
        const int64_t from = std::max(bandTop, y0), to = std::min(bandTop + tileHeight, y1);
        CRect src { 0, int32_t(from - bandTop), int32_t(x1 - x0), int32_t(to - bandTop) };
        CRect dest { int32_t(x0), int32_t(from), int32_t(x1), int32_t(to) };
        frame->Blit(band, &src, &dest, type);
    }
    return true;
}

} // namespace

void BlitTiled(CFrameInterface* frame, CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
    CBlitType* type)
{
    const int32_t tileWidth = sourceRect.GetWidth();
    const int32_t tileHeight = sourceRect.GetHeight();
    const int32_t width = destRect.GetWidth();
    const int32_t height = destRect.GetHeight();
    if (tileWidth <= 0 || tileHeight <= 0 || height <= 0)
        return;
    CRect sourceBounds;
    source->GetRect(sourceBounds);
    // Only the tiles the frame shows are visited: a theme's one-pixel tiles
    // over a large window would otherwise cost a step for every tile.
    CRect visible;
    frame->GetRect(visible);
    if (width > 0 && BlitTiledBands(frame, source, sourceRect, destRect, type, sourceBounds, visible))
        return;
    const int64_t left = destRect.left;
    const int64_t top = destRect.top;
    const int64_t firstX = visible.left > left ? (visible.left - left) / tileWidth * tileWidth : 0;
    const int64_t firstY = visible.top > top ? (visible.top - top) / tileHeight * tileHeight : 0;
    const int64_t endX = std::min<int64_t>(width, int64_t(visible.right) - left);
    const int64_t endY = std::min<int64_t>(height, int64_t(visible.bottom) - top);
    for (int64_t y = firstY; y < endY; y += tileHeight)
        for (int64_t x = firstX; x < endX; x += tileWidth) {
            // The last tile of a row or column is cut by the clip below.
            CRect dest { int32_t(left + x), int32_t(top + y), int32_t(std::min<int64_t>(left + x + tileWidth, INT32_MAX)),
                int32_t(std::min<int64_t>(top + y + tileHeight, INT32_MAX)) };
            CRect src = sourceRect;
            if (!ClipBlitRectangles(destRect, src, dest))
                continue;
            if (!ClipBlitRectangles(sourceBounds, dest, src))
                continue;
            frame->Blit(source, &src, &dest, type);
        }
}
