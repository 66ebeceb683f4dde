// Sprite blits through the transparent-mask mode against public baselines,
// timed in the same iterations: a 64 x 64 sprite drawn at 40 places of a
// 640 x 480 target. Sprites: plain 16-bit with key colour, run-length 16-bit
// with a translucent pass (about a quarter transparent, an eighth
// translucent), and 32-bit with alpha. Each benchmark reports
//   memcpy_over_blit: time of one memcpy per sprite row over the blit's time
//     (below 1: the blit is slower than copying the bytes),
//   pixman_over_blit: time of pixman's OVER composite of the same sprite
//     (a8r8g8b8 onto r5g6b5 or a8r8g8b8) over the blit's time.
// The 16-bit sprites also report pixman with an r5g6b5 source, which has no
// alpha:
//   pixman565_masked_over_blit: the 565 sprite through an a8 mask of its
//     shape (0 where keyed or transparent, 128 translucent, 255 opaque):
//     the same pixels the blit draws;
//   pixman565_copy_over_blit: the whole 565 rectangle composited without a
//     mask, which pixman does as a copy (the floor of any 16-bit sprite).
// All sides are timed in turns in the same loop.
#include "InterleavedTimer.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <array>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kTargetWidth = 640;
constexpr uint32_t kTargetHeight = 480;
constexpr uint32_t kSprite = 64;
constexpr uint32_t kPlaces = 40;

int32_t PlaceX(uint32_t i) { return int32_t((i * 97) % (kTargetWidth - kSprite)); }
int32_t PlaceY(uint32_t i) { return int32_t((i * 53) % (kTargetHeight - kSprite)); }

// Pixel kinds of the sprite: a disc, opaque inside, translucent at its rim.
enum Kind { Transparent, Opaque, Translucent };
Kind KindAt(uint32_t x, uint32_t y)
{
    int32_t dx = int32_t(x) - 32, dy = int32_t(y) - 32;
    int32_t r = dx * dx + dy * dy;
    return r < 26 * 26 ? Opaque : r < 32 * 32 ? Translucent : Transparent;
}

uint16_t ColorAt(uint32_t x, uint32_t y) { return uint16_t(((x * 7) & 31) << 11 | ((y * 3) & 63) << 5 | ((x + y) & 31)); }

void PutSize(std::vector<uint8_t>& block)
{
    uint32_t size = uint32_t(block.size());
    std::memcpy(block.data(), &size, 4);
}

template <class T> T* MallocCopy(const std::vector<T>& v)
{
    T* p = static_cast<T*>(std::malloc(v.size() * sizeof(T)));
    std::memcpy(p, v.data(), v.size() * sizeof(T));
    return p;
}

// Encodes the disc as literal runs (opaque pixels in the plain data,
// translucent ones in layer 4 with alpha 128 in layer 3).
void BuildRunSprite(CFrame& frame)
{
    std::vector<uint8_t> plain(4), layer4(4), alpha(4);
    std::vector<uint32_t> plainRows, layer4Rows, alphaRows;
    for (uint32_t y = 0; y < kSprite; ++y) {
        plainRows.push_back(uint32_t(plain.size()));
        layer4Rows.push_back(uint32_t(layer4.size()));
        alphaRows.push_back(uint32_t(alpha.size()));
        for (Kind layerKind : { Opaque, Translucent }) {
            std::vector<uint8_t>& out = layerKind == Opaque ? plain : layer4;
            uint32_t x = 0;
            while (x < kSprite) {
                uint32_t n = 0;
                if (KindAt(x, y) != layerKind) {
                    while (x + n < kSprite && KindAt(x + n, y) != layerKind && n < 127)
                        ++n;
                    out.push_back(uint8_t(0x80 | n));
                } else {
                    while (x + n < kSprite && KindAt(x + n, y) == layerKind && n < 63)
                        ++n;
                    out.push_back(uint8_t(0x40 | n));
                    for (uint32_t k = 0; k < n; ++k) {
                        uint16_t c = ColorAt(x + k, y);
                        out.push_back(uint8_t(c));
                        out.push_back(uint8_t(c >> 8));
                        if (layerKind == Translucent)
                            alpha.push_back(128);
                    }
                }
                x += n;
            }
        }
    }
    PutSize(plain);
    PutSize(layer4);
    PutSize(alpha);
    frame.AdoptPixels(kSprite, kSprite, CFrameInterface::kFormat16 | CFrameInterface::kCompressionRuns4,
                      MallocCopy(plain), MallocCopy(plainRows));
    frame.AdoptLayer(4, MallocCopy(layer4), MallocCopy(layer4Rows));
    frame.AdoptLayer(3, MallocCopy(alpha), MallocCopy(alphaRows));
}

void BuildPlainSprite(CFrame& frame, uint32_t bits)
{
    frame.Create(kSprite, kSprite, bits);
    for (uint32_t y = 0; y < kSprite; ++y)
        for (uint32_t x = 0; x < kSprite; ++x) {
            uint8_t* p = frame.GetPixels() + (size_t { frame.GetRowOffsets()[y] } + x) * frame.GetBytesPerPixel();
            Kind kind = KindAt(x, y);
            if (bits == 16) {
                uint16_t c = kind == Transparent ? 0 : ColorAt(x, y);
                std::memcpy(p, &c, 2);
            } else {
                uint32_t a = kind == Opaque ? 255 : kind == Translucent ? 128 : 0;
                uint32_t c = a << 24 | uint32_t(ColorAt(x, y)) * 0x0101u;
                std::memcpy(p, &c, 4);
            }
        }
}

// A pixman image of the sprite as premultiplied a8r8g8b8.
pixman_image_t* PixmanSprite(std::vector<uint32_t>& storage)
{
    storage.resize(kSprite * kSprite);
    for (uint32_t y = 0; y < kSprite; ++y)
        for (uint32_t x = 0; x < kSprite; ++x) {
            Kind kind = KindAt(x, y);
            uint32_t a = kind == Opaque ? 255 : kind == Translucent ? 128 : 0;
            uint32_t c = uint32_t(ColorAt(x, y)) * 0x0101u & 0xFFFFFF;
            uint32_t premultiplied = 0;
            for (int i = 0; i < 3; ++i)
                premultiplied |= (((c >> (8 * i)) & 0xFF) * a / 255) << (8 * i);
            storage[y * kSprite + x] = a << 24 | premultiplied;
        }
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, storage.data(), kSprite * 4);
}

// The sprite as r5g6b5 (transparent pixels 0, the key colour) and its
// shape as a8: translucent pixels at 128 when the sprite draws them so.
pixman_image_t* Pixman565Sprite(std::vector<uint16_t>& storage)
{
    storage.resize(kSprite * kSprite);
    for (uint32_t y = 0; y < kSprite; ++y)
        for (uint32_t x = 0; x < kSprite; ++x)
            storage[y * kSprite + x] = KindAt(x, y) == Transparent ? 0 : ColorAt(x, y);
    return pixman_image_create_bits(
        PIXMAN_r5g6b5, kSprite, kSprite, reinterpret_cast<uint32_t*>(storage.data()), kSprite * 2);
}

pixman_image_t* PixmanShapeMask(std::vector<uint8_t>& storage, bool translucentRim)
{
    storage.resize(kSprite * kSprite);
    for (uint32_t y = 0; y < kSprite; ++y)
        for (uint32_t x = 0; x < kSprite; ++x) {
            const Kind kind = KindAt(x, y);
            storage[y * kSprite + x] = kind == Transparent ? 0 : kind == Translucent && translucentRim ? 128 : 255;
        }
    return pixman_image_create_bits(PIXMAN_a8, kSprite, kSprite, reinterpret_cast<uint32_t*>(storage.data()), kSprite);
}

template <size_t N>
void TimeSides(benchmark::State& state, std::array<std::function<void()>, N> sides, const char* const (&names)[N])
{
    bench_timing::CInterleavedTimer<N> timer(std::move(sides));
    for (auto _ : state)
        timer.Round(state);
    for (size_t i = 1; i < N; ++i)
        state.counters[names[i]] = timer.OverOurs(i);
}

void RunSpriteBench(benchmark::State& state, CFrame& sprite, uint32_t targetBits, bool translucentRim = false)
{
    BuildBlitTables();
    CFrame target;
    target.Create(kTargetWidth, kTargetHeight, targetBits);
    CBlitTrans& mode = CBlitTrans::GetInstance();
    const uint32_t bytes = targetBits / 8;
    std::vector<uint8_t> copySource(kSprite * 4, 0x5A);

    std::vector<uint32_t> spriteStorage;
    pixman_image_t* pixmanSource = PixmanSprite(spriteStorage);
    pixman_image_t* pixmanTarget =
        pixman_image_create_bits(targetBits == 16 ? PIXMAN_r5g6b5 : PIXMAN_a8r8g8b8, kTargetWidth, kTargetHeight,
                                 reinterpret_cast<uint32_t*>(target.GetPixels()), int(kTargetWidth * bytes));

    auto blit = [&] {
        for (uint32_t i = 0; i < kPlaces; ++i)
            target.BlitAt(&sprite, PlaceX(i), PlaceY(i), &mode);
    };
    auto copy = [&] {
        for (uint32_t i = 0; i < kPlaces; ++i)
            for (uint32_t y = 0; y < kSprite; ++y)
                std::memcpy(target.GetPixels() +
                                (size_t(PlaceY(i) + int32_t(y)) * kTargetWidth + size_t(PlaceX(i))) * bytes,
                            copySource.data(), kSprite * bytes);
    };
    auto over = [&] {
        for (uint32_t i = 0; i < kPlaces; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, pixmanSource, nullptr, pixmanTarget, 0, 0, 0, 0, PlaceX(i),
                                     PlaceY(i), kSprite, kSprite);
    };
    if (targetBits != 16) {
        TimeSides<3>(state, { blit, copy, over }, { "", "memcpy_over_blit", "pixman_over_blit" });
    } else {
        std::vector<uint16_t> storage565;
        std::vector<uint8_t> maskStorage;
        pixman_image_t* source565 = Pixman565Sprite(storage565);
        pixman_image_t* mask = PixmanShapeMask(maskStorage, translucentRim);
        auto masked565 = [&] {
            for (uint32_t i = 0; i < kPlaces; ++i)
                pixman_image_composite32(PIXMAN_OP_OVER, source565, mask, pixmanTarget, 0, 0, 0, 0, PlaceX(i),
                    PlaceY(i), kSprite, kSprite);
        };
        auto copy565 = [&] {
            for (uint32_t i = 0; i < kPlaces; ++i)
                pixman_image_composite32(PIXMAN_OP_OVER, source565, nullptr, pixmanTarget, 0, 0, 0, 0, PlaceX(i),
                    PlaceY(i), kSprite, kSprite);
        };
        TimeSides<5>(state, { blit, copy, over, masked565, copy565 },
            { "", "memcpy_over_blit", "pixman_over_blit", "pixman565_masked_over_blit", "pixman565_copy_over_blit" });
        pixman_image_unref(source565);
        pixman_image_unref(mask);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kPlaces * kSprite * kSprite);
    pixman_image_unref(pixmanSource);
    pixman_image_unref(pixmanTarget);
}

void BM_PlainKeyed16To16(benchmark::State& state)
{
    CFrame sprite;
    BuildPlainSprite(sprite, 16);
    RunSpriteBench(state, sprite, 16);
}
BENCHMARK(BM_PlainKeyed16To16)->UseManualTime();

void BM_RunLength16To16(benchmark::State& state)
{
    CFrame sprite;
    BuildRunSprite(sprite);
    RunSpriteBench(state, sprite, 16, true);
}
BENCHMARK(BM_RunLength16To16)->UseManualTime();

void BM_Alpha32To32(benchmark::State& state)
{
    CFrame sprite;
    BuildPlainSprite(sprite, 32);
    RunSpriteBench(state, sprite, 32);
}
BENCHMARK(BM_Alpha32To32)->UseManualTime();

} // namespace
