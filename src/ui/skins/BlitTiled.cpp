#include "ui/skins/BlitTiled.h"

#include <algorithm>
#include <cstdint>

#include "graphics/frames/Clipping.h"
#include "graphics/frames/FrameInterface.h"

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
