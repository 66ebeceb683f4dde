// A cache picture's planes packed at level 9 the way the caches pack them
// (slices on every core the process may use) against zlib's one-call
// compress2 of the same bytes, timed in turns. Reported:
//   compress2_over_ours   how many times faster the sliced pack is;
//   size_over_compress2   what the slices cost in packed size.
// The argument is the thread count (the product uses every core).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include <zlib.h>

#include "InterleavedTimer.h"
#include "foundation/files/ChunkedDeflate.h"

namespace {

// Delta-coded planes of an 800 x 600 picture with grain: the slowest kind of
// input a first start packs.
std::vector<uint8_t> GrainyPlanes()
{
    std::vector<uint8_t> planes(800u * 600 * 4);
    uint32_t state = 2024;
    for (size_t i = 0; i < planes.size(); ++i) {
        state = state * 1103515245u + 12345u;
        planes[i] = (i / 800) % 4 == 3 ? 0 : uint8_t((state >> 24) & 0x0F);
    }
    return planes;
}

void BM_SlicedDeflate(benchmark::State& state)
{
    const std::vector<uint8_t> planes = GrainyPlanes();
    const uint32_t threads = uint32_t(state.range(0));
    uint32_t ours = 0;
    uLongf theirs = 0;
    std::vector<uint8_t> target(compressBound(planes.size()));
    bench_timing::CInterleavedTimer<2> timer({
        [&] {
            uint8_t* out = nullptr;
            ours = DeflateInSlices(&out, planes.data(), uint32_t(planes.size()), 9, threads);
            std::free(out);
        },
        [&] {
            theirs = target.size();
            compress2(target.data(), &theirs, planes.data(), planes.size(), 9);
        },
    });
    for (auto _ : state)
        timer.Round(state);
    state.counters["compress2_over_ours"] = timer.OverOurs(1);
    state.counters["size_over_compress2"] = theirs ? double(ours) / double(theirs) : 0.0;
}

} // namespace

BENCHMARK(BM_SlicedDeflate)->Arg(1)->Arg(4)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);
