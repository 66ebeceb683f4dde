#include "graphics/blit/ColorBlendRows32.h"

#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/Sse2Pixels.h"

#if defined(DROVA_COLOR_BLEND_AVX2)
#include <immintrin.h>
#endif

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

// Four pixels, one byte per 16-bit lane in two halves. Its members are
// always inlined, so that a quad made on the stack of the row loop lives in
// two registers: an out-of-line call would read both from memory for every
// vector, and the sanitized builds check each such read.
class CColorQuad {
public:
    CColorQuad(uint32_t color, uint32_t a)
        : m_Inverse(_mm_set1_epi16(static_cast<short>(128 - a)))
        , m_Source(_mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(color)), _mm_setzero_si128()),
                                   _mm_set1_epi16(static_cast<short>(a))))
    {
    }

    __attribute__((always_inline)) __m128i Blend(__m128i d) const
    {
        const __m128i zero = _mm_setzero_si128();
        return _mm_packus_epi16(Half(_mm_unpacklo_epi8(d, zero)), Half(_mm_unpackhi_epi8(d, zero)));
    }
    // The low two pixels alone (the high two come out as copies of them):
    // a one- or two-pixel column, a border's side, needs half the work.
    __attribute__((always_inline)) __m128i BlendLow(__m128i d) const
    {
        const __m128i low = Half(_mm_unpacklo_epi8(d, _mm_setzero_si128()));
        return _mm_packus_epi16(low, low);
    }

    // Sixteen pixels in place, on a 16-byte boundary.
    template <class Step> __attribute__((always_inline)) void BlendStep(Step& step) const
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
    __attribute__((always_inline)) __m128i Half(__m128i d) const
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
    // Rows are stepped as integer addresses: the sanitized builds check
    // every pointer step for overflow, and a border's side is a tall column
    // of one or two pixels.
    const uintptr_t pitchBytes = pitch * 4;
    uintptr_t row = reinterpret_cast<uintptr_t>(pixels);
    if (count <= 2) {
        for (uint32_t y = 0; count && y < rows; ++y, row += pitchBytes) {
            void* p = reinterpret_cast<void*>(row);
            StorePartial(p, quad.BlendLow(LoadPartial(p, count)), count);
        }
        return;
    }
    if (count < 4) {
        for (uint32_t y = 0; y < rows; ++y, row += pitchBytes) {
            void* p = reinterpret_cast<void*>(row);
            StorePartial(p, quad.Blend(LoadPartial(p, count)), count);
        }
        return;
    }
    // The last four pixels of a row are worked out from the row as it is now
    // and stored last: where they overlap the steps before them, both wrote
    // the same bytes, so no pixel is blended twice. Short rows (and rows off
    // the pixel grid, which a frame never has) go four pixels a step from
    // their start. Longer ones work out their first four pixels the same way
    // and step between on 16-byte boundaries (see AlignedSixteenPixels), from
    // the first after the row's start to the last up to its end: sixty-four
    // pixels a step, then sixteen, then four, so that one address and one
    // loop test serve sixteen or four vectors.
    const uintptr_t lastBytes = uintptr_t(count - 4) * 4;
    const bool aligned = count >= kAlignedRowPixels && row % 4 == 0;
    for (uint32_t y = 0; y < rows; ++y, row += pitchBytes) {
        const __m128i lastOut = quad.Blend(Load4(reinterpret_cast<const void*>(row + lastBytes)));
        if (!aligned) {
            for (uintptr_t q = row; q < row + lastBytes; q += 16)
                Store4(reinterpret_cast<void*>(q), quad.Blend(Load4(reinterpret_cast<const void*>(q))));
            Store4(reinterpret_cast<void*>(row + lastBytes), lastOut);
            continue;
        }
        const __m128i firstOut = quad.Blend(Load4(reinterpret_cast<const void*>(row)));
        uintptr_t q = NextBoundary(row);
        const uintptr_t end = NextBoundary(row + lastBytes);
        for (const uintptr_t wideEnd = q + ((end - q) & ~uintptr_t(255)); q != wideEnd; q += 256) {
            auto& step = *reinterpret_cast<AlignedSixtyFourPixels*>(q);
            quad.BlendStep(step.m_Part0);
            quad.BlendStep(step.m_Part1);
            quad.BlendStep(step.m_Part2);
            quad.BlendStep(step.m_Part3);
        }
        for (const uintptr_t blockEnd = q + ((end - q) & ~uintptr_t(63)); q != blockEnd; q += 64)
            quad.BlendStep(*reinterpret_cast<AlignedSixteenPixels*>(q));
        for (; q != end; q += 16) {
            auto* vector = reinterpret_cast<__m128i*>(q);
            _mm_store_si128(vector, quad.Blend(_mm_load_si128(vector)));
        }
        Store4(reinterpret_cast<void*>(row), firstOut);
        Store4(reinterpret_cast<void*>(row + lastBytes), lastOut);
    }
}

#if defined(DROVA_COLOR_BLEND_AVX2)

// Compiled for AVX2 inside a plain x86-64 build; called only when the
// processor has it.
#define COLOR_BLEND_AVX2 __attribute__((target("avx2")))

namespace {

// Eight pixels in one register. Each destination byte d is paired with the
// colour's byte c, and one multiply-add of the pairs by (128 - a, a) gives
// d x (128 - a) + c x a, at most 255 x 128, within a 16-bit lane; the
// weights are signed bytes, so a must lie in 1..127.
class CColorOctet {
public:
    COLOR_BLEND_AVX2 CColorOctet(uint32_t color, uint32_t a)
        : m_Color(_mm256_set1_epi32(static_cast<int>(color)))
        , m_Weights(_mm256_set1_epi16(static_cast<short>((a << 8) | (128 - a))))
    {
    }

    COLOR_BLEND_AVX2 __attribute__((always_inline)) __m256i Blend(__m256i d) const
    {
        const __m256i low = _mm256_maddubs_epi16(_mm256_unpacklo_epi8(d, m_Color), m_Weights);
        const __m256i high = _mm256_maddubs_epi16(_mm256_unpackhi_epi8(d, m_Color), m_Weights);
        return _mm256_packus_epi16(_mm256_srli_epi16(low, 7), _mm256_srli_epi16(high, 7));
    }

private:
    __m256i m_Color;
    __m256i m_Weights;
};

// Eight and sixty-four pixels at any address. A row is walked by blocks
// whose fields are read and written, as the SSE2 rows do: the sanitized
// builds then check one pointer per block, and each such check is a call
// that costs the AVX2 registers their upper halves.
struct __attribute__((__packed__, __may_alias__)) EightPixels {
    __m256i m_Octet;
};
struct __attribute__((__packed__, __may_alias__)) SixtyFourPixelsWide {
    __m256i m_Octet0, m_Octet1, m_Octet2, m_Octet3, m_Octet4, m_Octet5, m_Octet6, m_Octet7;
};
static_assert(sizeof(EightPixels) == 32 && sizeof(SixtyFourPixelsWide) == 256);

} // namespace

COLOR_BLEND_AVX2 void ColorBlendRows32Avx2(uint32_t* pixels, size_t pitch, uint32_t count, uint32_t rows,
                                           uint32_t color, uint32_t a)
{
    // Rows under eight pixels and the weights a byte cannot hold take the
    // SSE2 rows.
    if (count < 8 || a == 0 || a >= 128) {
        ColorBlendRows32SSE2(pixels, pitch, count, rows, color, a);
        return;
    }
    const CColorOctet octet(color, a);
    const uintptr_t pitchBytes = pitch * 4;
    uintptr_t row = reinterpret_cast<uintptr_t>(pixels);
    if (count >= 64) {
        // The last sixty-four pixels of a row are worked out from the row as
        // it is now and stored last; the blocks of sixty-four before them
        // start at the row's start and may run into them, where both wrote
        // the same bytes, so no pixel is blended twice. A row then costs one
        // block more than its width in blocks: each block is one pointer the
        // sanitized builds check, and eight-pixel steps after the blocks
        // would cost a check each.
        const uintptr_t tailBytes = uintptr_t(count - 64) * 4;
        const uintptr_t blockBytes = (tailBytes + 255) & ~uintptr_t(255);
        for (uint32_t y = 0; y < rows; ++y, row += pitchBytes) {
            auto& tail = *reinterpret_cast<SixtyFourPixelsWide*>(row + tailBytes);
            const __m256i t0 = octet.Blend(tail.m_Octet0), t1 = octet.Blend(tail.m_Octet1);
            const __m256i t2 = octet.Blend(tail.m_Octet2), t3 = octet.Blend(tail.m_Octet3);
            const __m256i t4 = octet.Blend(tail.m_Octet4), t5 = octet.Blend(tail.m_Octet5);
            const __m256i t6 = octet.Blend(tail.m_Octet6), t7 = octet.Blend(tail.m_Octet7);
            for (uintptr_t q = row; q != row + blockBytes; q += 256) {
                auto& block = *reinterpret_cast<SixtyFourPixelsWide*>(q);
                block.m_Octet0 = octet.Blend(block.m_Octet0);
                block.m_Octet1 = octet.Blend(block.m_Octet1);
                block.m_Octet2 = octet.Blend(block.m_Octet2);
                block.m_Octet3 = octet.Blend(block.m_Octet3);
                block.m_Octet4 = octet.Blend(block.m_Octet4);
                block.m_Octet5 = octet.Blend(block.m_Octet5);
                block.m_Octet6 = octet.Blend(block.m_Octet6);
                block.m_Octet7 = octet.Blend(block.m_Octet7);
            }
            tail.m_Octet0 = t0;
            tail.m_Octet1 = t1;
            tail.m_Octet2 = t2;
            tail.m_Octet3 = t3;
            tail.m_Octet4 = t4;
            tail.m_Octet5 = t5;
            tail.m_Octet6 = t6;
            tail.m_Octet7 = t7;
        }
        return;
    }
    // Rows of eight to sixty-three pixels: the same with the last eight
    // pixels, eight pixels a step.
    const uintptr_t lastBytes = uintptr_t(count - 8) * 4;
    for (uint32_t y = 0; y < rows; ++y, row += pitchBytes) {
        auto& last = *reinterpret_cast<EightPixels*>(row + lastBytes);
        const __m256i lastOut = octet.Blend(last.m_Octet);
        for (uintptr_t q = row; q < row + lastBytes; q += 32) {
            auto& step = *reinterpret_cast<EightPixels*>(q);
            step.m_Octet = octet.Blend(step.m_Octet);
        }
        last.m_Octet = lastOut;
    }
}

#endif

#endif

ColorBlendRows32Function ChooseColorBlendRows32()
{
#if defined(__SSE2__)
    const CCpuFeatures& features = GetCpuFeatures();
#if defined(DROVA_COLOR_BLEND_AVX2)
    // A processor answered as one without the packed sets has no AVX2
    // either, whatever it really has.
    if (features.HasSSE2() && features.HasAVX2())
        return ColorBlendRows32Avx2;
#endif
    if (features.HasSSE2())
        return ColorBlendRows32SSE2;
#endif
    return ColorBlendRows32;
}
