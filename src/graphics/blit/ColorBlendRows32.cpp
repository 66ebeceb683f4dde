#include "graphics/blit/ColorBlendRows32.h"

#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/Sse2Pixels.h"

// Two channels share the 16-bit halves of one word: each numerator is at most
// 255 x 128, so neither spills into the other.
void ColorBlendRows32(uint32_t* pixels, size_t pitch, uint32_t count, uint32_t rows, uint32_t color, uint32_t a)
{
    const uint32_t inverse = 128 - a;
    const uint32_t sourceRedBlue = (color & 0x00FF00FF) * a;
    const uint32_t sourceAlphaGreen = ((color >> 8) & 0x00FF00FF) * a;
    for (uint32_t y = 0; y < rows; ++y, pixels += pitch) {
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t d = pixels[i];
            const uint32_t redBlue = (((d & 0x00FF00FF) * inverse + sourceRedBlue) >> 7) & 0x00FF00FF;
            const uint32_t alphaGreen = ((((d >> 8) & 0x00FF00FF) * inverse + sourceAlphaGreen) << 1) & 0xFF00FF00;
            pixels[i] = redBlue | alphaGreen;
        }
    }
}

#if defined(__SSE2__)

namespace {

using namespace sse2_pixels;

// Four pixels, one byte per 16-bit lane in two halves.
class CColorQuad {
public:
    CColorQuad(uint32_t color, uint32_t a)
        : m_Inverse(_mm_set1_epi16(static_cast<short>(128 - a)))
        , m_Source(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128()),
                                   _mm_set1_epi16(static_cast<short>(a))))
    {
    }

    __m128i Blend(__m128i d) const
    {
        const __m128i zero = _mm_setzero_si128();
        return _mm_packus_epi16(Half(_mm_unpacklo_epi8(d, zero)), Half(_mm_unpackhi_epi8(d, zero)));
    }
    // The low two pixels alone (the high two come out as copies of them):
    // a one- or two-pixel column, a border's side, needs half the work.
    __m128i BlendLow(__m128i d) const
    {
        const __m128i low = Half(_mm_unpacklo_epi8(d, _mm_setzero_si128()));
        return _mm_packus_epi16(low, low);
    }

    // Sixteen pixels in place.
    void Blend(SixteenPixels& step) const
    {
        const __m128i a = Blend(step.m_Quad0);
        const __m128i b = Blend(step.m_Quad1);
        const __m128i c = Blend(step.m_Quad2);
        const __m128i d = Blend(step.m_Quad3);
        step.m_Quad0 = a;
        step.m_Quad1 = b;
        step.m_Quad2 = c;
        step.m_Quad3 = d;
    }

private:
    __m128i Half(__m128i d) const
    {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, m_Inverse), m_Source), 7);
    }

    __m128i m_Inverse;
    __m128i m_Source; // the colour's bytes times a, two pixels' worth
};

} // namespace

void ColorBlendRows32SSE2(uint32_t* pixels, size_t pitch, uint32_t count, uint32_t rows, uint32_t color,
                          uint32_t a)
{
    const CColorQuad quad(color, a);
    if (count <= 2) {
        for (uint32_t y = 0; count && y < rows; ++y, pixels += pitch)
            StorePartial(pixels, quad.BlendLow(LoadPartial(pixels, count)), count);
        return;
    }
    if (count < 4) {
        for (uint32_t y = 0; y < rows; ++y, pixels += pitch)
            StorePartial(pixels, quad.Blend(LoadPartial(pixels, count)), count);
        return;
    }
    // The last four pixels of a row are worked out from the row as it is now
    // and stored last: where they overlap the last whole step, both wrote the
    // same bytes, so no pixel is blended twice.
    // Wide rows go sixty-four pixels a step, then sixteen: one address and
    // one loop test serve sixteen or four vectors (see SixteenPixels).
    const uint32_t last = count - 4;
    const uint32_t wideBlocks = last / 64;
    const uint32_t blocks = last / 16;
    for (uint32_t y = 0; y < rows; ++y, pixels += pitch) {
        const __m128i lastOut = quad.Blend(Load4(pixels + last));
        auto* wide = reinterpret_cast<SixtyFourPixels*>(pixels);
        for (uint32_t i = 0; i < wideBlocks; ++i) {
            SixtyFourPixels& step = wide[i];
            quad.Blend(step.m_Part0);
            quad.Blend(step.m_Part1);
            quad.Blend(step.m_Part2);
            quad.Blend(step.m_Part3);
        }
        auto* block = reinterpret_cast<SixteenPixels*>(pixels);
        for (uint32_t i = 4 * wideBlocks; i < blocks; ++i)
            quad.Blend(block[i]);
        for (uint32_t i = 16 * blocks; i < last; i += 4)
            Store4(pixels + i, quad.Blend(Load4(pixels + i)));
        Store4(pixels + last, lastOut);
    }
}

#endif

ColorBlendRows32Function ChooseColorBlendRows32()
{
#if defined(__SSE2__)
    if (GetCpuFeatures().HasSSE2())
        return ColorBlendRows32SSE2;
#endif
    return ColorBlendRows32;
}
