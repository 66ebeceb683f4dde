// Small-block pool against the C heap: a batch of blocks allocated and then
// released, as strings and small objects come and go in a frame. The
// PoolVsMalloc benchmark times both in the same iterations and reports
// malloc_over_pool, how many times faster the pool is.
#include "foundation/memory/SmallBlockPool.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

constexpr int kBatch = 256;

struct PoolSide {
    CSmallBlockPool m_Pool;
    void* Allocate(uint32_t size) { return m_Pool.Allocate(size); }
    void Free(void* block, uint32_t size) { m_Pool.Free(block, size); }
};

struct MallocSide {
    void* Allocate(uint32_t size) { return std::malloc(size); }
    void Free(void* block, uint32_t) { std::free(block); }
};

// Allocates a batch, touches each block, then releases them newest first.
template <class Side> void RunBatch(Side& side, void** blocks, uint32_t size)
{
    for (int i = 0; i < kBatch; ++i) {
        blocks[i] = side.Allocate(size);
        *static_cast<char*>(blocks[i]) = static_cast<char>(i);
        benchmark::DoNotOptimize(blocks[i]);
    }
    benchmark::ClobberMemory();
    for (int i = kBatch - 1; i >= 0; --i)
        side.Free(blocks[i], size);
}

template <class Side> void BM_AllocateFree(benchmark::State& state)
{
    const uint32_t size = static_cast<uint32_t>(state.range(0));
    Side side;
    void* blocks[kBatch];
    RunBatch(side, blocks, size); // warm: the pool carves its chunks here
    for (auto _ : state)
        RunBatch(side, blocks, size);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_PoolVsMalloc(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const uint32_t size = static_cast<uint32_t>(state.range(0));
    PoolSide pool;
    MallocSide heap;
    void* blocks[kBatch];
    RunBatch(pool, blocks, size);
    RunBatch(heap, blocks, size);
    Clock::duration poolTime {};
    Clock::duration mallocTime {};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        RunBatch(pool, blocks, size);
        Clock::time_point middle = Clock::now();
        RunBatch(heap, blocks, size);
        Clock::time_point end = Clock::now();
        poolTime += middle - start;
        mallocTime += end - middle;
    }
    double poolNs = std::chrono::duration<double, std::nano>(poolTime).count();
    double mallocNs = std::chrono::duration<double, std::nano>(mallocTime).count();
    double operations = static_cast<double>(state.iterations()) * kBatch;
    state.counters["pool_ns"] = poolNs / operations;
    state.counters["malloc_ns"] = mallocNs / operations;
    state.counters["malloc_over_pool"] = poolNs > 0 ? mallocNs / poolNs : 0;
}

} // namespace

BENCHMARK(BM_AllocateFree<PoolSide>)->Arg(8)->Arg(24)->Arg(64)->Arg(256)->Arg(500);
BENCHMARK(BM_AllocateFree<MallocSide>)->Arg(8)->Arg(24)->Arg(64)->Arg(256)->Arg(500);
BENCHMARK(BM_PoolVsMalloc)->Arg(8)->Arg(24)->Arg(64)->Arg(256)->Arg(500);
