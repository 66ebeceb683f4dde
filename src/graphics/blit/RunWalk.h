// Walking the run-length rows of compressed sources. A compressed row is a
// sequence of packets, each led by one header byte h:
//   h & 0x80: a transparent run of h & 0x7F pixels, nothing follows;
//   else n = h & 0x3F and h & 0x40: a literal run, n pixels follow;
//   else: a fill run of n pixels, one pixel follows.
// A layer's row table gives the byte offset of each row's first packet in the
// layer's block (which starts with its own size as a little-endian u32). A
// translucent pass pairs a pixel layer with a block of alpha bytes: one per
// literal pixel and one per fill run, in packet order, without headers.
//
// Rows are validated when a compressed frame is built or read, so the walks
// trust that every row's runs cover the frame's width; debug builds check
// every packet against the block's stored size.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "foundation/math/Rect.h"
#include "graphics/blit/PixelFill.h"
#include "graphics/frames/FrameInterface.h"

// One layer of a compressed source, with the alpha bytes of a translucent
// pass when it has them.
struct CRunLayer {
    const uint8_t* m_pData = nullptr;
    const uint32_t* m_pRows = nullptr;
    const uint8_t* m_pAlpha = nullptr;
    const uint32_t* m_pAlphaRows = nullptr;

    bool IsPresent() const { return m_pData && m_pRows; }
};

// The opaque runs: the frame's plain data.
inline CRunLayer GetOpaqueRuns(const CFrameInterface* frame)
{
    return CRunLayer { frame->GetPixels(), frame->GetRowOffsets(), nullptr, nullptr };
}

// The translucent runs of a flag-4 frame: layer 4 with layer 3's alpha bytes.
// Absent without both.
inline CRunLayer GetTranslucentRuns(const CFrameInterface* frame)
{
    CRunLayer layer { frame->GetLayer4Data(), frame->GetLayer4Rows(), frame->GetLayer3Data(),
                      frame->GetLayer3Rows() };
    if (!layer.m_pAlpha || !layer.m_pAlphaRows)
        return CRunLayer {};
    return layer;
}

// The layer of a layered 8-bit frame that is step (0..4) translucency steps
// fainter than the opaque pixels: step 0 the plain data, step 1 layer 4,
// step 2 layer 3, step 3 layer 2, step 4 layer 1.
inline CRunLayer GetFainterRuns(const CFrameInterface* frame, uint32_t step)
{
    switch (step) {
    case 0: return GetOpaqueRuns(frame);
    case 1: return CRunLayer { frame->GetLayer4Data(), frame->GetLayer4Rows() };
    case 2: return CRunLayer { frame->GetLayer3Data(), frame->GetLayer3Rows() };
    case 3: return CRunLayer { frame->GetLayer2Data(), frame->GetLayer2Rows() };
    case 4: return CRunLayer { frame->GetLayer1Data(), frame->GetLayer1Rows() };
    default: return CRunLayer {};
    }
}

inline uint32_t LoadRunPixel(const uint8_t* p, uint32_t bytes)
{
    uint32_t value = p[0];
    if (bytes > 1)
        value |= uint32_t { p[1] } << 8;
    if (bytes > 2)
        value |= uint32_t { p[2] } << 16;
    return value;
}

inline uint32_t StoredBlockSize(const uint8_t* block)
{
    return block[0] | (uint32_t { block[1] } << 8) | (uint32_t { block[2] } << 16) |
           (uint32_t { block[3] } << 24);
}

namespace run_walk {

// Rows at least this wide are walked with a middle part (WalkRows<true>).
constexpr int32_t kMiddleWidth = 128;

// The rows of WalkRunLayer, from destRow (the destination row of
// destRect.top) on. With Middle, the packets from destRect.left up to
// destRect.right - 63 are drawn in a loop of their own: a drawn packet
// covers at most 63 pixels, so none of them needs cutting. Narrower
// rectangles (most sprites) have little such middle, and skip the tests for
// it.
template <bool Middle, uint32_t DestBytes, class Literal, class Fill>
void WalkRows(const CRunLayer& layer, uint32_t sourceBytes, const CRect& sourceRect, uint8_t* destRow,
              size_t destPitch, uint32_t destBytes, const CRect& destRect, Literal& literal, Fill& fill)
{
    if constexpr (DestBytes != 0)
        destBytes = DestBytes;
    const int32_t left = destRect.left;
    const int32_t right = destRect.right;
    const int32_t lastWholeStart = right - 63;
    const int32_t rows = destRect.GetHeight();
#ifndef NDEBUG
    const uint8_t* const dataEnd = layer.m_pData + StoredBlockSize(layer.m_pData);
    const uint8_t* const alphaEnd = layer.m_pAlpha ? layer.m_pAlpha + StoredBlockSize(layer.m_pAlpha) : nullptr;
#endif
    for (int32_t j = 0; j < rows; ++j, destRow += destPitch) {
        const int32_t sourceRow = sourceRect.top + j;
        const uint8_t* p = layer.m_pData + layer.m_pRows[sourceRow];
        const uint8_t* alpha = layer.m_pAlpha ? layer.m_pAlpha + layer.m_pAlphaRows[sourceRow] : nullptr;
        int32_t x = left - sourceRect.left;
        while (x < right) {
            // From left (x only grows, so once there it stays) up to
            // lastWholeStart, packets are drawn whole without working out
            // any cut.
            if constexpr (Middle) {
                if (x >= left) {
                    while (x <= lastWholeStart) {
                        assert(p < dataEnd && "run row ends before the frame's width");
                        const uint32_t header = *p++;
                        if (header & 0x80) {
                            x += static_cast<int32_t>(header & 0x7F);
                            continue;
                        }
                        const uint32_t count = header & 0x3F;
                        uint8_t* d = destRow + size_t(x) * destBytes;
                        x += static_cast<int32_t>(count);
                        if (header & 0x40) {
                            literal(d, p, alpha, count);
                            p += size_t { count } * sourceBytes;
                            if (alpha)
                                alpha += count;
                            assert(p <= dataEnd && (!alpha || alpha <= alphaEnd));
                        } else {
                            assert(p + sourceBytes <= dataEnd && (!alpha || alpha < alphaEnd));
                            fill(d, LoadRunPixel(p, sourceBytes), alpha ? *alpha++ : 0, count);
                            p += sourceBytes;
                        }
                    }
                    if (x >= right)
                        break;
                }
            }
            // A packet that may lie across either edge: passed over, cut to
            // the rectangle, or drawn whole.
            assert(p < dataEnd && "run row ends before the frame's width");
            const uint32_t header = *p++;
            if (header & 0x80) {
                x += static_cast<int32_t>(header & 0x7F);
                continue;
            }
            const int32_t count = static_cast<int32_t>(header & 0x3F);
            const int32_t start = x;
            int32_t end = x + count;
            x = end;
            if (header & 0x40) {
                const uint8_t* pixels = p;
                const uint8_t* alphas = alpha;
                p += size_t(count) * sourceBytes;
                if (alpha)
                    alpha += count;
                assert(p <= dataEnd && (!alpha || alpha <= alphaEnd));
                if (end <= left)
                    continue;
                const int32_t skip = start < left ? left - start : 0;
                if (end > right)
                    end = right;
                literal(destRow + size_t(start + skip) * destBytes, pixels + size_t(skip) * sourceBytes,
                        alphas ? alphas + skip : nullptr, static_cast<uint32_t>(end - start - skip));
            } else {
                assert(p + sourceBytes <= dataEnd && (!alpha || alpha < alphaEnd));
                const uint32_t value = LoadRunPixel(p, sourceBytes);
                p += sourceBytes;
                const uint32_t alphaByte = alpha ? *alpha++ : 0;
                if (end <= left)
                    continue;
                const int32_t drawStart = start < left ? left : start;
                if (end > right)
                    end = right;
                fill(destRow + size_t(drawStart) * destBytes, value, alphaByte,
                     static_cast<uint32_t>(end - drawStart));
            }
        }
    }
}

} // namespace run_walk

// Draws one layer of a compressed source over the source rectangle's rows.
// Column 0 of the source lands on destination column destRect.left -
// sourceRect.left; runs before destRect.left are passed over or lose their
// first pixels (a fill run keeps its pixel), runs are cut at destRect.right,
// and a row ends once that edge is reached. When the source rectangle spans
// the whole width this is the plain full-width walk: nothing is cut.
//   literal(destination byte address, first source pixel, its alpha bytes or
//           null, count)
//   fill(destination byte address, pixel value, alpha byte or 0, count)
// Counts are 0..63 (0 for a packet that says 0). DestBytes is the
// destination's pixel size when the caller knows it, 0 to ask the frame.
template <uint32_t DestBytes = 0, class Literal, class Fill>
void WalkRunLayer(const CRunLayer& layer, uint32_t sourceBytes, const CRect& sourceRect,
                  CFrameInterface* destination, const CRect& destRect, Literal literal, Fill fill)
{
    uint8_t* destPixels = destination->GetPixels();
    if (!layer.IsPresent() || !destPixels || destRect.IsEmpty())
        return;
    assert(!DestBytes || DestBytes == destination->GetBytesPerPixel());
    const uint32_t destBytes = DestBytes ? DestBytes : destination->GetBytesPerPixel();
    const size_t destPitch = size_t { destination->GetRowPitch() } * destBytes;
    uint8_t* destRow = destPixels + size_t { destination->GetRowOffsets()[destRect.top] } * destBytes;
    if (destRect.GetWidth() >= run_walk::kMiddleWidth)
        run_walk::WalkRows<true, DestBytes>(layer, sourceBytes, sourceRect, destRow, destPitch, destBytes,
                                            destRect, literal, fill);
    else
        run_walk::WalkRows<false, DestBytes>(layer, sourceBytes, sourceRect, destRow, destPitch, destBytes,
                                             destRect, literal, fill);
}

// Draws a layer through a literal and a fill span table (indexed by count).
template <class LiteralTable, class FillTable>
void DrawRunLayer(const CRunLayer& layer, uint32_t sourceBytes, const CRect& sourceRect,
                  CFrameInterface* destination, const CRect& destRect, const LiteralTable& literals,
                  const FillTable& fills)
{
    WalkRunLayer(
        layer, sourceBytes, sourceRect, destination, destRect,
        [&](uint8_t* d, const uint8_t* s, const uint8_t*, uint32_t n) { literals[n](d, s, n); },
        [&](uint8_t* d, uint32_t value, uint32_t, uint32_t n) { fills[n](d, value, n); });
}

// Draws a layer of plain copies and fills of PixelBytes-byte pixels onto a
// destination of the same depth (the work of span tables 0 and 1, 10 and 11,
// 24 and 25) with the runs written in the walk itself: most runs are a few
// pixels long, and a call per run cost more than its stores.
template <uint32_t PixelBytes>
void DrawPlainRunLayer(const CRunLayer& layer, const CRect& sourceRect, CFrameInterface* destination,
                       const CRect& destRect)
{
    static_assert(PixelBytes >= 1 && PixelBytes <= 3, "8, 16 and 24-bit runs");
    WalkRunLayer<PixelBytes>(
        layer, PixelBytes, sourceRect, destination, destRect,
        [](uint8_t* d, const uint8_t* s, const uint8_t*, uint32_t n) { CopyPixelBytes(d, s, size_t { n } * PixelBytes); },
        [](uint8_t* d, uint32_t value, uint32_t, uint32_t n) {
            if constexpr (PixelBytes == 1)
                FillPixels8(d, value, n);
            else if constexpr (PixelBytes == 2)
                FillPixels16(d, value, n);
            else
                FillPixels24(d, value, n);
        });
}

// Draws a translucent layer through alpha span tables.
template <class LiteralTable, class FillTable>
void DrawAlphaRunLayer(const CRunLayer& layer, uint32_t sourceBytes, const CRect& sourceRect,
                       CFrameInterface* destination, const CRect& destRect,
                       const LiteralTable& literals, const FillTable& fills)
{
    WalkRunLayer(
        layer, sourceBytes, sourceRect, destination, destRect,
        [&](uint8_t* d, const uint8_t* s, const uint8_t* a, uint32_t n) { literals[n](d, s, a, n); },
        [&](uint8_t* d, uint32_t value, uint32_t a, uint32_t n) { fills[n](d, value, a, n); });
}

// The passes of a layered 8-bit source at opacity level (0 opaque .. 5
// invisible): pass k (0..4) draws the layer k - level steps fainter, nothing
// while k < level. pass(k, layer) draws one pass.
template <class Pass> void WalkLayeredPasses(const CFrameInterface* source, uint32_t level, Pass pass)
{
    for (uint32_t k = 0; k < 5; ++k) {
        if (k < level)
            continue;
        CRunLayer layer = GetFainterRuns(source, k - level);
        if (layer.IsPresent())
            pass(k, layer);
    }
}
