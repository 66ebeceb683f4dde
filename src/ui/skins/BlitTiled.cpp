#include "ui/skins/BlitTiled.h"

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
    for (int32_t y = 0; y < height; y += tileHeight)
        for (int32_t x = 0; x < width; x += tileWidth) {
            CRect dest { destRect.left + x, destRect.top + y, destRect.left + x + tileWidth,
                destRect.top + y + tileHeight };
            CRect src = sourceRect;
            if (!ClipBlitRectangles(destRect, src, dest))
                continue;
            if (!ClipBlitRectangles(sourceBounds, dest, src))
                continue;
            frame->Blit(source, &src, &dest, type);
        }
}
