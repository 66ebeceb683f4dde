// Loading pictures through the image browser against libpng in the same run:
// 500 PNG frames (64 x 64, RGBA) of a temporary data folder, shown in the
// browser as "Not Loaded" placeholders and loaded one after another as
// LoadNextPendingItem drains the pending cells (each load the frame
// library's: the frame file read or built, the browser's cell replaced).
// The baseline reads and decodes the same 500 files with libpng. Two runs:
//   - cold: no frame caches yet, so each load decodes the PNG, runs the
//     frame filters and writes the cache and the property file, as the
//     first start after new art does;
//   - warm: the caches are there, as at every later start.
// Counters: ms for the 500, and the ratio to the libpng decode.
#include <benchmark/benchmark.h>

#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editors/browsers/ImageBrowser.h"
#include "editors/browsers/ImageBrowserCell.h"
#include "foundation/files/FileNames.h"
#include "foundation/lists/VirtualArray.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "platform/DiskNames.h"
#include "ui/fonts/FontList.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

#include "../tests/platform/TempFolder.h"
#include "ui/FixedFontServices.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 500;
constexpr int kSide = 64;

void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// A 64 x 64 RGBA picture: a gradient with a shape of its own per index.
std::string EncodePng(int index)
{
    std::vector<png_byte> pixels(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            png_byte* p = &pixels[(size_t(y) * kSide + size_t(x)) * 4];
            const int dx = x - 32;
            const int dy = y - 32;
            const bool inside = dx * dx + dy * dy < (10 + index % 20) * (10 + index % 20);
            p[0] = png_byte(x * 4);
            p[1] = png_byte(y * 4);
            p[2] = png_byte(index * 7);
            p[3] = inside ? 255 : png_byte((x + y) % 64);
        }
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, &AppendToString, nullptr);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kSide; ++y)
        png_write_row(png, &pixels[size_t(y) * kSide * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The data folder with the pictures, the library over it and a browser.
class LoadScene {
public:
    LoadScene()
        : m_Previous(fs::current_path())
        , m_Library(CStandAloneFrame::SGetClassInfo())
    {
        fs::current_path(m_Work.Path());
        platform::ClearDiskNameCache();
        fs::create_directories("Data/Resources/Bench");
        for (int i = 0; i < kFrames; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Data/Resources/Bench/Frame%03d.png", i);
            TempFolder::Write(name, EncodePng(i));
            m_Files.push_back(m_Work.Path() + "/" + name);
        }
        SetDataFolder("Data");
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        ResetToolkitState();
        SetToolkitFontServices(&ui_bench::kFixedFontServices);
        SetDefaultFont(ui_bench::GetFixedFont());
        GetFontList().RemoveAll();
        m_Library.Initialise(nullptr, "Resources", 0);
        m_pBrowser = new CImageBrowser(nullptr);
        m_pBrowser->SetRect({ 0, 0, 800, 600 });
        m_pBrowser->SetAutoLoad(false);
    }
    ~LoadScene()
    {
        delete m_pBrowser;
        m_Library.RemoveAll();
        ResetToolkitState();
        SetToolkitFontServices(nullptr);
        SetFrameBitDepth(m_SavedDepth);
        SetDataFolder(".");
        fs::current_path(m_Previous);
        platform::ClearDiskNameCache();
    }

    // Every frame unloaded and shown as a placeholder again; cold also
    // removes what the loads write (caches and property files).
    void Reset(bool cold)
    {
        m_pBrowser->SetSource(nullptr);
        UnloadLoadedItems(&m_Library);
        if (cold) {
            std::error_code ignored;
            fs::remove_all(m_Work.Path() + "/Data/Cache", ignored);
            for (const auto& entry : fs::directory_iterator(m_Work.Path() + "/Data/Resources/Bench"))
                if (entry.path().extension() == ".txt")
                    fs::remove(entry.path(), ignored);
            platform::ClearDiskNameCache();
        }
        m_pBrowser->SetSource(&m_Library);
        CVirtualTree* tree = m_Library.GetTree();
        m_pBrowser->AddLeafItems(&MakeFrameBrowserItem, tree, tree->GetRoot(), true);
    }
    // What is measured: the pending cells drained one load at a time.
    void LoadAll()
    {
        while (m_pBrowser->HasPendingItems())
            m_pBrowser->LoadNextPendingItem();
    }
    uint32_t CountPending() const
    {
        uint32_t pending = 0;
        for (uint32_t i = 0; i < m_pBrowser->GetCellCount(); ++i)
            pending += m_pBrowser->GetCell(i).m_bPending ? 1 : 0;
        return pending;
    }

    // Reads and decodes every file with libpng into RGBA; seconds.
    double TimeLibpng() const
    {
        std::vector<png_byte> rgba(size_t(kSide) * kSide * 4);
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& file : m_Files) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            png_image image {};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
                continue;
            image.format = PNG_FORMAT_RGBA;
            rgba.resize(PNG_IMAGE_SIZE(image));
            png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
            benchmark::DoNotOptimize(rgba.data());
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    CFrameList& Library() { return m_Library; }
    CImageBrowser& Browser() { return *m_pBrowser; }

private:
    fs::path m_Previous;
    TempFolder m_Work;
    std::vector<std::string> m_Files;
    uint32_t m_SavedDepth = 32;
    CFrameList m_Library;
    CImageBrowser* m_pBrowser = nullptr;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void MeasureLoads(benchmark::State& state, bool cold)
{
    LoadScene scene;
    // A first pass builds the caches the warm runs read.
    scene.Reset(true);
    scene.LoadAll();
    std::vector<double> libpng;
    for (int i = 0; i < 5; ++i)
        libpng.push_back(scene.TimeLibpng());
    const double baseline = Median(libpng);

    std::vector<double> ours;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Reset(cold);
        if (scene.CountPending() != uint32_t(kFrames)) {
            state.SkipWithError("the frames were not all pending");
            return;
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        scene.LoadAll();
        ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    if (ours.empty())
        return;
    const double median = Median(ours);
    state.counters["ms_for_500"] = median * 1000.0;
    state.counters["libpng_ms_for_500"] = baseline * 1000.0;
    state.counters["vs_libpng"] = median / baseline;
}

void BM_ImageBrowserLoad500PngFramesCold(benchmark::State& state)
{
    MeasureLoads(state, true);
}
BENCHMARK(BM_ImageBrowserLoad500PngFramesCold)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImageBrowserLoad500PngFramesWarm(benchmark::State& state)
{
    MeasureLoads(state, false);
}
BENCHMARK(BM_ImageBrowserLoad500PngFramesWarm)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
