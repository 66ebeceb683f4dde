#include "graphics/blit/BlitNormalWrap.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/RunWalk.h"
#include "graphics/blit/TileBand.h"
#include "graphics/blit/TiledRowCopy.h"
#include "graphics/frames/Clipping.h"

namespace {

enum class Wrap { Both, Columns, Rows };

// Pixel operations: (destination, source pixel address).
template <uint32_t Bytes> void CopyPixel(uint8_t* d, const uint8_t* s, uint32_t) { std::memcpy(d, s, Bytes); }

void WidenPixel(uint8_t* d, const uint8_t* s, uint32_t)
{
    std::memcpy(d, s, 3);
    d[3] = 255;
}

// a' = (alpha x w + 255) >> 8, colours blended rounding up, alpha 255.
void OpacityBlendPixel(uint8_t* d, const uint8_t* s, uint32_t weight)
{
    uint32_t pixel;
    std::memcpy(&pixel, s, 4);
    BlendPixel24RoundUp(d, pixel, ((pixel >> 24) * weight + 255) >> 8);
    d[3] = 255;
}

using PixelOp = void (*)(uint8_t*, const uint8_t*, uint32_t);

// The source row a destination row shows, or false for a row outside an
// unwrapped source.
template <Wrap Mode>
bool SourceRowOf(const CRect& sourceRect, int32_t j, uint32_t height, uint32_t rowMask, uint32_t& sy)
{
    sy = static_cast<uint32_t>(sourceRect.top) + uint32_t(j);
    if (Mode == Wrap::Columns)
        return sy < height;
    sy &= rowMask;
    return true;
}

// Whether the source pixels the copy reads share memory with the
// destination rectangle (a frame tiled into itself through a proxy). The
// tile copy reads back destination pixels it has written, which is only the
// same as reading the source when writing cannot change the source.
template <Wrap Mode, uint32_t Bytes>
bool SourceMeetsDestination(const uint8_t* sourcePixels, const uint32_t* sourceRows, uint32_t width,
    uint32_t height, uint32_t rowMask, const CRect& sourceRect, const uint8_t* d, size_t destPitch,
    int32_t columns, int32_t rows)
{
    // Wrapped rows repeat after one tile, so the rows read are among the first.
    const int32_t readRows =
        Mode == Wrap::Both ? int32_t(std::min<uint64_t>(uint64_t(rows), uint64_t { rowMask } + 1)) : rows;
    uint32_t lowest = UINT32_MAX, highest = 0;
    for (int32_t j = 0; j < readRows; ++j) {
        uint32_t sy;
        if (!SourceRowOf<Mode>(sourceRect, j, height, rowMask, sy))
            continue;
        lowest = std::min(lowest, sourceRows[sy]);
        highest = std::max(highest, sourceRows[sy]);
    }
    if (lowest > highest)
        return false;
    const uintptr_t sourceBegin = reinterpret_cast<uintptr_t>(sourcePixels) + uintptr_t { lowest } * Bytes;
    const uintptr_t sourceEnd = reinterpret_cast<uintptr_t>(sourcePixels) + (uintptr_t { highest } + width) * Bytes;
    const uintptr_t destBegin = reinterpret_cast<uintptr_t>(d);
    const uintptr_t destEnd = destBegin + size_t(rows - 1) * destPitch + size_t(columns) * Bytes;
    return sourceBegin < destEnd && destBegin < sourceEnd;
}

// A tiled plain copy, a row at a time through CopyTiledRow; with rows
// wrapped too, a row one tile height down is the same row again, one copy. An 8-pixel texture across a window then costs
// a few calls a row instead of one per tile.
template <Wrap Mode, uint32_t Bytes>
void CopyTiles(const uint8_t* sourcePixels, const uint32_t* sourceRows, uint32_t height, uint32_t columnMask,
    uint32_t rowMask, const CRect& sourceRect, uint8_t* d, size_t destPitch, int32_t columns, int32_t rows)
{
    const size_t rowBytes = size_t(columns) * Bytes;
    const size_t tileBytes = (size_t { columnMask } + 1) * Bytes;
    const size_t startBytes = size_t { static_cast<uint32_t>(sourceRect.left) & columnMask } * Bytes;
    const size_t tileRows = size_t { rowMask } + 1;
    // Rows that fill the destination's width lie end to end, and with rows
    // wrapped the rows below the first tile height repeat them: after the
    // first tile height, the rows drawn so far are copied after themselves
    // in doubling runs, a few copies for a whole window instead of one a row.
    if (Mode == Wrap::Both && rowBytes == destPitch && size_t(rows) > tileRows) {
        uint8_t* const first = d;
        for (size_t j = 0; j < tileRows; ++j, d += destPitch) {
            uint32_t sy;
            SourceRowOf<Mode>(sourceRect, int32_t(j), height, rowMask, sy);
            CopyTiledRow(d, sourcePixels + size_t { sourceRows[sy] } * Bytes, rowBytes, tileBytes, startBytes);
        }
        // done stays a whole number of tile heights, so the rows copied after
        // it are the ones that belong there.
        const size_t total = size_t(rows) * rowBytes;
        for (size_t done = tileRows * rowBytes; done < total;) {
            const size_t run = std::min(done, total - done);
            std::memcpy(first + done, first, run);
            done += run;
        }
        return;
    }
    for (int32_t j = 0; j < rows; ++j, d += destPitch) {
        if (Mode == Wrap::Both && size_t(j) >= tileRows) {
            std::memcpy(d, d - tileRows * destPitch, rowBytes);
            continue;
        }
        uint32_t sy;
        if (!SourceRowOf<Mode>(sourceRect, j, height, rowMask, sy))
            continue;
        const uint8_t* s = sourcePixels + size_t { sourceRows[sy] } * Bytes;
        CopyTiledRow(d, s, rowBytes, tileBytes, startBytes);
    }
}

// The masked walk. A coordinate that is not wrapped is read as it is and
// must lie inside the source; pixels outside it are not drawn.
template <Wrap Mode, uint32_t SourceBytes, uint32_t DestBytes, PixelOp Op>
void WrapBlit(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination, const CRect& destRect,
              uint32_t weight)
{
    const uint8_t* sourcePixels = source->GetPixels();
    uint8_t* destPixels = destination->GetPixels();
    if (!sourcePixels || !destPixels || destRect.IsEmpty() || source->GetWidth() == 0 || source->GetHeight() == 0)
        return;
    const uint32_t columnMask = (1u << source->GetWidthLog2()) - 1;
    const uint32_t rowMask = (1u << source->GetHeightLog2()) - 1;
    const uint32_t width = source->GetWidth(), height = source->GetHeight();
    const uint32_t* sourceRows = source->GetRowOffsets();
    const size_t destPitch = size_t { destination->GetRowPitch() } * DestBytes;
    uint8_t* d = destPixels + (size_t { destination->GetRowOffsets()[destRect.top] } + size_t(destRect.left)) * DestBytes;
    const int32_t columns = destRect.GetWidth(), rows = destRect.GetHeight();
    if constexpr (Mode != Wrap::Rows && SourceBytes == DestBytes && Op == &CopyPixel<DestBytes>) {
        if (!SourceMeetsDestination<Mode, SourceBytes>(sourcePixels, sourceRows, width, height, rowMask,
                sourceRect, d, destPitch, columns, rows)) {
            CopyTiles<Mode, DestBytes>(sourcePixels, sourceRows, height, columnMask, rowMask, sourceRect, d,
                destPitch, columns, rows);
            return;
        }
    }
    for (int32_t j = 0; j < rows; ++j, d += destPitch) {
        uint32_t sy = static_cast<uint32_t>(sourceRect.top) + uint32_t(j);
        if (Mode == Wrap::Columns) {
            if (sy >= height)
                continue;
        } else {
            sy &= rowMask;
        }
        const uint8_t* s = sourcePixels + size_t { sourceRows[sy] } * SourceBytes;
        if constexpr (Mode != Wrap::Rows && SourceBytes == DestBytes && Op == &CopyPixel<DestBytes>) {
            // A source in the destination's memory: spans up to the tile's
            // right edge, each read from the source as it stands.
            for (int32_t i = 0; i < columns;) {
                const uint32_t sx = (static_cast<uint32_t>(sourceRect.left) + uint32_t(i)) & columnMask;
                const int32_t span = int32_t(std::min<uint64_t>(uint64_t(columns - i), uint64_t(columnMask) + 1 - sx));
                std::memmove(d + size_t(i) * DestBytes, s + size_t { sx } * SourceBytes, size_t(span) * DestBytes);
                i += span;
            }
            continue;
        }
        for (int32_t i = 0; i < columns; ++i) {
            uint32_t sx = static_cast<uint32_t>(sourceRect.left) + uint32_t(i);
            if (Mode == Wrap::Rows) {
                if (sx >= width)
                    continue;
            } else {
                sx &= columnMask;
            }
            Op(d + size_t(i) * DestBytes, s + size_t { sx } * SourceBytes, weight);
        }
    }
}

template <Wrap Mode, uint32_t SourceBytes, uint32_t DestBytes, PixelOp Op>
void WrapRoutine(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination, CRect* destRect,
                 CBlitType*)
{
    WrapBlit<Mode, SourceBytes, DestBytes, Op>(source, *sourceRect, destination, *destRect, 0);
}

void Wrap32To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination, CRect* destRect,
                CBlitType* type)
{
    if (type->IsOpaque())
        WrapBlit<Wrap::Both, 4, 4, CopyPixel<4>>(source, *sourceRect, destination, *destRect, 0);
    else
        WrapBlit<Wrap::Both, 4, 4, OpacityBlendPixel>(source, *sourceRect, destination, *destRect,
                                                      type->GetOpacityIndex());
}

// Recolours one layer of a compressed 16-bit destination with the tiled
// texture: literal runs take one texel per pixel, a fill run the texel at
// its first pixel; transparent runs stay. The destination rectangle is not
// used: every row of the destination is processed.
void TextureFillLayer(const CRunLayer& layer, CFrameInterface* texture, const CRect& sourceRect,
                      uint32_t destWidth, uint32_t destHeight)
{
    if (!layer.IsPresent())
        return;
    // The layer is written in place, so the walk stays inside its block
    // whatever its rows hold.
    uint8_t* data = const_cast<uint8_t*>(layer.m_pData);
    const uint8_t* end = data + StoredBlockSize(data);
    const uint8_t* texels = texture->GetPixels();
    const uint32_t* textureRows = texture->GetRowOffsets();
    const uint32_t columnMask = (1u << texture->GetWidthLog2()) - 1;
    const uint32_t rowMask = (1u << texture->GetHeightLog2()) - 1;
    auto texel = [&](const uint8_t* row, uint32_t x) { return row + 2 * size_t { x & columnMask }; };
    for (uint32_t r = 0; r < destHeight; ++r) {
        const uint8_t* textureRow =
            texels + 2 * size_t { textureRows[(static_cast<uint32_t>(sourceRect.top) + r) & rowMask] };
        uint8_t* p = data + layer.m_pRows[r];
        uint32_t x = static_cast<uint32_t>(sourceRect.left);
        int64_t remaining = destWidth;
        while (remaining > 0 && p < end) {
            const uint32_t header = *p++;
            if (header & 0x80) {
                x += header & 0x7F;
                remaining -= header & 0x7F;
                continue;
            }
            const uint32_t count = header & 0x3F;
            if (header & 0x40) {
                assert(p + 2 * size_t { count } <= end);
                if (p + 2 * size_t { count } > end)
                    return;
                for (uint32_t k = 0; k < count; ++k, p += 2, ++x)
                    std::memcpy(p, texel(textureRow, x), 2);
            } else {
                assert(p + 2 <= end);
                if (p + 2 > end)
                    return;
                std::memcpy(p, texel(textureRow, x), 2);
                p += 2;
                x += count;
            }
            remaining -= count;
        }
    }
}

void WrapTextureFill16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination, CRect*,
                       CBlitType*)
{
    if (!source->GetPixels() || source->GetWidth() == 0 || source->GetHeight() == 0)
        return;
    TextureFillLayer(GetOpaqueRuns(destination), source, *sourceRect, destination->GetWidth(),
                     destination->GetHeight());
    TextureFillLayer(CRunLayer { destination->GetLayer4Data(), destination->GetLayer4Rows() }, source,
                     *sourceRect, destination->GetWidth(), destination->GetHeight());
}

// (value mod size) in 0..size - 1 for any value.
int32_t WrapInto(int32_t value, int32_t size)
{
    int32_t r = value % size;
    return r < 0 ? r + size : r;
}

// Whole copies of a plain 32-bit source over a 32-bit frame, a row of them
// at a time (see TileBand.h): one call of the routine per row of copies.
// False, having drawn nothing, where the band cannot stand for the copies.
bool WrapAnyBands(CFrameInterface* source, const CRect& sourceRect, CFrameInterface* destination,
                  const CRect& destRect, CBlitType* type, BlitFunction routine)
{
    if (destination->GetBitDepth() != 32)
        return false;
    const int32_t width = source->GetWidth(), height = source->GetHeight();
    const int32_t columns = destRect.GetWidth(), rows = destRect.GetHeight();
    CFrameInterface* band = LayTileBand(source, { 0, 0, width, height }, WrapInto(sourceRect.left, width),
                                        WrapInto(sourceRect.top, height), rows, columns, destination);
    CBlitTrans& trans = CBlitTrans::GetInstance();
    if (!band || trans.ChooseBlitFunction(band, destination) != routine)
        return false;
    for (int32_t ty = -WrapInto(sourceRect.top, height); ty < rows; ty += height) {
        const int32_t from = std::max(ty, 0), to = std::min(ty + height, rows);
        CRect bandSource { 0, from - ty, columns, to - ty };
        CRect bandDest { destRect.left, destRect.top + from, destRect.right, destRect.top + to };
        const float previous = trans.GetOpacity();
        trans.SetOpacity(type->GetOpacity());
        routine(band, &bandSource, destination, &bandDest, &trans);
        trans.SetOpacity(previous);
    }
    return true;
}

// Draws whole copies of the source, the first one placed so that
// destination column 0 shows source column sourceRect.left (modulo the
// width), and likewise for rows; each tile is clipped to the destination
// rectangle and drawn by the transparent-mask mode at this mode's opacity.
void WrapAnyTiles(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination, CRect* destRect,
                  CBlitType* type)
{
    const int32_t width = source->GetWidth(), height = source->GetHeight();
    if (width == 0 || height == 0 || destRect->IsEmpty())
        return;
    CBlitTrans& trans = CBlitTrans::GetInstance();
    BlitFunction routine = trans.ChooseBlitFunction(source, destination);
    if (!routine || WrapAnyBands(source, *sourceRect, destination, *destRect, type, routine))
        return;
    const int32_t columns = destRect->GetWidth(), rows = destRect->GetHeight();
    for (int32_t ty = -WrapInto(sourceRect->top, height); ty < rows; ty += height) {
        for (int32_t tx = -WrapInto(sourceRect->left, width); tx < columns; tx += width) {
            CRect tileDest { destRect->left + tx, destRect->top + ty, destRect->left + tx + width,
                             destRect->top + ty + height };
            CRect tileSource { 0, 0, width, height };
            if (!ClipBlitRectangles(*destRect, tileSource, tileDest))
                continue;
            const float previous = trans.GetOpacity();
            trans.SetOpacity(type->GetOpacity());
            routine(source, &tileSource, destination, &tileDest, &trans);
            trans.SetOpacity(previous);
        }
    }
}

} // namespace

CBlitNormalWrapPow2::CBlitNormalWrapPow2()
{
    AddBlitFunction(8, 0, 8, 0, WrapRoutine<Wrap::Both, 1, 1, CopyPixel<1>>);
    AddBlitFunction(16, 0, 16, 0, WrapRoutine<Wrap::Both, 2, 2, CopyPixel<2>>);
    AddBlitFunction(24, 0, 24, 0, WrapRoutine<Wrap::Both, 3, 3, CopyPixel<3>>);
    AddBlitFunction(24, 0, 32, 0, WrapRoutine<Wrap::Both, 3, 4, WidenPixel>);
    AddBlitFunction(32, 0, 32, 0, Wrap32To32);
    AddBlitFunction(16, 0, 16, 4, WrapTextureFill16);
}

CBlitNormalWrapPow2::~CBlitNormalWrapPow2() = default;

CBlitNormalWrapPow2& CBlitNormalWrapPow2::GetInstance()
{
    static CBlitNormalWrapPow2 mode;
    return mode;
}

CBlitNormalWrapXPow2::CBlitNormalWrapXPow2()
{
    AddBlitFunction(8, 0, 8, 0, WrapRoutine<Wrap::Columns, 1, 1, CopyPixel<1>>);
    AddBlitFunction(16, 0, 16, 0, WrapRoutine<Wrap::Columns, 2, 2, CopyPixel<2>>);
    AddBlitFunction(24, 0, 24, 0, WrapRoutine<Wrap::Columns, 3, 3, CopyPixel<3>>);
    AddBlitFunction(24, 0, 32, 0, WrapRoutine<Wrap::Columns, 3, 4, WidenPixel>);
}

CBlitNormalWrapXPow2::~CBlitNormalWrapXPow2() = default;

CBlitNormalWrapXPow2& CBlitNormalWrapXPow2::GetInstance()
{
    static CBlitNormalWrapXPow2 mode;
    return mode;
}

CBlitNormalWrapYPow2::CBlitNormalWrapYPow2()
{
    AddBlitFunction(8, 0, 8, 0, WrapRoutine<Wrap::Rows, 1, 1, CopyPixel<1>>);
    AddBlitFunction(16, 0, 16, 0, WrapRoutine<Wrap::Rows, 2, 2, CopyPixel<2>>);
    AddBlitFunction(24, 0, 24, 0, WrapRoutine<Wrap::Rows, 3, 3, CopyPixel<3>>);
    AddBlitFunction(32, 0, 32, 0, WrapRoutine<Wrap::Rows, 4, 4, CopyPixel<4>>);
    AddBlitFunction(24, 0, 32, 0, WrapRoutine<Wrap::Rows, 3, 4, WidenPixel>);
}

CBlitNormalWrapYPow2::~CBlitNormalWrapYPow2() = default;

CBlitNormalWrapYPow2& CBlitNormalWrapYPow2::GetInstance()
{
    static CBlitNormalWrapYPow2 mode;
    return mode;
}

CBlitNormalWrapAny::CBlitNormalWrapAny()
{
    AddBlitFunction(8, 0, 8, 0, WrapAnyTiles);
    AddBlitFunction(16, 0, 16, 0, WrapAnyTiles);
    AddBlitFunction(24, 0, 24, 0, WrapAnyTiles);
    AddBlitFunction(32, 0, 32, 0, WrapAnyTiles);
    AddBlitFunction(24, 0, 32, 0, WrapAnyTiles);
    AddBlitFunction(8, 2, 8, 0, WrapAnyTiles);
    AddBlitFunction(16, 4, 16, 0, WrapAnyTiles);
    AddBlitFunction(24, 4, 24, 0, WrapAnyTiles);
    AddBlitFunction(24, 4, 32, 0, WrapAnyTiles);
}

CBlitNormalWrapAny::~CBlitNormalWrapAny() = default;

CBlitNormalWrapAny& CBlitNormalWrapAny::GetInstance()
{
    static CBlitNormalWrapAny mode;
    return mode;
}
