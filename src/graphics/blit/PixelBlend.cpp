#include "graphics/blit/PixelBlend.h"

#include "foundation/system/CpuFeatures.h"

void BlendSpan565WithColor(uint16_t* pixels, uint32_t color, uint32_t alpha, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        pixels[i] = BlendPixel565(pixels[i], color, alpha);
}

void BlendSpan565WithColorMMX(uint16_t* pixels, uint32_t color, uint32_t alpha, uint32_t count)
{
    uint32_t quads = count / 4;
    BlendQuads565MMX(pixels, color, alpha, quads);
    BlendSpan565WithColor(pixels + 4 * quads, color, alpha, count % 4);
}

BlendSpan565Function ChooseBlendSpan565WithColor()
{
    return GetCpuFeatures().HasMMX() ? BlendSpan565WithColorMMX : BlendSpan565WithColor;
}
