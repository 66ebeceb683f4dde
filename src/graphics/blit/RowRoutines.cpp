#include "graphics/blit/RowRoutines.h"

#include <cstring>

#include "foundation/math/ColorConversion.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"

uint32_t BlitColor = 0xFFFFFFFF;

namespace {

uint32_t Load32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

void Widen565(uint8_t* d, uint32_t s)
{
    d[0] = Expand5Table[s & 31];
    d[1] = Expand6Table[(s >> 5) & 63];
    d[2] = Expand5Table[(s >> 11) & 31];
}

uint8_t ColorByte(uint32_t color, int index) { return static_cast<uint8_t>(color >> (8 * index)); }

} // namespace

void Pal8To24Row(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t* palette)
{
    for (uint32_t i = 0; i < count; ++i, dst += 3) {
        if (src[i] == 0)
            continue;
        std::memcpy(dst, palette + 3 * size_t { src[i] }, 3);
    }
}

void Pal8To32Row(uint8_t* dst, const uint8_t* src, uint32_t count, const uint8_t* palette)
{
    for (uint32_t i = 0; i < count; ++i, dst += 4) {
        if (src[i] == 0)
            continue;
        std::memcpy(dst, palette + 3 * size_t { src[i] }, 3);
        dst[3] = 255;
    }
}

void Rgb565To24KeyedRow(uint8_t* dst, const uint16_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, dst += 3)
        if (src[i] != 0)
            Widen565(dst, src[i]);
}

void Rgb565To32Row(uint8_t* dst, const uint16_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, dst += 4) {
        Widen565(dst, src[i]);
        dst[3] = 255;
    }
}

void Blend32Over24Row(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, dst += 3, src += 4) {
        uint32_t a = src[3];
        if (a >= 253)
            std::memcpy(dst, src, 3);
        else if (a != 0)
            BlendPixel24RoundUp(dst, Load32(src), a);
    }
}

void Blend32Over24RowByOpacity(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, dst += 3, src += 4) {
        uint32_t a = src[3];
        if (a <= 5)
            continue;
        uint32_t w = CurrentBlendRow[a];
        if (w > 250)
            std::memcpy(dst, src, 3);
        else
            BlendPixel24RoundUp(dst, Load32(src), w);
    }
}

void MultiplyColor32Row(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    uint32_t colorAlpha = ColorByte(BlitColor, 3);
    for (uint32_t i = 0; i < count; ++i, dst += 4, src += 4) {
        int32_t a = static_cast<int32_t>((src[3] * colorAlpha) >> 8);
        if (a < 8)
            continue;
        for (int c = 0; c < 3; ++c) {
            int32_t t = static_cast<int32_t>((src[c] * uint32_t { ColorByte(BlitColor, c) }) >> 8);
            if (a >= 248)
                dst[c] = static_cast<uint8_t>(t);
            else
                dst[c] = static_cast<uint8_t>(dst[c] + (((t - dst[c]) * a) >> 8));
        }
        if (a >= 248)
            dst[3] = 0;
    }
}

void AddColor32Row(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    uint32_t colorAlpha = ColorByte(BlitColor, 3);
    for (uint32_t i = 0; i < count; ++i, dst += 4, src += 4) {
        uint32_t a = (src[3] * colorAlpha) >> 8;
        if (a < 8)
            continue;
        for (int c = 0; c < 3; ++c) {
            uint32_t t = (src[c] * uint32_t { ColorByte(BlitColor, c) }) >> 8;
            dst[c] = static_cast<uint8_t>(SaturateTable[((t * a) >> 8) + dst[c]]);
        }
    }
}

void Blend32RowByOpacity(uint8_t* dst, const uint8_t* src, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i, dst += 4, src += 4) {
        uint32_t w = CurrentBlendRow[src[3]];
        if (w < 8)
            continue;
        uint32_t s = Load32(src);
        if (w >= 248) {
            Store32(dst, s);
            continue;
        }
        uint32_t d = Load32(dst);
        // Two channels per multiply; a borrow out of blue reaches red, as
        // this arithmetic gives.
        uint32_t rb = ((((s & 0x00FF00FF) - (d & 0x00FF00FF)) * w >> 8) + (d & 0x00FF00FF)) &
                      0x00FF00FF;
        uint32_t g = ((((s & 0x0000FF00) - (d & 0x0000FF00)) * w >> 8) + (d & 0x0000FF00)) &
                     0x0000FF00;
        Store32(dst, rb | g);
    }
}

uint16_t Blend32Over565Pixel(uint16_t dst, uint32_t src, uint32_t w)
{
    int32_t a = static_cast<int32_t>(((src >> 24) * (w & 0xFF) + 255) >> 8);
    int32_t e[3] = { Expand5Table[dst & 31], Expand6Table[(dst >> 5) & 63],
                     Expand5Table[(dst >> 11) & 31] };
    int32_t out[3];
    for (int c = 0; c < 3; ++c) {
        int32_t s = ColorByte(src, c);
        out[c] = e[c] + ((s - e[c]) * a + 255) / 256;
    }
    return static_cast<uint16_t>(RGBTo565(out[2], out[1], out[0]));
}
