// The frame walk of plain sources that every blit routine shares: row
// pointers start at each rectangle's top-left pixel and advance by their
// frame's pitch; width and height come from the destination rectangle.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/math/Rect.h"
#include "graphics/frames/FrameInterface.h"

// How many rows ahead of the one being drawn the walk asks for its
// destination lines.
constexpr int32_t kPrefetchRows = 16;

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
    // Small blits scattered over a large frame (glyphs over a screen) find
    // few of their destination lines in the caches; asking for the lines a
    // few rows ahead lets those misses overlap instead of each row waiting
    // for its own.
    // The rows are stepped as integer addresses: the sanitized builds check
    // each pointer step for overflow, which on short rows costs more than
    // the row itself.
    const size_t lastByte = size_t { width } * destBytes - 1;
    uintptr_t sourceRow = reinterpret_cast<uintptr_t>(s);
    uintptr_t destRow = reinterpret_cast<uintptr_t>(d);
    auto prefetch = [&](int32_t y) {
        const uintptr_t ahead = destRow + size_t(y) * destPitch;
        __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
        __builtin_prefetch(reinterpret_cast<const void*>(ahead + lastByte), 1);
    };
    for (int32_t y = 0; y < height && y < kPrefetchRows; ++y)
        prefetch(y);
    for (int32_t y = 0; y < height; ++y, sourceRow += sourcePitch, destRow += destPitch) {
        if (y + kPrefetchRows < height)
            prefetch(kPrefetchRows);
        row(reinterpret_cast<uint8_t*>(destRow), reinterpret_cast<const uint8_t*>(sourceRow), width);
    }
}
