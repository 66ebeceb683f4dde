// The translucent colour fill of 32-bit rows (a frame's FillRect with an
// alpha between 8 and 247): every byte d of every pixel (blue, green, red,
// alpha) becomes d + ((c - d) x a) >> 7, the shift arithmetic, where c is the
// colour's byte and a (0..128) half the fill's alpha. That equals
// floor((d x (128 - a) + c x a) / 128), which never leaves 0..255, so no
// clamp is needed.
//
// The portable form is the reference; the SSE2 form works on four pixels at
// a time in 16-bit lanes (every product stays below 32,768) and gives the
// same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// count pixels from pixels on each of rows rows, pitch pixels apart (one
// call per rectangle: fills of borders and lines are a pixel or two wide).
using ColorBlendRows32Function = void (*)(uint32_t* pixels, size_t pitch, uint32_t count, uint32_t rows,
                                          uint32_t color, uint32_t a);

void ColorBlendRows32(uint32_t* pixels, size_t pitch, uint32_t count, uint32_t rows, uint32_t color, uint32_t a);

#if defined(__SSE2__)
void ColorBlendRows32SSE2(uint32_t* pixels, size_t pitch, uint32_t count, uint32_t rows, uint32_t color,
                          uint32_t a);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Eight pixels a step in AVX2 registers; call it only when the processor has
// AVX2 (CCpuFeatures::HasAVX2). The same bytes as the other two.
#define DROVA_COLOR_BLEND_AVX2 1
void ColorBlendRows32Avx2(uint32_t* pixels, size_t pitch, uint32_t count, uint32_t rows, uint32_t color,
                          uint32_t a);
#endif
#endif

// The AVX2 rows when the processor has them (CCpuFeatures::HasAVX2), else
// the SSE2 rows when it has those (CCpuFeatures::HasSSE2), else the portable
// ones.
ColorBlendRows32Function ChooseColorBlendRows32();
