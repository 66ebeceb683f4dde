// Opening data files through the archive manager and listing folders through
// the file enumeration, each against the plain system call it stands in for.
//   BM_OpenThroughMounts: 10,000 names, a quarter in each of three mounted
//     archives and a quarter on disk, opened (and one byte read) with CFile,
//     against fopen of 10,000 disk files. open_over_fopen is how many times
//     slower the engine's open is.
//   BM_EnumerateFiles: 5,000 files in 10 folders listed into a CFileNameArray,
//     against a recursive readdir walk (enumerate_over_readdir), and against
//     the same walk with a stat of each file (enumerate_over_readdir_stat),
//     since every name is reported with its size and write time.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/File.h"
#include "foundation/files/FileNameArray.h"
#include "foundation/files/FileNames.h"

namespace {

using Clock = std::chrono::steady_clock;

// Split by i % 4, this puts 2,500 names in each archive, well inside the 16-bit entry count that
// BuildZip writes. The F%05d pattern keeps the names equal in length up to 99,999.
constexpr int kOpenNames = 10000;
constexpr int kEnumeratedFiles = 5000;
constexpr int kEnumeratedFolders = 10;

// Appends the low 16 bits, low byte first, as zip fields require whatever the host's byte order;
// higher bits are dropped.
void Put16(std::string& out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// Low half first, so 0x04034B50 lands in the file as the bytes 50 4B 03 04, the "PK" mark of a
// local header.
void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A stored-entry archive of the names, each holding its own name.
std::string BuildZip(const std::vector<std::string>& names)
{
    // Both parts grow together in one pass, because the central directory has to follow the last
    // entry's data and yet records where each entry began.
    std::string local, central;
    for (const std::string& name : names) {
        const uint32_t crc
            = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(name.data()), uInt(name.size())));
        // Must be read before this entry's header is appended. Local entries open the archive, so
        // the length so far is the file position: a 15-character name takes 30 header bytes, 15 of
        // name and 15 of data, which puts the second entry at 60.
        const uint32_t offset = uint32_t(local.size());
        // The two headers share the fields from the version needed to the extra length, so one
        // body writes both. The central one adds a leading version and a tail that ends in the
        // offset.
        for (std::string* out : { &local, &central }) {
            Put32(*out, out == &local ? 0x04034B50 : 0x02014B50);
            if (out == &central)
                Put16(*out, 20);
            Put16(*out, 10);
            Put16(*out, 0);
            Put16(*out, 0);
            Put16(*out, 0);
            // DOS date: years since 1980 from bit 9, month from bit 5, day in the low bits, so
            // this is 1 January 2021. A fixed date keeps the archive bytes the same from run to
            // run.
            Put16(*out, (41 << 9) | (1 << 5) | 1);
            Put32(*out, crc);
            // Packed and unpacked sizes are equal because method 0 stores the bytes as they are.
            Put32(*out, uint32_t(name.size()));
            Put32(*out, uint32_t(name.size()));
            Put16(*out, uint32_t(name.size()));
            Put16(*out, 0);
            if (out == &central) {
                Put16(*out, 0);
                Put16(*out, 0);
                Put16(*out, 0);
                Put32(*out, 0);
                Put32(*out, offset);
            }
            *out += name;
        }
        // The data follows the local header only; in the central directory it would be read as the
        // start of the next record.
        local += name;
    }
    std::string out = local + central;
    // The end record: two disk numbers, the entry count for this disk and in total, then the
    // directory's size and its start, which is the length of the local part.
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, uint32_t(names.size()));
    Put16(out, uint32_t(names.size()));
    Put32(out, uint32_t(central.size()));
    Put32(out, uint32_t(local.size()));
    Put16(out, 0);
    return out;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are handed to the
    // system before the next step opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The data tree, made once in a temporary folder that becomes current.
struct Fixture {
    // Member initialisers run before the constructor's body, so this holds the folder that was
    // current before the switch to root.
    std::filesystem::path previous = std::filesystem::current_path();
    std::string root;
    std::vector<std::string> names; // data names, opened through CFile
    std::vector<std::string> rawPaths; // disk files for the fopen side

    // Archives are unmounted before their files go, and the old folder becomes current again
    // before the tree is removed. The error_code overloads keep a failed clean-up from throwing
    // out of the destructor.
    ~Fixture()
    {
        UnmountAllArchives();
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        if (!root.empty())
            std::filesystem::remove_all(root, ignored);
    }

    Fixture()
    {
        root = (std::filesystem::temp_directory_path() / "drova-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so root then holds the real name. On
        // failure it is emptied, which tells the destructor there is nothing to remove.
        if (!mkdtemp(root.data())) {
            root.clear();
            return;
        }
        // The relative paths from here on, in the fixture and in both benchmarks, depend on this
        // folder staying current.
        std::filesystem::current_path(root);
        std::vector<std::string> packs[3];
        for (int i = 0; i < kOpenNames; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Open/F%05d.dat", i);
            names.emplace_back(name);
            // Skipping five characters drops "Open/", so Open/F00007.dat becomes Raw/F00007.dat at
            // the same index as in names.
            rawPaths.push_back(std::string("Raw/") + (name + 5));
            WriteFile(rawPaths.back(), name);
            // Name 7 goes to disk as Data/Open/F00007.dat, while name 6 goes to packs[2].
            if (i % 4 == 3)
                WriteFile(std::string("Data/") + name, name);
            else
                packs[i % 4].push_back(name);
        }
        WriteFile("pack0.zip", BuildZip(packs[0]));
        WriteFile("pack1.zip", BuildZip(packs[1]));
        // The third is mounted at 'Open/', so its stored names lose that folder.
        for (std::string& name : packs[2])
            name.erase(0, 5);
        WriteFile("pack2.zip", BuildZip(packs[2]));
        for (int i = 0; i < kEnumeratedFiles; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "Data/List/Folder%d/Item%05d.dat", i % kEnumeratedFolders, i);
            WriteFile(name, "x");
        }
        SetDataFolder("Data");
        CArchiveManager& manager = CArchiveManager::Get();
        manager.Mount("pack0.zip", 1, 0, "/", false, kFileBaseFolder);
        manager.Mount("pack1.zip", 1, 0, "/", false, kFileBaseFolder);
        manager.Mount("pack2.zip", 1, 0, "Open/", false, kFileBaseFolder);
        SetArchivesMounted(true);
    }
};

Fixture& GetFixture()
{
    // Built on the first call and shared, since the library may call a benchmark function several
    // times to settle its iteration count. Both callers fetch it before their timed loop.
    static Fixture fixture;
    return fixture;
}

void BM_OpenThroughMounts(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    Clock::duration engineTime {}, fopenTime {};
    int64_t failures = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (const std::string& name : fixture.names) {
            CFile file;
            char byte = 0;
            // The CFile lives for one name, so its destruction is timed too, as fclose is below.
            if (!file.Open(name.c_str(), kFileRead) || file.Read(&byte, 1) != 1)
                ++failures;
            benchmark::DoNotOptimize(byte);
        }
        const Clock::time_point middle = Clock::now();
        for (const std::string& path : fixture.rawPaths) {
            FILE* file = std::fopen(path.c_str(), "rb");
            char byte = 0;
            if (!file || std::fread(&byte, 1, 1, file) != 1)
                ++failures;
            if (file)
                std::fclose(file);
            benchmark::DoNotOptimize(byte);
        }
        const Clock::time_point end = Clock::now();
        engineTime += middle - start;
        fopenTime += end - middle;
    }
    const double opens = double(state.iterations()) * kOpenNames;
    const double engineNs = std::chrono::duration<double, std::nano>(engineTime).count();
    const double fopenNs = std::chrono::duration<double, std::nano>(fopenTime).count();
    state.counters["opens_per_s"] = engineNs > 0 ? opens / (engineNs * 1e-9) : 0;
    state.counters["fopens_per_s"] = fopenNs > 0 ? opens / (fopenNs * 1e-9) : 0;
    state.counters["open_over_fopen"] = fopenNs > 0 ? engineNs / fopenNs : 0;
    state.counters["failures"] = double(failures);
}

// withStat: each file is also stat'ed, for the size and time the
// enumeration reports with every name.
int64_t ReaddirWalk(const std::string& folder, bool withStat)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    int64_t count = 0;
    while (const dirent* entry = readdir(dir)) {
        // Skipping "." and ".." is what ends the recursion; other dot names are left out as well.
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type == DT_DIR) {
            count += ReaddirWalk(folder + "/" + entry->d_name, withStat);
        } else {
            struct stat info {};
            // The plain walk short-circuits before the system call. The stat is relative to the
            // open folder, so no path string is built for a file.
            if (!withStat || fstatat(dirfd(dir), entry->d_name, &info, 0) == 0)
                ++count;
        }
    }
    closedir(dir);
    return count;
}

void BM_EnumerateFiles(benchmark::State& state)
{
    GetFixture();
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension("List/", "dat");
    options.SetRecursionMode(CEnumerateFilesOptions::kRecurseAll);
    Clock::duration engineTime {}, readdirTime {}, statTime {};
    int64_t listed = 0, walked = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // A fresh array makes each pass fill from empty; it is destroyed after the last clock
        // reading, outside all three spans.
        CFileNameArray array;
        listed = array.Fill(options, 0);
        const Clock::time_point middle = Clock::now();
        walked = ReaddirWalk("Data/List", false);
        const Clock::time_point end = Clock::now();
        benchmark::DoNotOptimize(ReaddirWalk("Data/List", true));
        const Clock::time_point last = Clock::now();
        engineTime += middle - start;
        readdirTime += end - middle;
        statTime += last - end;
    }
    const double engineNs = std::chrono::duration<double, std::nano>(engineTime).count();
    const double readdirNs = std::chrono::duration<double, std::nano>(readdirTime).count();
    state.counters["enumerate_ms"] = engineNs * 1e-6 / double(state.iterations());
    state.counters["readdir_ms"] = readdirNs * 1e-6 / double(state.iterations());
    const double statNs = std::chrono::duration<double, std::nano>(statTime).count();
    state.counters["enumerate_over_readdir"] = readdirNs > 0 ? engineNs / readdirNs : 0;
    state.counters["enumerate_over_readdir_stat"] = statNs > 0 ? engineNs / statNs : 0;
    // Both counts come from the last pass and should read 5,000; a difference would mean that the
    // two sides listed different files.
    state.counters["files"] = double(listed);
    state.counters["walked"] = double(walked);
}

} // namespace

BENCHMARK(BM_OpenThroughMounts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnumerateFiles)->Unit(benchmark::kMillisecond);
