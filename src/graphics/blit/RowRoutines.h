// Whole-row routines that the blit modes call once per row (destination row,
// source row, width) for plain sources, without going through span tables.
// Pixel layouts: 24-bit blue, green, red; 32-bit blue, green, red, alpha;
// 16-bit 5-6-5. a is a 32-bit source pixel's alpha byte, R the running blit's
// CurrentBlendRow. A count of 0 does nothing.
#pragma once

#include <cstdint>

// The colour of the tinting variants: bytes blue, green, red, alpha in
// memory order (one little-endian ARGB word). Set by the transformed blit
// before it draws through a tinting mode; main-thread state of one blit.
extern uint32_t BlitColor;

// 8-bit source: index 0 leaves the destination; index i copies palette bytes
// 3i, 3i + 1, 3i + 2 (blue, green, red). The 32-bit form writes alpha 255
// into every pixel it draws. palette holds 256 entries of three bytes.
void Pal8To24Row(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t* palette);
void Pal8To32Row(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t* palette);

// 16-bit source widened through Expand5Table and Expand6Table. The 24-bit
// form skips pixel value 0 (the key); the 32-bit form has no key and writes
// alpha 255.
void Rgb565To24KeyedRow(uint8_t* dst, const uint16_t* src, uint32_t count);
void Rgb565To32Row(uint8_t* dst, const uint16_t* src, uint32_t count);

// Alpha source onto 24 bits at opacity 1: a from 253 copies, a of 0 skips,
// otherwise BlendPixel24RoundUp by a.
void Blend32Over24Row(uint8_t* dst, const uint8_t* src, uint32_t count);
// Below opacity 1: a up to 5 skips; w = R[a]; w above 250 copies, otherwise
// BlendPixel24RoundUp by w.
void Blend32Over24RowByOpacity(uint8_t* dst, const uint8_t* src, uint32_t count);

// Tinting variants (32 onto 32). a' = (a x BlitColor alpha) >> 8, skipped
// below 8; the tint t is each colour byte times BlitColor's, >> 8.
// Multiply: a' from 248 stores t with alpha 0, otherwise blends toward t by
// a' / 256 and keeps the destination alpha.
void MultiplyColor32Row(uint8_t* dst, const uint8_t* src, uint32_t count);
// Add: each colour byte becomes SaturateTable[((t x a') >> 8) + d]; alpha kept.
void AddColor32Row(uint8_t* dst, const uint8_t* src, uint32_t count);
// Tinting variants below opacity 1: w = R[a]; below 8 skips, from 248 copies
// the whole pixel, otherwise a two-field blend of the colour bytes in
// wrapping 32-bit arithmetic with alpha 0 written.
void Blend32RowByOpacity(uint8_t* dst, const uint8_t* src, uint32_t count);

// One 32-bit pixel over one 16-bit pixel by weight w: a' = (a x w + 255) >> 8;
// the destination is widened and each channel moves by
// trunc(((s - e) x a' + 255) / 256) before RGBTo565 packs it.
uint16_t Blend32Over565Pixel(uint16_t dst, uint32_t src, uint32_t w);
