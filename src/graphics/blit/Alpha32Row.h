// The transparent-mask mode's row of 32-bit alpha sources onto 32 bits:
// sprites and cached glyphs are drawn through it. Pixels are four bytes blue,
// green, red, alpha; a is the source pixel's alpha.
//   a below 4: the destination pixel stays;
//   a from 251: the whole source pixel is copied, alpha included;
//   otherwise every byte (alpha too) moves by ((s - d) x (a >> 1)) >> 7, the
//   shift arithmetic (rounding toward minus infinity).
// With a weight below 256 (an opacity below 1) a is first scaled to
// (a x weight) >> 8; a weight of 256 leaves it.
//
// The portable row works pixel by pixel and is the reference; the SSE2 row
// takes four pixels at a time and gives the same bytes.
#pragma once

#include <cstdint>

using Alpha32RowFunction = void (*)(uint8_t* dst, const uint8_t* src, uint32_t count, uint32_t weight);

void Alpha32Row(uint8_t* dst, const uint8_t* src, uint32_t count, uint32_t weight);

#if defined(__SSE2__)
void Alpha32RowSSE2(uint8_t* dst, const uint8_t* src, uint32_t count, uint32_t weight);
#endif

// The SSE2 row when the processor has it (CCpuFeatures::HasSSE2), else the
// portable one.
Alpha32RowFunction ChooseAlpha32Row();
