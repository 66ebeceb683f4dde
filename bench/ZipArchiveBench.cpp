// Archive entries against plain files, and the archive checksum against
// zlib's, each timed for both in the same iterations.
//
// BM_ReadEntries reads 16 entries of the given size through a mounted
// archive (open the entry, read it whole, close) and the same bytes from 16
// plain files with fopen/fread/fclose; fread_over_archive is how many times
// faster the archive is (below 1: slower). With opened_per_read the archive
// is opened (its directory read) and closed again around every entry, as
// for a one-off read; otherwise it stays open, as mounted archives do. BM_Crc32 checksums a buffer of
// the given size with UpdateCrc32 and with zlib's crc32; zlib_over_crc is
// how many times faster ours is.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include "foundation/files/Crc32.h"
#include "foundation/files/ZipArchive.h"
#include "foundation/files/ZipFileBuf.h"
#include "foundation/files/ZipFormat.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEntries = 16;

template <class Engine, class Baseline>
void TimeBoth(benchmark::State& state, const char* counter, Engine engine, Baseline baseline)
{
    engine();
    baseline();  // warm the page cache and the pool
    Clock::duration engineTime {};
    Clock::duration baselineTime {};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        engine();
        Clock::time_point middle = Clock::now();
        baseline();
        baselineTime += Clock::now() - middle;
        engineTime += middle - start;
    }
    state.counters[counter] =
        double(baselineTime.count()) / double(engineTime.count() ? engineTime.count() : 1);
}

std::vector<uint8_t> MakeData(size_t size, uint32_t seed)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        data[i] = uint8_t(seed >> 24);
    }
    return data;
}

void Append(std::vector<uint8_t>& out, const void* bytes, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(bytes);
    out.insert(out.end(), p, p + size);
}

// A stored archive of the entries, written with the format's own encoders.
std::vector<uint8_t> BuildArchive(const std::vector<std::string>& names, const std::vector<std::vector<uint8_t>>& data)
{
    std::vector<uint8_t> out;
    std::vector<CZipCentralFields> fields(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        CZipCentralFields& f = fields[i];
        f.m_VersionMadeBy = 20;
        f.m_VersionNeeded = 10;
        f.m_Crc32 = ComputeCrc32(data[i].data(), uint32_t(data[i].size()));
        f.m_CompressedSize = f.m_UncompressedSize = uint32_t(data[i].size());
        f.m_NameLength = uint16_t(names[i].size());
        f.m_LocalHeaderOffset = uint32_t(out.size());
        uint8_t header[kZipLocalHeaderSize];
        EncodeZipLocalHeader(f, header);
        Append(out, header, sizeof header);
        Append(out, names[i].data(), names[i].size());
        Append(out, data[i].data(), data[i].size());
    }
    const uint32_t directoryOffset = uint32_t(out.size());
    for (size_t i = 0; i < names.size(); ++i) {
        uint8_t header[4 + CZipCentralFields::kEncodedSize];
        StoreLittleU32(header, kZipCentralHeaderSignature);
        fields[i].Encode(header + 4);
        Append(out, header, sizeof header);
        Append(out, names[i].data(), names[i].size());
    }
    CZipEndRecord end;
    end.m_EntriesOnDisk = end.m_TotalEntries = uint16_t(names.size());
    end.m_DirectorySize = uint32_t(out.size()) - directoryOffset;
    end.m_DirectoryOffset = directoryOffset;
    uint8_t record[kZipEndRecordSize];
    StoreLittleU32(record, kZipEndSignature);
    end.Encode(record + 4);
    Append(out, record, sizeof record);
    return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

void BM_ReadEntries(benchmark::State& state)
{
    const size_t size = size_t(state.range(0));
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("drova-zip-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);

    std::vector<std::string> names;
    std::vector<std::vector<uint8_t>> data;
    std::vector<std::string> plainPaths;
    for (int i = 0; i < kEntries; ++i) {
        names.push_back("Frames/entry" + std::to_string(i) + ".frm");
        data.push_back(MakeData(size, uint32_t(i)));
        plainPaths.push_back(folder + "/entry" + std::to_string(i) + ".frm");
        WriteFile(plainPaths.back(), data.back());
    }
    const std::string archivePath = folder + "/bench.zip";
    WriteFile(archivePath, BuildArchive(names, data));

    const bool openedPerRead = state.range(1) != 0;
    CZipArchive archive;
    if (!archive.Open(archivePath.c_str(), 0, "/", false, 0)) {
        state.SkipWithError("archive did not open");
        std::filesystem::remove_all(folder);
        return;
    }
    std::vector<uint8_t> buffer(size);
    const auto readEntry = [&](const std::string& name) {
        CZipFileBuf* entry = archive.OpenEntry(name.c_str(), 0x4);
        benchmark::DoNotOptimize(entry->Read(buffer.data(), uint32_t(size)));
        delete entry;
    };
    TimeBoth(
        state, "fread_over_archive",
        [&] {
            for (const std::string& name : names) {
                if (!openedPerRead) {
                    readEntry(name);
                    continue;
                }
                archive.Reset();
                if (!archive.Open(archivePath.c_str(), 0, "/", false, 0))
                    std::abort();
                readEntry(name);
            }
        },
        [&] {
            for (const std::string& path : plainPaths) {
                FILE* file = std::fopen(path.c_str(), "rb");
                benchmark::DoNotOptimize(std::fread(buffer.data(), 1, size, file));
                std::fclose(file);
            }
        });
    state.SetBytesProcessed(int64_t(state.iterations()) * kEntries * int64_t(size));
    archive.Reset();
    std::filesystem::remove_all(folder);
}

void BM_Crc32(benchmark::State& state)
{
    const std::vector<uint8_t> data = MakeData(size_t(state.range(0)), 7);
    TimeBoth(
        state, "zlib_over_crc",
        [&] { benchmark::DoNotOptimize(UpdateCrc32(kCrc32Start, data.data(), uint32_t(data.size()))); },
        [&] { benchmark::DoNotOptimize(crc32(0, data.data(), uInt(data.size()))); });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}

}  // namespace

BENCHMARK(BM_ReadEntries)
    ->ArgsProduct({ { 4096, 256 * 1024 }, { 0, 1 } })
    ->ArgNames({ "size", "opened_per_read" });
BENCHMARK(BM_Crc32)->Arg(64)->Arg(64 * 1024);
