#include "graphics/blit/Alpha32Row.h"

#include <cstring>
#include <type_traits>

#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/Sse2Pixels.h"

void Alpha32Row(uint8_t* d, const uint8_t* s, uint32_t count, uint32_t weight)
{
    for (uint32_t i = 0; i < count; ++i, d += 4, s += 4) {
        uint32_t a = s[3];
        if (weight < 256)
            a = (a * weight) >> 8;
        if (a < 4)
            continue;
        if (a >= 251) {
            std::memcpy(d, s, 4);
            continue;
        }
        const int32_t half = static_cast<int32_t>(a >> 1);
        for (int c = 0; c < 4; ++c) {
            int32_t v = d[c] + (((s[c] - d[c]) * half) >> 7);
            d[c] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
        }
    }
}

#if defined(__SSE2__)

namespace {

// Every byte of four pixels moves by ((s - d) x h) >> 7, with h per pixel:
// 0 keeps the pixel, 128 gives the source exactly, and a >> 1 (2..125) is
// the blend; one formula covers the three cases. In 16-bit lanes |s - d| x h
// is at most 255 x 128 = 32640 and the result never leaves 0..255 (it lies
// between d and s), so the lanes neither overflow nor need a clamp.
class CAlphaQuad {
public:
    enum EKind { kKeep, kCopy, kBlend };

    explicit CAlphaQuad(uint32_t weight) : m_Weight(_mm_set1_epi32(static_cast<int>(weight))) {}

    // What the four source pixels s do; for kBlend, h is their weights
    // spread over their bytes. The destination is not read here, so four
    // pixels that are all kept cost no access to it.
    template <bool Weighted> EKind Classify(__m128i s, __m128i& h) const
    {
        __m128i a = _mm_srli_epi32(s, 24);
        if constexpr (Weighted) // a and the weight are below 256: the product fits 16 bits
            a = _mm_srli_epi32(_mm_mullo_epi16(a, m_Weight), 8);
        const __m128i keep = _mm_cmplt_epi32(a, _mm_set1_epi32(4));
        const __m128i copy = _mm_cmpgt_epi32(a, _mm_set1_epi32(250));
        // Both masks in one value and one switch: a single test per quad
        // where the sanitized builds trace every comparison.
        const int masks =
            _mm_movemask_ps(_mm_castsi128_ps(keep)) | _mm_movemask_ps(_mm_castsi128_ps(copy)) << 4;
        switch (masks) {
        case 0x0F: return kKeep;
        case 0xF0: return kCopy;
        default: break;
        }
        h = _mm_andnot_si128(_mm_or_si128(keep, copy), _mm_srli_epi32(a, 1));
        h = _mm_or_si128(h, _mm_and_si128(copy, _mm_set1_epi32(128)));
        // h0 h0 h1 h1 h2 h2 h3 h3 in 16-bit lanes.
        h = _mm_or_si128(h, _mm_slli_epi32(h, 16));
        return kBlend;
    }

    // The masks of the four source pixels s that stay and that are copied,
    // and their weights h spread as Classify spreads them (0 for a pixel
    // that stays, 128 for one copied), so that Blend gives every pixel its
    // bytes whatever it does.
    template <bool Weighted> void Settle(__m128i s, __m128i& keep, __m128i& copy, __m128i& h) const
    {
        __m128i a = _mm_srli_epi32(s, 24);
        if constexpr (Weighted)
            a = _mm_srli_epi32(_mm_mullo_epi16(a, m_Weight), 8);
        keep = _mm_cmplt_epi32(a, _mm_set1_epi32(4));
        copy = _mm_cmpgt_epi32(a, _mm_set1_epi32(250));
        h = _mm_andnot_si128(_mm_or_si128(keep, copy), _mm_srli_epi32(a, 1));
        h = _mm_or_si128(h, _mm_and_si128(copy, _mm_set1_epi32(128)));
        h = _mm_or_si128(h, _mm_slli_epi32(h, 16));
    }

    static __m128i Blend(__m128i d, __m128i s, __m128i h)
    {
        const __m128i zero = _mm_setzero_si128();
        // Each pixel's h over its four bytes.
        const __m128i low = Move(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi32(h, h));
        const __m128i high = Move(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi32(h, h));
        return _mm_packus_epi16(low, high);
    }

private:
    static __m128i Move(__m128i d, __m128i s, __m128i h)
    {
        return _mm_add_epi16(d, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), h), 7));
    }

    __m128i m_Weight;
};

using namespace sse2_pixels;

// Four source pixels over four destination pixels: false when all four stay
// (the destination is then not read), else true with the pixels to store.
template <bool Weighted, class ReadDest>
bool ApplyQuad(const CAlphaQuad& quad, __m128i source, ReadDest readDest, __m128i& out)
{
    __m128i h;
    switch (quad.Classify<Weighted>(source, h)) {
    case CAlphaQuad::kKeep: return false;
    case CAlphaQuad::kCopy: out = source; return true;
    case CAlphaQuad::kBlend: out = CAlphaQuad::Blend(readDest(), source, h); return true;
    }
    return false;
}

// Sixteen source pixels over sixteen destination pixels, told apart with
// one test: all of them stay (the destination is not read), each stays or is
// copied (a select, no arithmetic: masks are common in sprites and skins),
// or some blend. Blend gives a pixel that stays or is copied its exact bytes,
// so the sixteen share one way.
template <bool Weighted, class DestSixteen>
inline __attribute__((always_inline)) void ApplySixteen(const CAlphaQuad& quad, const SixteenPixels& source,
    DestSixteen& dest)
{
    __m128i keep0, keep1, keep2, keep3, copy0, copy1, copy2, copy3, h0, h1, h2, h3;
    quad.Settle<Weighted>(source.m_Quad0, keep0, copy0, h0);
    quad.Settle<Weighted>(source.m_Quad1, keep1, copy1, h1);
    quad.Settle<Weighted>(source.m_Quad2, keep2, copy2, h2);
    quad.Settle<Weighted>(source.m_Quad3, keep3, copy3, h3);
    const __m128i allKeep = _mm_and_si128(_mm_and_si128(keep0, keep1), _mm_and_si128(keep2, keep3));
    const __m128i allSettled = _mm_and_si128(_mm_and_si128(_mm_or_si128(keep0, copy0), _mm_or_si128(keep1, copy1)),
        _mm_and_si128(_mm_or_si128(keep2, copy2), _mm_or_si128(keep3, copy3)));
    // 1 when all four lanes are set, else 0; kept as arithmetic so that one
    // switch is the only test.
    const int keepAll = (_mm_movemask_ps(_mm_castsi128_ps(allKeep)) + 1) >> 4;
    const int settledAll = (_mm_movemask_ps(_mm_castsi128_ps(allSettled)) + 1) >> 4;
    const auto select = [](__m128i copy, __m128i s, __m128i d) {
        return _mm_or_si128(_mm_and_si128(copy, s), _mm_andnot_si128(copy, d));
    };
    switch (keepAll + settledAll) {
    case 2:
        return;
    case 1: {
        const __m128i a = select(copy0, source.m_Quad0, dest.m_Quad0);
        const __m128i b = select(copy1, source.m_Quad1, dest.m_Quad1);
        const __m128i c = select(copy2, source.m_Quad2, dest.m_Quad2);
        const __m128i d = select(copy3, source.m_Quad3, dest.m_Quad3);
        dest.m_Quad0 = a;
        dest.m_Quad1 = b;
        dest.m_Quad2 = c;
        dest.m_Quad3 = d;
        return;
    }
    default: {
        const __m128i a = CAlphaQuad::Blend(dest.m_Quad0, source.m_Quad0, h0);
        const __m128i b = CAlphaQuad::Blend(dest.m_Quad1, source.m_Quad1, h1);
        const __m128i c = CAlphaQuad::Blend(dest.m_Quad2, source.m_Quad2, h2);
        const __m128i d = CAlphaQuad::Blend(dest.m_Quad3, source.m_Quad3, h3);
        dest.m_Quad0 = a;
        dest.m_Quad1 = b;
        dest.m_Quad2 = c;
        dest.m_Quad3 = d;
        return;
    }
    }
}

template <class DestSixteen> struct SixtyFourOf;
template <> struct SixtyFourOf<SixteenPixels> {
    using Type = SixtyFourPixels;
};
template <> struct SixtyFourOf<AlignedSixteenPixels> {
    using Type = AlignedSixtyFourPixels;
};

// The quads of the row between its bytes begin and end (a whole number of
// quads): sixty-four pixels a step, then sixteen (see SixteenPixels), each
// sixteen as one (ApplySixteen), then four at a time. DestBlock is
// AlignedSixteenPixels when d + begin lies on a 16-byte boundary, else
// SixteenPixels. The steps are walked as integer addresses, which the
// sanitized builds do not check for overflow (and, as the start is a
// boundary, nor the aligned accesses for their alignment); each block is one
// pointer they check.
template <bool Weighted, class DestBlock>
void ApplySteps(const CAlphaQuad& quad, const uint8_t* s, uint8_t* d, size_t begin, size_t end)
{
    constexpr bool kAligned = std::is_same_v<DestBlock, AlignedSixteenPixels>;
    using DestWide = typename SixtyFourOf<DestBlock>::Type;
    const uintptr_t destStart = reinterpret_cast<uintptr_t>(d) + begin;
    uintptr_t to = kAligned ? destStart & ~uintptr_t(15) : destStart;
    uintptr_t from = reinterpret_cast<uintptr_t>(s) + begin;
    for (const uintptr_t wideEnd = to + ((end - begin) & ~uintptr_t(255)); to != wideEnd; to += 256, from += 256) {
        const SixtyFourPixels& source = *reinterpret_cast<const SixtyFourPixels*>(from);
        DestWide& dest = *reinterpret_cast<DestWide*>(to);
        ApplySixteen<Weighted>(quad, source.m_Part0, dest.m_Part0);
        ApplySixteen<Weighted>(quad, source.m_Part1, dest.m_Part1);
        ApplySixteen<Weighted>(quad, source.m_Part2, dest.m_Part2);
        ApplySixteen<Weighted>(quad, source.m_Part3, dest.m_Part3);
    }
    for (const uintptr_t blockEnd = to + ((destStart + (end - begin) - to) & ~uintptr_t(63)); to != blockEnd;
         to += 64, from += 64)
        ApplySixteen<Weighted>(quad, *reinterpret_cast<const SixteenPixels*>(from), *reinterpret_cast<DestBlock*>(to));
    for (const uintptr_t quadEnd = destStart + (end - begin); to < quadEnd; to += 16, from += 16) {
        auto* dest = reinterpret_cast<__m128i*>(to);
        const auto load = [dest] {
            if constexpr (kAligned)
                return _mm_load_si128(dest);
            else
                return Load4(dest);
        };
        __m128i out;
        if (ApplyQuad<Weighted>(quad, Load4(reinterpret_cast<const void*>(from)), load, out)) {
            if constexpr (kAligned)
                _mm_store_si128(dest, out);
            else
                Store4(dest, out);
        }
    }
}

template <bool Weighted> void Alpha32RowQuads(uint8_t* d, const uint8_t* s, uint32_t count, uint32_t weight)
{
    const CAlphaQuad quad(weight);
    __m128i h;
    if (count < 4) {
        if (!count)
            return;
        const __m128i source = LoadPartial(s, count);
        switch (quad.Classify<Weighted>(source, h)) {
        case CAlphaQuad::kKeep: break;
        case CAlphaQuad::kCopy: StorePartial(d, source, count); break;
        case CAlphaQuad::kBlend: StorePartial(d, CAlphaQuad::Blend(LoadPartial(d, count), source, h), count); break;
        }
        return;
    }
    // The last four pixels are worked out first, from the destination as it
    // is now, and stored last: where they overlap the steps before them, both
    // wrote the same bytes, so no pixel is blended twice. Short rows (and
    // destinations off the pixel grid, which a frame never has) step from
    // their start. Longer ones work out their first four pixels the same way
    // and step between with the destination on 16-byte boundaries (see
    // AlignedSixteenPixels).
    const size_t last = 4 * size_t { count - 4 };
    __m128i lastOut = Load4(s + last);
    const CAlphaQuad::EKind lastKind = quad.Classify<Weighted>(lastOut, h);
    if (lastKind == CAlphaQuad::kBlend)
        lastOut = CAlphaQuad::Blend(Load4(d + last), lastOut, h);
    const uintptr_t start = reinterpret_cast<uintptr_t>(d);
    if (count >= kAlignedRowPixels && start % 4 == 0) {
        __m128i firstOut = Load4(s);
        const CAlphaQuad::EKind firstKind = quad.Classify<Weighted>(firstOut, h);
        if (firstKind == CAlphaQuad::kBlend)
            firstOut = CAlphaQuad::Blend(Load4(d), firstOut, h);
        ApplySteps<Weighted, AlignedSixteenPixels>(
            quad, s, d, NextBoundary(start) - start, NextBoundary(start + last) - start);
        if (firstKind != CAlphaQuad::kKeep)
            Store4(d, firstOut);
    } else {
        ApplySteps<Weighted, SixteenPixels>(quad, s, d, 0, last);
    }
    if (lastKind != CAlphaQuad::kKeep)
        Store4(d + last, lastOut);
}

} // namespace

void Alpha32RowSSE2(uint8_t* d, const uint8_t* s, uint32_t count, uint32_t weight)
{
    if (weight < 256)
        Alpha32RowQuads<true>(d, s, count, weight);
    else
        Alpha32RowQuads<false>(d, s, count, weight);
}

#endif

Alpha32RowFunction ChooseAlpha32Row()
{
#if defined(__SSE2__)
    if (GetCpuFeatures().HasSSE2())
        return Alpha32RowSSE2;
#endif
    return Alpha32Row;
}
