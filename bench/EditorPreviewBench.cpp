// The editors' costly previews and searches, each against a public baseline
// in the same run:
//   - the asset dependency browser's reverse search over the data folder the
//     build makes (every library reopened, so every object is read again),
//     and the same search with the objects already loaded, against reading
//     the same files and looking for the target's name in their text with
//     std::string::find;
//   - the font editor's glyph sheet of DejaVu Sans (the font at 20 points
//     beside the editor's at 10: 2 x 236 glyphs rendered anew) against
//     FreeType alone loading and rendering the same 512 codes;
//   - a skin-theme preview's rebuild and draw (a frame window with four
//     controls in the classic look) against pixman replaying the fills and
//     blits the draw made.
// Counters "vs_..." are our time over the baseline's.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FontBenchData.h"
#include "InterleavedTimer.h"
#include "PixmanReplay.h"
#include "editors/browsers/AssetDependencyFinder.h"
#include "editors/browsers/SkinThemeBrowserItem.h"
#include "editors/objecteditor/FontGlyphSheet.h"
#include "foundation/files/FileNames.h"
#include "foundation/lists/FileListList.h"
#include "game/audio/AudioList.h"
#include "game/core/GeneralObjectList.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/SkinThemeList.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "sound/SoundList.h"
#include "ui/ClassicLookImages.h"
#include "ui/FixedFontServices.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/FontList.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// --- the dependency search ------------------------------------------------------------------------

// The data folder beside the program's folder (build/<kind>/bin/Data),
// copied once into a temporary folder: loading writes caches.
std::string CopiedDataFolder()
{
    static std::string s_Copy;
    if (!s_Copy.empty())
        return s_Copy;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path data = program.parent_path().parent_path() / "bin" / "Data";
    if (error || !std::filesystem::is_directory(data))
        return {};
    std::string folder = (std::filesystem::temp_directory_path() / "drova-editor-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return {};
    std::filesystem::copy(data, folder + "/Data", std::filesystem::copy_options::recursive, error);
    if (error)
        return {};
    s_Copy = folder + "/Data";
    return s_Copy;
}

void Reopen(CObjectArrayBase& library, const char* displayName, const char* folders)
{
    library.RemoveAll();
    const bool registered = CFileListList::GetGlobal().FindItemByList(&library) != nullptr;
    library.Initialise(registered ? nullptr : displayName, folders, 0);
}

// As the engine's start-up and the game's set-up open them.
void OpenLibraries(const std::string& data)
{
    SetDataFolder(data.c_str());
    Reopen(GetFrameList(), "Frames", "Resources");
    Reopen(GetFrameOverlayOptionsList(), "Frame Overlay Options", "Resources");
    GetFontFileList().Enumerate();
    Reopen(GetFontList(), "Fonts", "Resources|Fonts");
    GetSoundList().Enumerate("Sound List", "Sounds", ".wav", ".ogg");
    Reopen(GetSequenceList(), "Sequences", "Resources");
    Reopen(CSkinThemeList::GetInstance(), "Skin Themes", "Resources/Interface/JWindowSkins");
    Reopen(GetGeneralObjectList(), "General Objects", "Resources");
    Reopen(GetAudioList(), "Audio", "Resources");
}

// The file of every item of every registered library, as the libraries
// name them from the data folder.
std::vector<std::string> ItemFiles(const std::string& data)
{
    std::vector<std::string> files;
    CFileListList& registry = CFileListList::GetGlobal();
    for (uint32_t i = 0; i < registry.GetCount(); ++i) {
        auto* library = dynamic_cast<CObjectArrayBase*>(registry.GetItem(i).m_pList);
        if (!library)
            continue;
        for (uint32_t j = 0; j < library->GetCount(); ++j) {
            CJString path;
            library->GetItemFilePath(j, path);
            const std::string file = data + "/" + path.GetCString();
            if (std::filesystem::is_regular_file(file))
                files.push_back(file);
        }
    }
    return files;
}

size_t ScanFiles(const std::vector<std::string>& files, const std::string& name)
{
    size_t hits = 0;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        hits += text.find(name) != std::string::npos ? 1 : 0;
    }
    return hits;
}

void BM_DependencyReverseSearch(benchmark::State& state)
{
    const std::string data = CopiedDataFolder();
    if (data.empty()) {
        state.SkipWithError("no data folder beside the program (build the data first)");
        return;
    }
    CClassInfoList::GetInstance().SortByName();
    BuildBlitTables();
    SetFrameBitDepth(32);
    OpenLibraries(data);
    CSequenceList& sequences = GetSequenceList();
    int32_t target = sequences.Find("Loading Spinner", -1);
    if (target < 0)
        target = sequences.FindByFileNameChars("Loading Spinner");
    if (target < 0) {
        state.SkipWithError("no \"Loading Spinner\"");
        return;
    }
    const std::vector<std::string> files = ItemFiles(data);
    CAssetDependencyFinder finder;
    // The first search builds every cache; the timed ones read them.
    finder.Find(&sequences, uint32_t(target));
    bench_timing::CInterleavedTimer<3> timer({ [&] {
                                                  OpenLibraries(data);
                                                  finder.Find(&GetSequenceList(), uint32_t(target));
                                              },
        [&] { finder.Find(&GetSequenceList(), uint32_t(target)); },
        [&] { benchmark::DoNotOptimize(ScanFiles(files, "Loading Spinner")); } });
    for (auto _ : state)
        timer.Round(state);
    state.counters["vs_find_in_files"] = timer.OursOver(2);
    state.counters["loaded_search_vs_find_in_files"] = timer.PerCall(1) / timer.PerCall(2);
    state.counters["ms_loaded_search"] = timer.PerCall(1) * 1000.0;
    state.counters["files"] = double(files.size());
    state.counters["rows"] = double(finder.GetPairCount());
}
BENCHMARK(BM_DependencyReverseSearch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// --- the glyph sheet ------------------------------------------------------------------------------

void RenderCodes(FT_Library library, float points)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontbench::kDejaVuSans, 0, &face) != 0)
        return;
    const FT_F26Dot6 size = FT_F26Dot6(points * 64.0f);
    FT_Set_Char_Size(face, size, size, 72, 72);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    for (uint32_t code = 0; code < 256; ++code) {
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_BITMAP) == 0
            && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
    FT_Done_Face(face);
}

void BM_FontGlyphSheet(benchmark::State& state)
{
    if (!fontbench::EnterFontDataFolder()) {
        state.SkipWithError("no font");
        return;
    }
    BuildBlitTables();
    SetFrameBitDepth(32);
    CFont font;
    font.ResetToDefaults();
    font.SetPointSize(20.0f);
    CFont pane;
    pane.ResetToDefaults();
    pane.SetPointSize(10.0f);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        state.SkipWithError("FreeType");
        return;
    }
    bench_timing::CInterleavedTimer<2> timer({ [&] {
                                                  // The editor's build: both fonts' glyphs made anew.
                                                  font.ReleaseGlyphs();
                                                  pane.ReleaseGlyphs();
                                                  benchmark::DoNotOptimize(BuildGlyphSheet(font, &pane));
                                              },
        [&] {
            RenderCodes(library, 20.0f);
            RenderCodes(library, 10.0f);
        } });
    for (auto _ : state)
        timer.Round(state);
    FT_Done_FreeType(library);
    state.counters["vs_freetype"] = timer.OursOver(1);
    state.counters["ms_per_sheet"] = timer.PerCall(0) * 1000.0;
}
BENCHMARK(BM_FontGlyphSheet)->UseManualTime()->Unit(benchmark::kMillisecond);

// --- the skin-theme preview -----------------------------------------------------------------------

void BM_SkinThemePreview(benchmark::State& state)
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
    ui_bench::ClassicLookImages images;
    images.Install();
    CFrame frame;
    frame.Create(400, 300, 32);
    CSkinThemeBrowserItem item(nullptr, 0);
    pixman_replay::RecordingProxyFrame recorder(&frame);
    item.Draw(&recorder, { 50, 50 });
    pixman_replay::Replay replay(recorder.m_Operations, frame);
    bench_timing::CInterleavedTimer<2> timer({ [&] {
                                                  item.BuildPreview();
                                                  item.Draw(&frame, { 50, 50 });
                                              },
        [&] { replay.Run(); } });
    for (auto _ : state)
        timer.Round(state);
    state.counters["vs_pixman_replay"] = timer.OursOver(1);
    state.counters["us_per_rebuild_and_draw"] = timer.PerCall(0) * 1e6;
    state.counters["operations"] = double(recorder.m_Operations.size());
    ResetToolkitState();
    SetToolkitFontServices(nullptr);
}
BENCHMARK(BM_SkinThemePreview)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
