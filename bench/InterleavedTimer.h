// Our side and its baselines timed in turns inside the benchmark's own
// loop: every round runs each body once, starting one body later than the
// round before, so a swing in the machine's load falls on all of them and
// none always runs on caches another just warmed. Ratios of the summed
// times are then fair on a shared machine. Body 0 is ours; its time is what
// the benchmark reports (register it with UseManualTime()).
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>

namespace bench_timing {

template <size_t N> class CInterleavedTimer {
public:
    using Body = std::function<void()>;

    explicit CInterleavedTimer(std::array<Body, N> bodies)
        : m_Bodies(std::move(bodies))
    {
        // Warm the caches (and pools) for every side once.
        for (Body& body : m_Bodies)
            body();
    }

    // One round inside `for (auto _ : state)`.
    void Round(benchmark::State& state)
    {
        double ours = 0.0;
        for (size_t k = 0; k < N; ++k) {
            const size_t i = (m_Rounds + k) % N;
            const auto start = std::chrono::steady_clock::now();
            m_Bodies[i]();
            benchmark::ClobberMemory();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            m_Seconds[i] += seconds;
            if (i == 0)
                ours = seconds;
        }
        ++m_Rounds;
        state.SetIterationTime(ours);
    }

    // Mean seconds per call of body i.
    double PerCall(size_t i) const { return m_Rounds ? m_Seconds[i] / double(m_Rounds) : 0.0; }
    // Our time over body i's.
    double OursOver(size_t i) const { return m_Seconds[i] > 0.0 ? m_Seconds[0] / m_Seconds[i] : 0.0; }
    // Body i's time over ours (how many times faster we are).
    double OverOurs(size_t i) const { return m_Seconds[0] > 0.0 ? m_Seconds[i] / m_Seconds[0] : 0.0; }

private:
    std::array<Body, N> m_Bodies;
    std::array<double, N> m_Seconds {};
    size_t m_Rounds = 0;
};

} // namespace bench_timing
