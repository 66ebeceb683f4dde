// Drawing cached glyphs: 10,000 glyphs of a 12-point font, already rendered,
// drawn at scattered places of an 800 x 600 32-bit frame with the font's
// blit mode, against pixman compositing the same glyph masks at the same
// places (pixman_composite_glyphs over a glyph cache, white OVER the frame).
// Reports
//   pixman_over_glyphs: pixman's time over ours (below 1: ours is slower),
//   our_glyphs_per_s: our glyph blits per second, timed alone.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "FontBenchData.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "ui/fonts/Font.h"

namespace {

using Clock = std::chrono::steady_clock;

// Draws one fixed list of scattered glyphs in two ways into the same pixel memory and compares the
// times. The font's glyph frames are fetched first and their alpha copied into pixman's glyph
// cache, so both sides draw the same shapes and rendering stays out of the timing. Each iteration
// then runs the font's blits and pixman's composite back to back, and the summed times become the
// counters.
constexpr int32_t kTargetWidth = 800;
constexpr int32_t kTargetHeight = 600;
constexpr uint32_t kGlyphCount = 10000;

// The code also indexes a 128-entry table below, so it must stay under 128. The position is the
// glyph's origin, not its top left corner.
struct SPlacedGlyph {
    uint32_t code;
    int32_t x;
    int32_t y;
};

// Printable ASCII at scattered places, some crossing the edges.
std::vector<SPlacedGlyph> PlaceGlyphs()
{
    std::vector<SPlacedGlyph> placed;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so they are dropped. The
        // fixed seed gives the same places in every run.
        return seed >> 8;
    };
    // Codes cycle through 33 to 126, x lies in -4 to 803 and y in -4 to 603. The cast comes before
    // the subtraction, which would otherwise wrap in unsigned arithmetic. The first draw is
    // 342300, and 342300 % 808 - 4 puts the first glyph at x = 512.
    for (uint32_t i = 0; i < kGlyphCount; ++i)
        placed.push_back({ 33 + i % 94, int32_t(next() % (kTargetWidth + 8)) - 4,
            int32_t(next() % (kTargetHeight + 8)) - 4 });
    return placed;
}

// The glyph's coverage (its alpha) as an a8 image.
pixman_image_t* MaskOfGlyph(const CFrame& glyph)
{
    const int width = glyph.GetWidth();
    const int height = glyph.GetHeight();
    // Pixman wants rows in whole 32-bit words: a width of 7 gives a stride of 8.
    const int stride = (width + 3) & ~3;
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, width, height, nullptr, stride);
    auto* bits = reinterpret_cast<uint8_t*>(pixman_image_get_data(mask));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            CColor c;
            // A frame's own coordinates start at its offset: with offset (-3, -9), pixel (-3, -9)
            // goes to the first mask byte.
            glyph.GetPixelColor(x + glyph.GetOffsetX(), y + glyph.GetOffsetY(), c);
            bits[y * stride + x] = uint8_t(c.GetAlpha());
        }
    return mask;
}

void BM_CachedGlyphsInto32BitFrame(benchmark::State& state)
{
    if (!fontbench::EnterFontDataFolder()) {
        state.SkipWithError("no font");
        return;
    }
    BuildBlitTables();
    SetFrameBitDepth(32);
    CFont font;
    font.ResetToDefaults();
    const std::vector<SPlacedGlyph> placed = PlaceGlyphs();

    CFrame target;
    target.Create(kTargetWidth, kTargetHeight, 32);
    // Wraps the target's pixels without copying, so the target must outlive this image and keep
    // its buffer.
    pixman_image_t* pixmanTarget = pixman_image_create_bits(PIXMAN_a8r8g8b8, kTargetWidth, kTargetHeight,
        reinterpret_cast<uint32_t*>(target.GetPixels()), kTargetWidth * 4);
    pixman_color_t white { 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF };
    pixman_image_t* source = pixman_image_create_solid_fill(&white);

    pixman_glyph_cache_t* cache = pixman_glyph_cache_create();
    // Pixman accepts inserts only while the cache is frozen.
    pixman_glyph_cache_freeze(cache);
    std::vector<const void*> cached(128, nullptr);
    for (uint32_t code = 33; code < 127; ++code) {
        CFrame* glyph = font.GetGlyphFrame(code);
        if (!glyph || glyph->GetWidth() == 0)
            continue;
        pixman_image_t* mask = MaskOfGlyph(*glyph);
        // The key is the font's address paired with the code. Pixman subtracts the origin, hence
        // the negated offsets: offset -9 at y = 100 puts the top row at 91. The cache keeps its
        // own copy, so the mask can be released.
        cached[code] = pixman_glyph_cache_insert(cache, &font, reinterpret_cast<void*>(uintptr_t(code)),
            -glyph->GetOffsetX(), -glyph->GetOffsetY(), mask);
        pixman_image_unref(mask);
    }
    pixman_glyph_cache_thaw(cache);
    std::vector<pixman_glyph_t> pixmanGlyphs;
    for (const SPlacedGlyph& g : placed)
        if (cached[g.code])
            pixmanGlyphs.push_back({ g.x, g.y, cached[g.code] });

    auto ours = [&] {
        for (const SPlacedGlyph& g : placed)
            target.BlitAt(font.GetGlyphFrame(g.code), g.x, g.y, font.GetBlitType());
    };
    // Given a mask format, pixman first adds all glyphs into one mask, then composites white
    // through it once.
    auto theirs = [&] {
        pixman_composite_glyphs(PIXMAN_OP_OVER, source, pixmanTarget, PIXMAN_a8, 0, 0, 0, 0, 0, 0, kTargetWidth,
            kTargetHeight, cache, int(pixmanGlyphs.size()), pixmanGlyphs.data());
    };
    // One untimed pass each, to warm the caches.
    ours();
    theirs();
    Clock::duration ourTime {}, theirTime {};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        ours();
        benchmark::ClobberMemory();
        // This reading ends our turn and starts pixman's. The library's own time covers both, so
        // the sides are summed separately.
        const Clock::time_point t1 = Clock::now();
        theirs();
        benchmark::ClobberMemory();
        const Clock::time_point t2 = Clock::now();
        ourTime += t1 - t0;
        theirTime += t2 - t1;
    }
    double ourNs = std::chrono::duration<double, std::nano>(ourTime).count();
    if (ourNs <= 0)
        ourNs = 1;
    state.counters["pixman_over_glyphs"] = std::chrono::duration<double, std::nano>(theirTime).count() / ourNs;
    // For example, 100 iterations in 50 ms make 1,000,000 glyphs, or 20 million per second.
    state.counters["our_glyphs_per_s"] = double(state.iterations()) * double(kGlyphCount) * 1e9 / ourNs;
    pixman_glyph_cache_destroy(cache);
    pixman_image_unref(source);
    pixman_image_unref(pixmanTarget);
}
BENCHMARK(BM_CachedGlyphsInto32BitFrame)->Unit(benchmark::kMillisecond);

} // namespace
