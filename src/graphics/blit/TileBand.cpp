/*
 * Repeats one tile of a 32-bit source across a row of the requested width, for as many tile rows
 * as the caller needs, in a scratch frame shared by all calls. A null return means no band was
 * laid. The returned frame stays owned here, and the next call may overwrite or recreate it, so it
 * must be used up before then and calls must not overlap.
 */
#include "graphics/blit/TileBand.h"

#include <algorithm>

#include "graphics/blit/TiledRowCopy.h"
#include "graphics/frames/StandAloneFrame.h"

namespace {

constexpr int64_t kMaxBandPixels = int64_t { 1 } << 20;

// Kept between calls: a skin's borders tile the same few pieces at every
// frame.
CStandAloneFrame& BandFrame()
{
    static CStandAloneFrame* s_pBand = new CStandAloneFrame();
    return *s_pBand;
}

// The memory a frame's pixels occupy, from its first row to the end of its
// last (the frames' row tables run down their memory).
bool PixelSpan(CFrameInterface* frame, uintptr_t& first, uintptr_t& end)
{
    const uint8_t* pixels = frame->GetPixels();
    const uint32_t* rows = frame->GetRowOffsets();
    if (!pixels || !rows || frame->GetHeight() == 0)
        return false;
    const uint32_t low = std::min(rows[0], rows[frame->GetHeight() - 1]);
    const uint32_t high = std::max(rows[0], rows[frame->GetHeight() - 1]);
    const size_t bytes = frame->GetBytesPerPixel();
    first = reinterpret_cast<uintptr_t>(pixels) + uintptr_t { low } * bytes;
    // Row offsets count pixels, hence the scaling; end is exclusive.
    end = reinterpret_cast<uintptr_t>(pixels) + (uintptr_t { high } + frame->GetWidth()) * bytes;
    return true;
}

bool MayShareMemory(CFrameInterface* destination, CFrameInterface* source)
{
    uintptr_t sourceFirst, sourceEnd, targetFirst, targetEnd;
    // An unknown extent counts as shared, which makes LayTileBand decline.
    if (!PixelSpan(source, sourceFirst, sourceEnd) ||
        !PixelSpan(destination->GetTargetFrame(), targetFirst, targetEnd))
        return true;
    return sourceFirst < targetEnd && targetFirst < sourceEnd;
}

} // namespace

CFrameInterface* LayTileBand(CFrameInterface* source, const CRect& tile, int64_t phase, int64_t firstRow,
    int64_t rowCount, int64_t width, CFrameInterface* destination)
{
    const int64_t tileWidth = tile.GetWidth(), tileHeight = tile.GetHeight();
    if (tileWidth <= 0 || tileHeight <= 0 || width <= 0 || rowCount <= 0 || width > UINT16_MAX ||
        width * tileHeight > kMaxBandPixels || source->GetBitDepth() != 32 || !source->GetPixels())
        return nullptr;
    // The band only grows, unless growing both ways would pass the cap.
    CStandAloneFrame& band = BandFrame();
    if (band.GetWidth() < width || band.GetHeight() < tileHeight || band.GetBitDepth() != 32) {
        int64_t bandWidth = std::max<int64_t>(band.GetWidth(), width);
        int64_t bandHeight = std::max<int64_t>(band.GetHeight(), tileHeight);
        // A 60000 x 10 band asked for 100 x 1000 would grow to 60 million pixels, so it is
        // recreated at 100 x 1000 instead.
        if (bandWidth * bandHeight > kMaxBandPixels) {
            bandWidth = width;
            bandHeight = tileHeight;
        }
        band.Create(uint32_t(bandWidth), uint32_t(bandHeight), 32);
    }
    // The band is a snapshot of the tile, so it could differ from direct tiling if drawing changed
    // the source.
    if (!band.GetPixels() || band.GetFormatFlags() != source->GetFormatFlags() || MayShareMemory(destination, source))
        return nullptr;

    const uint8_t* sourcePixels = source->GetPixels();
    const uint32_t* sourceRows = source->GetRowOffsets();
    uint8_t* bandPixels = band.GetPixels();
    const uint32_t* bandRows = band.GetRowOffsets();
    const size_t rowBytes = size_t(width) * 4;
    const size_t tileBytes = size_t(tileWidth) * 4;
    // Phase 70 on a 32-pixel tile starts 6 pixels in, 24 bytes. Neither phase nor firstRow may be
    // negative, as % keeps the sign.
    const size_t phaseBytes = size_t(phase % tileWidth) * 4;
    for (int64_t i = 0; i < std::min(rowCount, tileHeight); ++i) {
        // Band rows are indexed by tile row, not by i: firstRow 5, rowCount 4 and height 8 fill
        // rows 5, 6, 7 and 0. The other rows keep older contents.
        const int64_t r = (firstRow + i) % tileHeight;
        const uint8_t* s = sourcePixels + (size_t { sourceRows[tile.top + r] } + size_t(tile.left)) * 4;
        uint8_t* d = bandPixels + size_t { bandRows[r] } * 4;
        CopyTiledRow(d, s, rowBytes, tileBytes, phaseBytes);
    }
    return &band;
}
