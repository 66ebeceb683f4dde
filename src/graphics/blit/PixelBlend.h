// Per-pixel blends of the blitters: the 5-6-5 blend in its plain and packed
// forms and the 24-bit colour blends. Pixel layouts: 16-bit pixels are 5-6-5
// (red in bits 11-15, green 5-10, blue 0-4); 24-bit pixels are three bytes
// blue, green, red.
//
// The plain and packed 5-6-5 blends give different pixels (white over black
// at weight 255 gives 0xF7DE plain and 0xFFFF packed). Which one a picture
// gets depends on the processor test the modes make (CCpuFeatures::HasMMX),
// so both are kept exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// 16-bit source pixels read where they lie: run-length data puts them right
// after a one-byte packet header, at odd addresses, so they are loaded byte
// by byte rather than through an aligned 16-bit pointer.
class CSourcePixels16 {
public:
    CSourcePixels16(const void* pixels) : m_pBytes(static_cast<const uint8_t*>(pixels)) {}
    uint16_t operator[](size_t index) const
    {
        uint16_t value;
        std::memcpy(&value, m_pBytes + 2 * index, 2);
        return value;
    }
    CSourcePixels16 operator+(size_t count) const { return CSourcePixels16(m_pBytes + 2 * count); }

private:
    const uint8_t* m_pBytes;
};

// Plain blend of s into d by weight w (0..255): red and blue move by
// floor((s - d) x (w >> 3) / 32), green by floor((s - d) x (w >> 2) / 64).
// Weight 255 stops short of the source; weights below 4 change nothing.
inline uint16_t BlendPixel565(uint32_t d, uint32_t s, uint32_t w)
{
    int32_t w5 = static_cast<int32_t>((w & 0xFF) >> 3);
    int32_t w6 = static_cast<int32_t>((w & 0xFF) >> 2);
    int32_t dr = (d >> 11) & 31, dg = (d >> 5) & 63, db = d & 31;
    int32_t sr = (s >> 11) & 31, sg = (s >> 5) & 63, sb = s & 31;
    // The shifts of negative differences round toward minus infinity.
    int32_t r = dr + (((sr - dr) * w5) >> 5);
    int32_t g = dg + (((sg - dg) * w6) >> 6);
    int32_t b = db + (((sb - db) * w5) >> 5);
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// Packed blend of one pixel, the formula the four-pixel routines apply to
// each lane: the rounded weighted average with weights w >> 3 out of 31 (red,
// blue) and w >> 2 out of 63 (green). Weight 255 reaches the source exactly.
inline uint16_t BlendPixel565Packed(uint32_t d, uint32_t s, uint32_t w)
{
    uint32_t w5 = (w & 0xFF) >> 3;
    uint32_t w6 = (w & 0xFF) >> 2;
    uint32_t dr = (d >> 11) & 31, dg = (d >> 5) & 63, db = d & 31;
    uint32_t sr = (s >> 11) & 31, sg = (s >> 5) & 63, sb = s & 31;
    // Division by 31 and 63 done as in 16-bit lanes; no lane overflows.
    uint32_t tr = sr * w5 + dr * (31 - w5) + 16;
    uint32_t tb = sb * w5 + db * (31 - w5) + 16;
    uint32_t tg = 16 * (sg * w6 + dg * (63 - w6)) + 512;
    uint32_t r = (tr + (tr >> 5)) >> 5;
    uint32_t b = (tb + (tb >> 5)) >> 5;
    uint32_t g = (tg + (tg >> 6)) >> 10;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// Each byte of a 24-bit pixel moves from d toward colour c (low three bytes
// of a 32-bit value) by trunc((c - d) x w / 256). Weights 0..255.
inline void BlendPixel24WithColor(uint8_t* d, uint32_t c, uint32_t w)
{
    int32_t weight = static_cast<int32_t>(w);
    for (int i = 0; i < 3; ++i) {
        int32_t from = d[i];
        int32_t to = static_cast<int32_t>((c >> (8 * i)) & 0xFF);
        d[i] = static_cast<uint8_t>(from + (to - from) * weight / 256);
    }
}

// As BlendPixel24WithColor with 255 added before the division:
// d + trunc(((c - d) x w + 255) / 256).
inline void BlendPixel24RoundUp(uint8_t* d, uint32_t c, uint32_t w)
{
    int32_t weight = static_cast<int32_t>(w);
    for (int i = 0; i < 3; ++i) {
        int32_t from = d[i];
        int32_t to = static_cast<int32_t>((c >> (8 * i)) & 0xFF);
        d[i] = static_cast<uint8_t>(from + ((to - from) * weight + 255) / 256);
    }
}

// The packed blend over q groups of four 16-bit pixels. The weight of a pixel
// is the low byte of the given weight; for the alpha-byte forms the pixel's
// own alpha byte m, or (m x low byte of opacity) >> 8.
inline void BlendQuads565MMX(uint16_t* d, CSourcePixels16 s, uint32_t weight, uint32_t q)
{
    for (uint32_t i = 0; i < 4 * q; ++i)
        d[i] = BlendPixel565Packed(d[i], s[i], weight);
}

inline void BlendQuads565MMX(uint16_t* d, uint32_t color, uint32_t weight, uint32_t q)
{
    for (uint32_t i = 0; i < 4 * q; ++i)
        d[i] = BlendPixel565Packed(d[i], color, weight);
}

inline void BlendQuads565MMX(uint16_t* d, CSourcePixels16 s, const uint8_t* alpha, uint32_t q)
{
    for (uint32_t i = 0; i < 4 * q; ++i)
        d[i] = BlendPixel565Packed(d[i], s[i], alpha[i]);
}

inline void BlendQuads565MMX(uint16_t* d, CSourcePixels16 s, const uint8_t* alpha,
                             uint32_t opacity, uint32_t q)
{
    uint32_t o = opacity & 0xFF;
    for (uint32_t i = 0; i < 4 * q; ++i)
        d[i] = BlendPixel565Packed(d[i], s[i], (alpha[i] * o) >> 8);
}

// Blends the 5-6-5 colour into count pixels by alpha (0..255): the plain
// blend for every pixel. Count may be 0.
void BlendSpan565WithColor(uint16_t* pixels, uint32_t color, uint32_t alpha, uint32_t count);
// The packed form: groups of four by the packed blend, the last count mod 4
// pixels by the plain one. Count may be 0.
void BlendSpan565WithColorMMX(uint16_t* pixels, uint32_t color, uint32_t alpha, uint32_t count);
// The form the processor test picks: packed when CCpuFeatures::HasMMX.
using BlendSpan565Function = void (*)(uint16_t* pixels, uint32_t color, uint32_t alpha,
                                      uint32_t count);
BlendSpan565Function ChooseBlendSpan565WithColor();
