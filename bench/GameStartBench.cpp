// The game's warm start against libpng in the same run: the launcher
// started as the player starts it with "/exit" (headless, SDL's dummy
// drivers) over a temporary program folder holding the launcher, the
// library and a copy of the data the build makes, after a first start has
// built the caches; it loads every library behind both splashes and the
// loading screen, and quits. The baseline reads and decodes every PNG of
// the same data folder once with libpng (to 32-bit RGBA, the form the
// frames take).
// The start's wall time includes the splashes' display times (the company
// logo and the title stand 3 s each), so the ratio is taken over processor
// time (user and system, the child's own); both are reported:
//   start_cpu_s, start_wall_s   a warm start;
//   png_s, png_files            the decode of every PNG;
//   start_cpu_over_png          the goal's ratio;
//   cold_start_wall_s           the first start, which builds the caches.
#include <benchmark/benchmark.h>

#include <png.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "InterleavedTimer.h"
#include "platform/Process.h"

#include "../tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kBuiltData = DROVA_BUILT_DATA_DIR;

double ChildrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class ProgramFolder {
public:
    ProgramFolder()
    {
        const fs::path bin = kBuiltData.parent_path();
        m_Program = fs::path(m_Work.Path()) / "program";
        fs::create_directories(m_Program);
        fs::copy_file(bin / "drova", m_Program / "drova");
        fs::copy_file(bin / "libdrova.so", m_Program / "libdrova.so");
        fs::copy(kBuiltData, m_Program / "Data", fs::copy_options::recursive);
        std::ofstream(m_Program / "Drova.CFG") << "[Options]\nFull Screen=0\n";
        const fs::path runtime = fs::path(m_Work.Path()) / "runtime";
        const fs::path config = fs::path(m_Work.Path()) / "config";
        fs::create_directories(runtime);
        fs::create_directories(config);
        fs::permissions(runtime, fs::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("CI", "1", 1);
    }

    // "drova /exit"; its status, and the wall and processor seconds it took.
    bool RunExit(double& wall, double& cpu) const
    {
        platform::LaunchOptions options;
        options.m_WorkingFolder = m_Work.Path();
        const double cpuBefore = ChildrenCpuSeconds();
        const Clock::time_point start = Clock::now();
        const platform::ProcessId process = platform::LaunchProcess((m_Program / "drova").string(), { "/exit" }, options);
        const std::optional<int> status = platform::WaitForProcess(process);
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        cpu = ChildrenCpuSeconds() - cpuBefore;
        return status == 0;
    }

    fs::path Data() const { return m_Program / "Data"; }

private:
    TempFolder m_Work;
    fs::path m_Program;
};

// Every PNG below the folder, by name.
std::vector<fs::path> PngFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension)
            c = char(c | 0x20);
        if (entry.is_regular_file() && extension == ".png")
            files.push_back(entry.path());
    }
    return files;
}

// Reads and decodes the files; false when one does not decode.
bool DecodeAll(const std::vector<fs::path>& files, std::vector<png_byte>& pixels)
{
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
            return false;
        image.format = PNG_FORMAT_BGRA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
            return false;
        benchmark::DoNotOptimize(pixels.data());
    }
    return true;
}

void BM_GameWarmStart(benchmark::State& state)
{
    if (!fs::is_directory(kBuiltData)) {
        state.SkipWithError("the build makes the data folder: build the drova_data target");
        return;
    }
    ProgramFolder folder;
    double coldWall = 0.0, cpu = 0.0;
    if (!folder.RunExit(coldWall, cpu)) {
        state.SkipWithError("drova /exit did not end with 0");
        return;
    }
    const std::vector<fs::path> files = PngFiles(folder.Data());
    std::vector<png_byte> pixels;
    bool decoded = true;
    double startWall = 0.0, startCpu = 0.0;
    double pngSeconds = 0.0;
    uint32_t starts = 0, decodes = 0;
    bool started = true;
    bench_timing::CInterleavedTimer<2> timer({ [&] {
                                                  double wall = 0.0, seconds = 0.0;
                                                  started = folder.RunExit(wall, seconds) && started;
                                                  startWall += wall;
                                                  startCpu += seconds;
                                                  ++starts;
                                              },
        [&] {
            const Clock::time_point start = Clock::now();
            decoded = DecodeAll(files, pixels) && decoded;
            pngSeconds += std::chrono::duration<double>(Clock::now() - start).count();
            ++decodes;
        } });
    for (auto _ : state)
        timer.Round(state);
    if (!started || !decoded) {
        state.SkipWithError(!started ? "a warm start did not end with 0" : "a PNG of the data does not decode");
        return;
    }
    state.counters["start_cpu_s"] = startCpu / starts;
    state.counters["start_wall_s"] = startWall / starts;
    state.counters["png_s"] = pngSeconds / decodes;
    state.counters["png_files"] = double(files.size());
    state.counters["start_cpu_over_png"] = (startCpu / starts) / (pngSeconds / decodes);
    state.counters["cold_start_wall_s"] = coldWall;
}
BENCHMARK(BM_GameWarmStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
