// Performance monitors stay in release code because, with profiling off, a
// start or stop is one test of a global flag. StartStopVsEmptyLoop times a
// loop bracketed by a start and a stop against the same loop without them and
// reports monitored_over_empty (close to 1 when the monitors cost nothing
// worth measuring). StartStopOn shows the cost of recording, for contrast.
#include "foundation/system/PerformanceMonitor.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kBatch = 1024;

CPerformanceMonitor g_benchMonitor("Bench.StartStop");

void EmptyBatch()
{
    for (int i = 0; i < kBatch; ++i)
        benchmark::DoNotOptimize(i);
}

void MonitoredBatch()
{
    for (int i = 0; i < kBatch; ++i) {
        g_benchMonitor.Start();
        benchmark::DoNotOptimize(i);
        g_benchMonitor.Stop();
    }
}

void BM_StartStopVsEmptyLoop(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration emptyTime {};
    Clock::duration monitoredTime {};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        EmptyBatch();
        Clock::time_point middle = Clock::now();
        MonitoredBatch();
        Clock::time_point end = Clock::now();
        emptyTime += middle - start;
        monitoredTime += end - middle;
    }
    double emptyNs = std::chrono::duration<double, std::nano>(emptyTime).count();
    double monitoredNs = std::chrono::duration<double, std::nano>(monitoredTime).count();
    double iterations = static_cast<double>(state.iterations()) * kBatch;
    state.counters["empty_ns"] = emptyNs / iterations;
    state.counters["monitored_ns"] = monitoredNs / iterations;
    state.counters["monitored_over_empty"] = emptyNs > 0 ? monitoredNs / emptyNs : 0;
}

void BM_StartStopOn(benchmark::State& state)
{
    RequestPerformanceMonitoring(true);
    RollAllPerformanceMonitors();
    for (auto _ : state) {
        MonitoredBatch();
        RollAllPerformanceMonitors();
    }
    RequestPerformanceMonitoring(false);
    RollAllPerformanceMonitors();
    state.SetItemsProcessed(state.iterations() * kBatch);
}

} // namespace

BENCHMARK(BM_StartStopVsEmptyLoop);
BENCHMARK(BM_StartStopOn);
