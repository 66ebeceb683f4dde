// First use of glyphs: a 12-point font renders printable ASCII and Latin-1
// (190 codes) from nothing, face opening included (what a released font
// does again), against FreeType opening the same face and loading and
// rendering the same codes on its own (the outline glyph converted to an
// 8-bit bitmap, as the font asks of it). Reports
//   freetype_over_render: FreeType's time over ours (below 1: ours is
//     slower; the difference is the frame conversion and bookkeeping),
//   our_glyphs_per_s: our first-use renders per second, timed alone.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

#include <chrono>
#include <cstdint>
#include <vector>

#include "FontBenchData.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/FrameBitDepth.h"
#include "ui/fonts/Font.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<uint32_t> Codes()
{
    std::vector<uint32_t> codes;
    for (uint32_t code = 33; code < 127; ++code)
        codes.push_back(code);
    for (uint32_t code = 160; code < 256; ++code)
        codes.push_back(code);
    return codes;
}

// FreeType alone, the way the font calls it.
void RenderWithFreeType(FT_Library library, const std::vector<uint32_t>& codes)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontbench::kDejaVuSans, 0, &face) != 0)
        return;
    FT_Set_Char_Size(face, 12 * 64, 12 * 64, 72, 72);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    for (uint32_t code : codes) {
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_BITMAP) != 0)
            continue;
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(face->glyph, &glyph) != 0)
            continue;
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0)
            benchmark::DoNotOptimize(reinterpret_cast<FT_BitmapGlyph>(glyph)->bitmap.buffer);
        FT_Done_Glyph(glyph);
    }
    FT_Done_Face(face);
}

void BM_FirstUseGlyphRendering(benchmark::State& state)
{
    if (!fontbench::EnterFontDataFolder()) {
        state.SkipWithError("no font");
        return;
    }
    BuildBlitTables();
    SetFrameBitDepth(32);
    const std::vector<uint32_t> codes = Codes();
    CFont font;
    font.ResetToDefaults();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("FreeType");
        return;
    }

    Clock::duration ourTime {}, theirTime {};
    for (auto _ : state) {
        // Releasing frees the frames and closes the face: not what is timed.
        font.ReleaseGlyphs();
        const Clock::time_point t0 = Clock::now();
        for (uint32_t code : codes)
            benchmark::DoNotOptimize(font.GetGlyphFrame(code));
        const Clock::time_point t1 = Clock::now();
        RenderWithFreeType(library, codes);
        const Clock::time_point t2 = Clock::now();
        ourTime += t1 - t0;
        theirTime += t2 - t1;
    }
    double ourNs = std::chrono::duration<double, std::nano>(ourTime).count();
    if (ourNs <= 0)
        ourNs = 1;
    state.counters["freetype_over_render"] = std::chrono::duration<double, std::nano>(theirTime).count() / ourNs;
    state.counters["our_glyphs_per_s"] = double(state.iterations()) * double(codes.size()) * 1e9 / ourNs;
    FT_Done_FreeType(library);
}
BENCHMARK(BM_FirstUseGlyphRendering)->Unit(benchmark::kMillisecond);

} // namespace
