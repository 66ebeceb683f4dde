// CJString against std::string: copying, appending and comparing, each timed
// for both in the same iterations. Every benchmark reports std_over_cjstring,
// how many times faster CJString is (below 1: slower). The argument is the
// text length (for appends, of each piece); copies of a shared buffer cost one
// counter increment, while std::string copies text past its small-string
// limit to the heap.
#include "foundation/text/String.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int kBatch = 256;
using Clock = std::chrono::steady_clock;

std::string MakeText(size_t length, char last)
{
    std::string text;
    for (size_t i = 0; i + 1 < length; ++i)
        text += static_cast<char>('a' + i % 26);
    text += last;
    return text;
}

// Runs both sides once per iteration and reports their time ratio.
template <class Engine, class Standard>
void TimeBoth(benchmark::State& state, Engine engine, Standard standard)
{
    engine();
    standard();  // warm caches and the pool's bins
    Clock::duration engineTime{};
    Clock::duration standardTime{};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        engine();
        Clock::time_point middle = Clock::now();
        standard();
        standardTime += Clock::now() - middle;
        engineTime += middle - start;
    }
    state.counters["std_over_cjstring"] =
        static_cast<double>(standardTime.count()) / static_cast<double>(engineTime.count() ? engineTime.count() : 1);
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_Copy(benchmark::State& state)
{
    const std::string source = MakeText(static_cast<size_t>(state.range(0)), 'z');
    const CJString engineSource(source.c_str());
    std::vector<CJString> engineCopies(kBatch);
    std::vector<std::string> standardCopies(kBatch);
    TimeBoth(
        state,
        [&] {
            for (CJString& copy : engineCopies)
                copy = engineSource;
            benchmark::ClobberMemory();
            for (CJString& copy : engineCopies)
                copy.Empty();
        },
        [&] {
            for (std::string& copy : standardCopies)
                copy = source;
            benchmark::ClobberMemory();
            for (std::string& copy : standardCopies)
                std::string().swap(copy);
        });
}

void BM_Append(benchmark::State& state)
{
    const std::string chunk = MakeText(static_cast<size_t>(state.range(0)), '/');
    TimeBoth(
        state,
        [&] {
            CJString text;
            for (int i = 0; i < kBatch; ++i)
                text += chunk.c_str();
            benchmark::DoNotOptimize(text.GetCString());
        },
        [&] {
            std::string text;
            for (int i = 0; i < kBatch; ++i)
                text += chunk.c_str();
            benchmark::DoNotOptimize(text.data());
        });
}

// One character at a time up to the argument's length, against push_back.
void BM_AppendChar(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    TimeBoth(
        state,
        [&] {
            CJString text;
            for (int i = 0; i < length; ++i)
                text.AppendChar(static_cast<char>('a' + i % 26));
            benchmark::DoNotOptimize(text.GetCString());
        },
        [&] {
            std::string text;
            for (int i = 0; i < length; ++i)
                text.push_back(static_cast<char>('a' + i % 26));
            benchmark::DoNotOptimize(text.data());
        });
}

// Equal texts up to the last character: the whole length is compared.
void BM_Compare(benchmark::State& state)
{
    const size_t length = static_cast<size_t>(state.range(0));
    const std::string a = MakeText(length, 'x');
    const std::string b = MakeText(length, 'y');
    const CJString engineA(a.c_str());
    const CJString engineB(b.c_str());
    TimeBoth(
        state,
        [&] {
            int sum = 0;
            for (int i = 0; i < kBatch; ++i) {
                benchmark::DoNotOptimize(engineA);
                sum += engineA.Compare(engineB);
            }
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            int sum = 0;
            for (int i = 0; i < kBatch; ++i) {
                benchmark::DoNotOptimize(a);
                sum += a.compare(b);
            }
            benchmark::DoNotOptimize(sum);
        });
}

BENCHMARK(BM_Copy)->Arg(8)->Arg(40)->Arg(400);
BENCHMARK(BM_Append)->Arg(1)->Arg(8)->Arg(40);
BENCHMARK(BM_AppendChar)->Arg(4096);
BENCHMARK(BM_Compare)->Arg(8)->Arg(40)->Arg(400);

}  // namespace
