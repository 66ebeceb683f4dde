// The run walk's loop for the middle of wide rows against the plain loop,
// which the blit-mode model test holds to its reference: on random layers
// with alpha bytes (long and short, literal, fill and transparent runs) and
// random rectangles of every width, both loops make the same calls with the
// same arguments in the same order.
#include "graphics/blit/RunWalk.h"

#include "RunFrameBuilder.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

using namespace blittest;

namespace {

constexpr uint32_t kWidth = 300;
constexpr uint32_t kRows = 3;
constexpr uint32_t kPixelBytes = 2;

// One call of the walk: literal (destination offset, source offset, alpha
// offset or -1, count) or fill (destination offset, value, alpha, count).
using Call = std::tuple<bool, std::ptrdiff_t, std::ptrdiff_t, std::ptrdiff_t, uint32_t>;

RunLayerPixels RandomLayerPixels(std::mt19937& random)
{
    RunLayerPixels pixels(size_t { kWidth } * kRows);
    for (uint32_t y = 0; y < kRows; ++y) {
        uint32_t x = 0;
        while (x < kWidth) {
            // One draw per statement: the order of two draws in one
            // expression is the compiler's choice, and so would the layers be.
            const uint32_t longest = random() % 3 == 0 ? 150 : 8;
            const uint32_t length = 1 + random() % longest;
            const bool present = random() % 4 != 0;
            const bool repeated = random() % 2 == 0;
            const uint32_t value = random() & 0xFFFF;
            for (uint32_t i = 0; i < length && x < kWidth; ++i, ++x) {
                RunPixel& p = pixels[size_t { y } * kWidth + x];
                p.present = present;
                p.value = repeated ? value : random() & 0xFFFF;
                p.alpha = repeated ? 128 : uint8_t(random());
            }
        }
    }
    return pixels;
}

template <bool Middle>
std::vector<Call> Calls(const CRunLayer& layer, const EncodedLayer& encoded, uint8_t* destination,
    size_t pitch, const CRect& sourceRect, const CRect& destRect)
{
    std::vector<Call> calls;
    auto literal = [&](uint8_t* d, const uint8_t* s, const uint8_t* a, uint32_t n) {
        calls.emplace_back(
            true, d - destination, s - encoded.data.data(), a ? a - encoded.alpha.data() : -1, n);
    };
    auto fill = [&](uint8_t* d, uint32_t value, uint32_t a, uint32_t n) {
        calls.emplace_back(false, d - destination, value, a, n);
    };
    run_walk::WalkRows<Middle, kPixelBytes>(
        layer, kPixelBytes, sourceRect, destination, pitch, kPixelBytes, destRect, literal, fill);
    return calls;
}

TEST(RunWalk, MiddleLoopMakesTheCallsOfThePlainLoop)
{
    std::mt19937 random(48);
    constexpr uint32_t kDestOffset = 8;
    const size_t pitch = size_t { kWidth + kDestOffset } * kPixelBytes;
    std::vector<uint8_t> destination(pitch * kRows);
    // Calls of each kind, without and with the alpha layer.
    size_t literals[2] = {};
    size_t fills[2] = {};
    for (int layerIndex = 0; layerIndex < 20; ++layerIndex) {
        RunLayerPixels pixels = RandomLayerPixels(random);
        // Every other layer in the longest runs the format allows.
        const EncodedLayer encoded
            = EncodeLayer(pixels, kWidth, kRows, kPixelBytes, random, layerIndex % 2 == 1);
        for (bool withAlpha : { false, true }) {
            const CRunLayer layer { encoded.data.data(), encoded.rows.data(),
                withAlpha ? encoded.alpha.data() : nullptr, withAlpha ? encoded.alphaRows.data() : nullptr };
            for (uint32_t width = 1; width <= kWidth; ++width) {
                const int32_t sourceLeft = int32_t(random() % (kWidth - width + 1));
                const int32_t destLeft = int32_t(random() % kDestOffset);
                const int32_t top = int32_t(random() % kRows);
                const int32_t bottom = top + 1 + int32_t(random() % (kRows - top));
                const CRect sourceRect { sourceLeft, top, sourceLeft + int32_t(width), bottom };
                const CRect destRect { destLeft, 0, destLeft + int32_t(width), bottom - top };
                const std::vector<Call> plain
                    = Calls<false>(layer, encoded, destination.data(), pitch, sourceRect, destRect);
                ASSERT_EQ(Calls<true>(layer, encoded, destination.data(), pitch, sourceRect, destRect), plain)
                    << "layer " << layerIndex << " source columns " << sourceLeft << ".." << sourceRect.right;
                for (const Call& call : plain)
                    ++(std::get<0>(call) ? literals : fills)[withAlpha];
            }
        }
    }
    // The layers come from the seeded source alone, so these counts are the
    // same in every build; they show both kinds of run were compared.
    for (int withAlpha : { 0, 1 }) {
        EXPECT_GT(literals[withAlpha], 20000u) << "literal runs, alpha layer " << withAlpha;
        EXPECT_GT(fills[withAlpha], 20000u) << "fill runs, alpha layer " << withAlpha;
    }
}

} // namespace
