// The frame walk of plain sources that every blit routine shares: row
// pointers start at each rectangle's top-left pixel and advance by their
// frame's pitch; width and height come from the destination rectangle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/math/Rect.h"
#include "graphics/frames/FrameInterface.h"

// Calls row(destination row, source row, width) once per row, with byte
// pointers. A frame without pixels draws nothing.
template <class RowFunction>
void WalkBlitRows(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                  const CRect& destRect, RowFunction row)
{
    const uint8_t* sourcePixels = source->GetPixels();
    uint8_t* destPixels = destination->GetPixels();
    if (!sourcePixels || !destPixels || destRect.IsEmpty())
        return;
    size_t sourceBytes = source->GetBytesPerPixel();
    size_t destBytes = destination->GetBytesPerPixel();
    const uint8_t* s = sourcePixels +
        (size_t { source->GetRowOffsets()[sourceRect.top] } + size_t(sourceRect.left)) * sourceBytes;
    uint8_t* d = destPixels +
        (size_t { destination->GetRowOffsets()[destRect.top] } + size_t(destRect.left)) * destBytes;
    size_t sourcePitch = size_t { source->GetRowPitch() } * sourceBytes;
    size_t destPitch = size_t { destination->GetRowPitch() } * destBytes;
    uint32_t width = static_cast<uint32_t>(destRect.GetWidth());
    int32_t height = destRect.GetHeight();
    for (int32_t y = 0; y < height; ++y, s += sourcePitch, d += destPitch)
        row(d, s, width);
}
