// The four-pixel rows against their portable references, and the inline
// fills and copies against one pixel at a time: random rows with every
// alpha, random colours, every length from 0 to 67 and a few long ones, at
// unaligned starts, with guard bytes on both sides that must not change.
// The rows are taken as the processor test picks them, with and without
// the packed instruction sets.
#include "graphics/blit/Alpha32Row.h"
#include "graphics/blit/ColorBlendRows32.h"
#include "graphics/blit/PixelFill.h"

#include "foundation/system/CpuFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kMaxLength = 67;
constexpr size_t kGuard = 16;

std::vector<uint8_t> RandomBytes(size_t size, std::mt19937& random)
{
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

// The offset of the first byte where two buffers differ, -1 when they agree.
template <class T> std::ptrdiff_t FirstDifference(const std::vector<T>& a, const std::vector<T>& b)
{
    const auto where = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return where.first == a.end() && where.second == b.end() ? -1 : where.first - a.begin();
}

// Source alphas dealt from shuffled decks of 0..255, so every alpha occurs in
// every few rows; clumped rows put them in stretches of keep (0) and copy
// (255) alphas, so whole groups of four take the short paths too, and masked
// rows hold only keep and copy alphas in stretches of up to forty, so groups
// of sixteen are all kept, all copied or both.
class AlphaDealer {
public:
    explicit AlphaDealer(std::mt19937& random) : m_Random(random) {}
    enum class EDeal { kEvery, kClumped, kMasked };

    uint8_t Next(EDeal deal)
    {
        if (deal == EDeal::kMasked) {
            if (m_Stretch == 0 || m_StretchAlpha < 0) {
                m_Stretch = 1 + m_Random() % 40;
                m_StretchAlpha = m_Random() % 2 ? 255 : 0;
            }
            --m_Stretch;
            return static_cast<uint8_t>(m_StretchAlpha);
        }
        if (deal == EDeal::kClumped) {
            if (m_Stretch == 0) {
                m_Stretch = 1 + m_Random() % 9;
                const uint32_t kind = m_Random() % 3;
                m_StretchAlpha = kind == 0 ? 0 : kind == 1 ? 255 : -1;
            }
            --m_Stretch;
            if (m_StretchAlpha >= 0)
                return static_cast<uint8_t>(m_StretchAlpha);
        }
        if (m_Next == m_Deck.size()) {
            m_Deck.resize(256);
            for (uint32_t a = 0; a < 256; ++a)
                m_Deck[a] = static_cast<uint8_t>(a);
            std::shuffle(m_Deck.begin(), m_Deck.end(), m_Random);
            m_Next = 0;
        }
        return m_Deck[m_Next++];
    }

private:
    std::mt19937& m_Random;
    std::vector<uint8_t> m_Deck;
    size_t m_Next = 0;
    uint32_t m_Stretch = 0;
    int m_StretchAlpha = -1;
};

TEST(FastRows, ProcessorTestPicksTheRows)
{
    {
        CCpuFeaturesOverride plain(false);
        EXPECT_EQ(ChooseAlpha32Row(), &Alpha32Row);
        EXPECT_EQ(ChooseColorBlendRows32(), &ColorBlendRows32);
    }
#if defined(__SSE2__)
    {
        CCpuFeaturesOverride sse2(true, false);
        EXPECT_EQ(ChooseAlpha32Row(), &Alpha32RowSSE2);
        EXPECT_EQ(ChooseColorBlendRows32(), &ColorBlendRows32SSE2);
    }
#if defined(DROVA_COLOR_BLEND_AVX2)
    CCpuFeaturesOverride packed(true);
    EXPECT_EQ(ChooseAlpha32Row(), &Alpha32RowSSE2);
    EXPECT_EQ(ChooseColorBlendRows32(), GetCpuFeatures().HasAVX2() ? &ColorBlendRows32Avx2 : &ColorBlendRows32SSE2);
#endif
#endif
}

// The plain processor, one with SSE2 alone, and this one with the packed
// sets it has (AVX2 where it has that).
enum class ERowsProcessor { kPlain, kSse2, kOwn };

class FastRowsOnBothProcessors : public testing::TestWithParam<ERowsProcessor> {
protected:
    FastRowsOnBothProcessors()
        : m_Cpu(GetParam() != ERowsProcessor::kPlain, GetParam() == ERowsProcessor::kOwn)
    {
    }

private:
    CCpuFeaturesOverride m_Cpu;
};

TEST_P(FastRowsOnBothProcessors, Alpha32RowGivesTheReferenceBytes)
{
    const Alpha32RowFunction row = ChooseAlpha32Row();
    std::mt19937 random(48);
    AlphaDealer alphas(random);
    // 256 is opacity 1; the others scale the alpha first. The destination
    // starts on every byte of a 16-byte phase, the source on a phase of its
    // own; the long rows take every kind of step.
    std::vector<uint32_t> lengths;
    for (uint32_t length = 0; length <= kMaxLength; ++length)
        lengths.push_back(length);
    for (uint32_t length : { 68u, 79u, 95u, 128u, 200u, 333u })
        lengths.push_back(length);
    for (uint32_t weight : { 256u, 255u, 254u, 200u, 128u, 37u, 4u, 1u, 0u }) {
        for (uint32_t length : lengths) {
            for (size_t phase = 0; phase < 16; ++phase) {
                const size_t destStart = kGuard + phase;
                const size_t sourceStart = (length * 7 + phase * 5) % 16;
                std::vector<uint8_t> source = RandomBytes(sourceStart + 4 * size_t { length } + kGuard, random);
                for (uint32_t i = 0; i < length; ++i)
                    source[sourceStart + 4 * i + 3] = alphas.Next(static_cast<AlphaDealer::EDeal>((length + phase) % 3));
                const std::vector<uint8_t> before = RandomBytes(destStart + 4 * size_t { length } + kGuard, random);
                std::vector<uint8_t> expected = before, actual = before;
                Alpha32Row(expected.data() + destStart, source.data() + sourceStart, length, weight);
                row(actual.data() + destStart, source.data() + sourceStart, length, weight);
                ASSERT_EQ(FirstDifference(actual, expected), -1)
                    << "weight " << weight << " length " << length << " phase " << phase;
            }
        }
    }
}

TEST_P(FastRowsOnBothProcessors, ColorBlendRows32GiveTheReferenceBytes)
{
    const ColorBlendRows32Function rows = ChooseColorBlendRows32();
    std::mt19937 random(49);
    // Half the fill's alpha: 4..123 from the frames, 0 and 128 at the ends.
    // Three rows with a gap between them, which must not change; the pitch
    // is odd, so the rows start on different 16-byte phases, and each row
    // starts on every phase in turn. The long rows take every kind of step.
    std::vector<uint32_t> lengths;
    for (uint32_t length = 0; length <= kMaxLength; ++length)
        lengths.push_back(length);
    for (uint32_t length : { 68u, 79u, 80u, 95u, 128u, 131u, 200u, 333u })
        lengths.push_back(length);
    constexpr uint32_t kLongest = 333;
    constexpr size_t kPitch = kLongest + 2 * kGuard / 4 + 6;
    for (uint32_t a = 0; a <= 128; ++a) {
        for (uint32_t length : lengths) {
            for (size_t phase = 0; phase < 4; ++phase) {
                const size_t start = kGuard / 4 + phase;
                const uint32_t color = static_cast<uint32_t>(random());
                std::vector<uint32_t> before(3 * kPitch);
                for (uint32_t& pixel : before)
                    pixel = static_cast<uint32_t>(random());
                std::vector<uint32_t> expected = before, actual = before;
                ColorBlendRows32(expected.data() + start, kPitch, length, 3, color, a);
                rows(actual.data() + start, kPitch, length, 3, color, a);
                ASSERT_EQ(FirstDifference(actual, expected), -1)
                    << "a " << a << " length " << length << " phase " << phase;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Processors, FastRowsOnBothProcessors,
                         testing::Values(ERowsProcessor::kPlain, ERowsProcessor::kSse2, ERowsProcessor::kOwn),
                         [](const testing::TestParamInfo<ERowsProcessor>& info) {
                             switch (info.param) {
                             case ERowsProcessor::kPlain: return "Plain";
                             case ERowsProcessor::kSse2: return "Sse2";
                             default: return "Packed";
                             }
                         });

// One pixel at a time, the form the inline fills and copies replace.
void FillOneByOne(uint8_t* p, uint32_t value, uint32_t count, uint32_t pixelBytes)
{
    for (uint32_t i = 0; i < count; ++i)
        for (uint32_t b = 0; b < pixelBytes; ++b)
            p[pixelBytes * i + b] = static_cast<uint8_t>(value >> (8 * b));
}

TEST(FastRows, FillsAndCopiesWriteExactlyTheirPixels)
{
    std::mt19937 random(50);
    std::vector<uint32_t> lengths;
    for (uint32_t length = 0; length <= kMaxLength; ++length)
        lengths.push_back(length);
    for (uint32_t length : { 95u, 128u, 200u, 801u })
        lengths.push_back(length);
    for (uint32_t pixelBytes : { 1u, 2u, 3u, 4u }) {
        for (uint32_t length : lengths) {
            // Starts on every byte of a 16-byte phase for the copies, and on
            // every pixel boundary of it for the fills.
            const size_t start = kGuard + (length * pixelBytes) % 16;
            const size_t bytes = size_t { length } * pixelBytes;
            const std::vector<uint8_t> before = RandomBytes(start + bytes + kGuard, random);
            const uint32_t value = static_cast<uint32_t>(random());

            std::vector<uint8_t> expected = before, actual = before;
            FillOneByOne(expected.data() + start, value, length, pixelBytes);
            switch (pixelBytes) {
            case 1: FillPixels8(actual.data() + start, value, length); break;
            case 2: FillPixels16(actual.data() + start, value, length); break;
            case 3: FillPixels24(actual.data() + start, value, length); break;
            default: FillPixels32(actual.data() + start, value, length); break;
            }
            ASSERT_EQ(FirstDifference(actual, expected), -1) << pixelBytes << "-byte fill of " << length;

            const std::vector<uint8_t> source = RandomBytes(bytes + 3, random);
            const size_t sourceStart = length % 4;
            expected = before;
            actual = before;
            std::copy_n(source.begin() + std::ptrdiff_t(sourceStart), bytes, expected.begin() + std::ptrdiff_t(start));
            CopyPixelBytes(actual.data() + start, source.data() + sourceStart, bytes);
            ASSERT_EQ(FirstDifference(actual, expected), -1) << "copy of " << bytes << " bytes";
        }
    }
}

} // namespace
