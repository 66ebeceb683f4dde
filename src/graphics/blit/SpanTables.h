// Span kernels: small functions that copy, fill, convert or blend a run of
// consecutive pixels. The blit routines cut rows into runs (run-length
// encoded sources hold runs of at most 63 pixels) and call the kernel for the
// run's length from a 64-entry table, so no kernel tests the length or a
// transparency per pixel: entry 0 does nothing, entries 1 to 16 are
// specialised to their length, 17 to 63 hold the table's generic loop.
//
// There are 32 numbered span tables in four argument forms, and ten
// whole-range tables whose 64 entries hold one kernel. Kernels reached
// through a table are never called with a count above 63; destination and
// source never overlap. The kernels here accept a count of 0.
//
// Inputs besides the arguments: CurrentBlendRow (R below; R[255] is the
// opacity index), Expand5Table and Expand6Table, Palette16Table and the two
// palette blend maps (BlitTables.h). A kernel that needs a blend map which is
// not there draws nothing.
#pragma once

#include <array>
#include <cstdint>

// The four forms. Pixels are passed as byte addresses of their first pixel.
// literal: one source pixel per destination pixel.
using SpanLiteralKernel = void (*)(void* dst, const void* src, uint32_t count);
// fill: one value for the whole run: its low byte (8-bit), low 16 bits
// (16-bit) or low three bytes (24-bit) are the pixel.
using SpanFillKernel = void (*)(void* dst, uint32_t value, uint32_t count);
// literal with alpha: one alpha byte per source pixel.
using SpanLiteralAlphaKernel = void (*)(void* dst, const void* src, const uint8_t* alpha,
                                        uint32_t count);
// fill with alpha: one alpha (low byte) for the whole run.
using SpanFillAlphaKernel = void (*)(void* dst, uint32_t value, uint32_t alpha, uint32_t count);

constexpr uint32_t kSpanTableCount = 32;
constexpr uint32_t kSpanTableLength = 64;
constexpr uint32_t kFixedSpanKernels = 16;

enum class SpanForm : uint8_t { Literal, Fill, LiteralAlpha, FillAlpha };

// The numbered tables. Even numbers are the literal forms, the next odd one
// the fill form of the same operation. d is the destination pixel, s the
// source pixel, c the fill value, m a source pixel's alpha, a the fill alpha.
enum SpanTable : uint32_t {
    // 8-bit palette indices. Pass k of a layered source uses 2k and 2k + 1.
    kSpanCopy8 = 0,         // s
    kSpanFill8 = 1,         // c
    kSpanMixA8 = 2,         // MapA[d x 256 + s]
    kSpanMixAFill8 = 3,     // MapA[d x 256 + c]
    kSpanMixB8 = 4,         // MapB[d x 256 + s]
    kSpanMixBFill8 = 5,     // MapB[d x 256 + c]
    kSpanMixBUnder8 = 6,    // MapB[s x 256 + d]
    kSpanMixBUnderFill8 = 7, // MapB[c x 256 + d]
    kSpanMixAUnder8 = 8,    // MapA[s x 256 + d]
    kSpanMixAUnderFill8 = 9, // MapA[c x 256 + d]
    // 16-bit 5-6-5.
    kSpanCopy16 = 10,              // s
    kSpanFill16 = 11,              // c
    kSpanAlpha16 = 12,             // BlendPixel565(d, s, m)
    kSpanAlphaFill16 = 13,         // BlendPixel565(d, c, a)
    kSpanOpacity16 = 14,           // BlendPixel565(d, s, R[255])
    kSpanOpacityFill16 = 15,       // BlendPixel565(d, c, R[255])
    kSpanAlphaOpacity16 = 16,      // BlendPixel565(d, s, R[m])
    kSpanAlphaOpacityFill16 = 17,  // BlendPixel565(d, c, R[a])
    // Packed forms of 12 to 17: groups of four by the packed blend, the last
    // count mod 4 pixels exactly as the plain table.
    kSpanAlpha16MMX = 18,             // weight m
    kSpanAlphaFill16MMX = 19,         // weight a
    kSpanOpacity16MMX = 20,           // weight R[255]
    kSpanOpacityFill16MMX = 21,       // weight R[255]
    kSpanAlphaOpacity16MMX = 22,      // groups (m x R[255]) >> 8, the rest R[m]
    kSpanAlphaOpacityFill16MMX = 23,  // weight R[a]
    // 24-bit blue, green, red.
    kSpanCopy24 = 24,              // s
    kSpanFill24 = 25,              // c
    kSpanAlpha24 = 26,             // BlendPixel24WithColor(d, s, m)
    kSpanAlphaFill24 = 27,         // BlendPixel24WithColor(d, c, a)
    kSpanOpacity24 = 28,           // BlendPixel24WithColor(d, s, R[255])
    kSpanOpacityFill24 = 29,       // BlendPixel24WithColor(d, c, R[255])
    kSpanAlphaOpacity24 = 30,      // BlendPixel24WithColor(d, s, R[m])
    kSpanAlphaOpacityFill24 = 31,  // BlendPixel24WithColor(d, c, R[a])
};

using LiteralSpanTable = std::array<SpanLiteralKernel, kSpanTableLength>;
using FillSpanTable = std::array<SpanFillKernel, kSpanTableLength>;
using LiteralAlphaSpanTable = std::array<SpanLiteralAlphaKernel, kSpanTableLength>;
using FillAlphaSpanTable = std::array<SpanFillAlphaKernel, kSpanTableLength>;

// The form of a numbered table (table below kSpanTableCount).
SpanForm GetSpanForm(uint32_t table);

// The 64 kernels of a numbered table, indexed by run length. Null when the
// table has another form or does not exist, so a walk cannot call a kernel
// with the wrong arguments.
const LiteralSpanTable* GetLiteralSpans(uint32_t table);
const FillSpanTable* GetFillSpans(uint32_t table);
const LiteralAlphaSpanTable* GetLiteralAlphaSpans(uint32_t table);
const FillAlphaSpanTable* GetFillAlphaSpans(uint32_t table);

// The generic kernel of a numbered table (its entries 17 to 63).
SpanLiteralKernel GetGenericLiteralSpan(uint32_t table);
SpanFillKernel GetGenericFillSpan(uint32_t table);
SpanLiteralAlphaKernel GetGenericLiteralAlphaSpan(uint32_t table);
SpanFillAlphaKernel GetGenericFillAlphaSpan(uint32_t table);

// The generic kernels of tables 16 and 22, which the shadow mode also calls
// directly with counts above 63.
void BlendSpan565ByAlphaAndOpacity(void* dst, const void* src, const uint8_t* alpha,
                                   uint32_t count);
void BlendSpan565ByAlphaAndOpacityMMX(void* dst, const void* src, const uint8_t* alpha,
                                      uint32_t count);

// Whole-range tables. Widened means the three bytes E5[s & 31],
// E6[(s >> 5) & 63], E5[s >> 11] (blue, green, red).
extern const LiteralSpanTable Pal16CopySpans;            // 8 -> 16: Palette16Table[s], index 0 too
extern const FillSpanTable Pal16FillSpans;               // Palette16Table[c & 0xFF]
extern const LiteralSpanTable Rgb16To24CopySpans;        // s widened
extern const FillSpanTable Rgb16To24FillSpans;           // c widened
extern const LiteralAlphaSpanTable Rgb16To24AlphaCopySpans; // s widened, alpha not read
extern const FillAlphaSpanTable Rgb16To24AlphaFillSpans; // c widened, alpha ignored
extern const LiteralSpanTable Rgb16To32CopySpans;        // s widened, fourth byte 255
extern const FillSpanTable Rgb16To32FillSpans;           // c widened, fourth byte 255
extern const LiteralAlphaSpanTable Rgb16To32AlphaCopySpans; // s widened, fourth byte m
extern const FillAlphaSpanTable Rgb16To32AlphaFillSpans; // c widened, fourth byte a
