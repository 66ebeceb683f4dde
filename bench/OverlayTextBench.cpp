// A text overlay of 200 words shrunk to fit its box: each draw lays the
// text out six times to find the scale (the font's one-entry layout cache
// cannot help: every round wraps at another width), then lays it out and
// draws it once more. Compared with FreeType alone loading the advance of
// every character of the text six times, the least any six layouts of it
// could cost without our glyph table. Reports
//   freetype_over_fit: FreeType's six passes over our six-layout search
//     alone (above 1: the search costs less than loading the advances);
//   freetype_over_draw: the same over the whole draw of the overlay;
//   draws_per_s: whole draws per second, timed alone.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <chrono>
#include <cstdint>
#include <string>

#include "FontBenchData.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/text/OverlayJustification.h"
#include "overlays/text/TextFitScale.h"
#include "overlays/text/TextOverlay.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLayoutsPerFit = 6;

std::string TwoHundredWords()
{
    static const char* const kWords[]
        = { "harbour", "the", "storm", "came", "seven", "ships", "left", "at", "dawn", "and", "only",
              "smallest", "of", "them", "back", "before", "lantern", "quietly", "over", "a" };
    std::string text;
    for (int i = 0; i < 200; ++i) {
        if (i)
            text += ' ';
        text += kWords[(i * 7 + i / 3) % 20];
    }
    return text;
}

// FreeType alone: the advance of every character, once per layout.
void LoadAdvancesWithFreeType(FT_Face face, const std::string& text)
{
    for (int layout = 0; layout < kLayoutsPerFit; ++layout) {
        for (unsigned char c : text) {
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
                benchmark::DoNotOptimize(face->glyph->advance.x);
        }
    }
}

void BM_FittedTextOverlay(benchmark::State& state)
{
    if (!fontbench::EnterFontDataFolder()) {
        state.SkipWithError("no font");
        return;
    }
    BuildBlitTables();
    SetFrameBitDepth(32);
    GetFontList().RemoveAll();
    auto* font = new CFont;
    font->ResetToDefaults();
    font->SetPointSize(16.0f);
    GetFontList().AddEntry(font, "Fonts/Body");

    CFrameOverlayOptions options;
    options.ResetToDefaults();
    options.m_TextFont = 0;
    CFrameOverlayTextOverlay overlay;
    overlay.ResetToDefaults();
    overlay.m_BoxTopLeft = { 20, 20 };
    overlay.m_BoxWidth = 300;
    overlay.m_BoxHeight = 120;
    overlay.m_bFitToBox = true;
    overlay.m_Justification = kJustifyCenter;
    const std::string words = TwoHundredWords();
    overlay.SetText(CJString(words.c_str()));

    CStandAloneFrame target;
    target.Create(640, 480, 32);
    CFrameOverlayDrawContext context;
    context.m_pTarget = &target;
    context.m_pOptions = &options;
    // Glyphs rendered once before timing: the draws measure layout and
    // blitting, not first use.
    overlay.Draw(context);

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontbench::kDejaVuSans, 0, &face) != 0) {
        state.SkipWithError("FreeType");
        return;
    }
    FT_Set_Char_Size(face, 16 * 64, 16 * 64, 72, 72);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    const CJString& text = overlay.GetTranslatedText();
    Clock::duration fitTime {}, drawTime {}, theirTime {};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(ComputeTextFitScale(overlay.m_BoxWidth, overlay.m_BoxHeight,
            [&](uint32_t width) { return font->GetLayoutHeight(text, overlay.GetLayoutArgs(width)); }));
        const Clock::time_point t1 = Clock::now();
        target.FillWithColor(CColor(0, 0, 0, 255));
        const Clock::time_point t2 = Clock::now();
        overlay.Draw(context);
        const Clock::time_point t3 = Clock::now();
        LoadAdvancesWithFreeType(face, words);
        const Clock::time_point t4 = Clock::now();
        fitTime += t1 - t0;
        drawTime += t3 - t2;
        theirTime += t4 - t3;
    }
    auto ns = [](Clock::duration d) {
        const double value = std::chrono::duration<double, std::nano>(d).count();
        return value > 0 ? value : 1.0;
    };
    state.counters["freetype_over_fit"] = ns(theirTime) / ns(fitTime);
    state.counters["freetype_over_draw"] = ns(theirTime) / ns(drawTime);
    state.counters["draws_per_s"] = double(state.iterations()) * 1e9 / ns(drawTime);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    GetFontList().RemoveAll();
}
BENCHMARK(BM_FittedTextOverlay)->Unit(benchmark::kMillisecond);

} // namespace
