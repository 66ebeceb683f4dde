// Sprites per second drawn rotated and scaled with bilinear filtering into
// an 800 x 600 frame: the engine's transformed blit against AGG's own
// pixfmt_bgra32 pipeline on the same work (same rasteriser, filter and
// sprite positions). The ratio benchmark times both in one loop.
#include <benchmark/benchmark.h>

#include <agg_conv_transform.h>
#include <agg_image_accessors.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>
#include <chrono>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"

namespace {

// One draw call covers this many sprites, so the rates multiply iterations by it.
constexpr int kSprites = 64;

// Target, sprite and placement that both renderers share. The placement functions depend on i
// alone, so sprite i lands alike on either side and in every iteration.
struct CScene {
    CFrame target;
    CFrame sprite;
    CScene()
    {
        target.Create(800, 600, 32);
        sprite.Create(64, 64, 32);
        uint8_t* p = sprite.GetPixels();
        // Walks the pixels as one block, so i % 64 is the column only while rows are 64 pixels
        // apart. The leftmost 8 columns get alpha 0, the rest 255.
        for (int i = 0; i < 64 * 64; ++i, p += 4) {
            p[0] = uint8_t(i * 7);
            p[1] = uint8_t(i >> 4);
            p[2] = uint8_t(i * 3);
            p[3] = uint8_t((i % 64) < 8 ? 0 : 255);
        }
    }
    // For i = 8 the four functions give x 126, y 538, angle 104.25 and scale 1.5. The added
    // quarter degree keeps every angle off the multiples of 90, so no sprite is axis-aligned.
    static float X(int i) { return float(50 + (i * 97) % 700); }
    static float Y(int i) { return float(50 + (i * 61) % 500); }
    static float Angle(int i) { return float(i * 13 % 360) + 0.25f; }
    static float Scale(int i) { return 0.75f + float(i % 5) * 0.25f; }
};

void DrawOurs(CScene& scene)
{
    for (int i = 0; i < kSprites; ++i) {
        CBlitXParams params(&scene.sprite, CScene::X(i), CScene::Y(i), CScene::Angle(i), CScene::Scale(i),
            CScene::Scale(i), CColor(255, 255, 255, 255), 0, 32, 32, true);
        params.Render(&scene.target);
    }
}

void DrawAgg(CScene& scene)
{
    // AGG wants the stride in bytes, while the row pitch counts pixels of 4 bytes.
    agg::rendering_buffer targetBuffer(
        scene.target.GetPixels(), 800, 600, int(scene.target.GetRowPitch() * 4));
    agg::rendering_buffer spriteBuffer(scene.sprite.GetPixels(), 64, 64, int(scene.sprite.GetRowPitch() * 4));
    agg::pixfmt_bgra32 pixfmt(targetBuffer);
    agg::pixfmt_bgra32 spritePixfmt(spriteBuffer);
    agg::renderer_base<agg::pixfmt_bgra32> base(pixfmt);
    // Static, so storage grown in one call is reused by the next. They also keep their contents,
    // which is why path and rasterizer are emptied for each sprite.
    static agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl> rasterizer;
    static agg::scanline_u8 scanline;
    static agg::span_allocator<agg::rgba8> allocator;
    static agg::path_storage path;
    using Accessor = agg::image_accessor_clip<agg::pixfmt_bgra32>;
    // Samples outside the sprite read as transparent black, so filtering at the border fades out.
    Accessor accessor(spritePixfmt, agg::rgba8(0, 0, 0, 0));
    for (int i = 0; i < kSprites; ++i) {
        agg::trans_affine m;
        // The order matters: the sprite's centre (32, 32) goes to the origin first, so scaling and
        // rotation act about it, and only then does it move to its place.
        m *= agg::trans_affine_translation(-32, -32);
        m *= agg::trans_affine_scaling(CScene::Scale(i));
        m *= agg::trans_affine_rotation(CScene::Angle(i) * 0.01745329238474369);
        m *= agg::trans_affine_translation(CScene::X(i), CScene::Y(i));
        path.remove_all();
        path.move_to(0, 0);
        path.line_to(64, 0);
        path.line_to(64, 64);
        path.line_to(0, 64);
        path.close_polygon();
        rasterizer.reset();
        rasterizer.clip_box(-1, -1, 801, 601);
        agg::conv_transform<agg::path_storage, agg::trans_affine> transformed(path, m);
        rasterizer.add_path(transformed);
        // Spans are filled by walking target pixels and looking up the sprite pixel for each,
        // which needs the opposite mapping.
        agg::trans_affine inverse(m);
        inverse.invert();
        agg::span_interpolator_linear<agg::trans_affine, 8> interpolator(inverse);
        agg::span_image_filter_rgba_bilinear<Accessor, agg::span_interpolator_linear<agg::trans_affine, 8>>
            generator(accessor, interpolator);
        agg::render_scanlines_aa(rasterizer, scanline, base, allocator, generator);
    }
}

void BM_TransformedBlit(benchmark::State& state)
{
    // Built before the loop, so creating the frames is not timed.
    CScene scene;
    for (auto _ : state)
        DrawOurs(scene);
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}
BENCHMARK(BM_TransformedBlit);

void BM_AggBgra32Baseline(benchmark::State& state)
{
    CScene scene;
    for (auto _ : state)
        DrawAgg(scene);
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}
BENCHMARK(BM_AggBgra32Baseline);

// ours time / AGG time on the same frames, measured side by side.
void BM_TransformedBlitVsAgg(benchmark::State& state)
{
    CScene scene;
    double ours = 0.0, agg = 0.0;
    // Taking turns within an iteration exposes both sides to the same changes in machine load. The
    // benchmark's own time covers both together; only the counters separate them.
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        DrawOurs(scene);
        auto t1 = std::chrono::steady_clock::now();
        DrawAgg(scene);
        auto t2 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        agg += std::chrono::duration<double>(t2 - t1).count();
    }
    // 2 ms against 4 ms gives 0.5: below 1 means the engine is faster.
    state.counters["ours_over_agg"] = agg > 0.0 ? ours / agg : 0.0;
    state.counters["ours_sprites_per_s"] = ours > 0.0 ? double(state.iterations()) * kSprites / ours : 0.0;
}
BENCHMARK(BM_TransformedBlitVsAgg);

} // namespace
