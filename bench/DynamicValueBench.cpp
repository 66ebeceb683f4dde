// Dynamic-value lookup against the alternatives it replaces: a field of the
// object (what a declared property costs) and a std::unordered_map keyed by
// property (what a general-purpose store would cost). An object holding 1 to
// 5 values looks each of them up in turn; the counters report
// dynamic_over_member and map_over_dynamic, times measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <unordered_map>

#include "foundation/text/String.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/Object.h"

namespace {

constexpr int kBatch = 1024;
constexpr int kMaxValues = 5;

// A plain reflected object; its dynamic values hang off CObject's store.
class CBenchObject : public CObject {
public:
    CJString m_Fields[kMaxValues];
};

struct Fixture {
    explicit Fixture(int count)
        : m_Count(count)
    {
        for (int i = 0; i < count; ++i) {
            m_Properties[i] = std::make_unique<CJStringProperty>("Value", 0, sizeof(CJString), 1, nullptr);
            void* value = m_Object.GetOrCreateDynamicPropertyValue(*m_Properties[i]);
            m_Map[m_Properties[i].get()] = value;
        }
    }

    int m_Count;
    std::unique_ptr<CProperty> m_Properties[kMaxValues];
    CBenchObject m_Object;
    std::unordered_map<const CProperty*, void*> m_Map;
};

void LookUpDynamic(Fixture& f)
{
    for (int i = 0; i < kBatch; ++i)
        benchmark::DoNotOptimize(f.m_Object.FindDynamicPropertyValue(*f.m_Properties[i % f.m_Count]));
}

void LookUpMember(Fixture& f)
{
    for (int i = 0; i < kBatch; ++i) {
        CJString* field = &f.m_Object.m_Fields[i % f.m_Count];
        benchmark::DoNotOptimize(field);
    }
}

void LookUpMap(Fixture& f)
{
    for (int i = 0; i < kBatch; ++i)
        benchmark::DoNotOptimize(f.m_Map.find(f.m_Properties[i % f.m_Count].get())->second);
}

template <void (*Run)(Fixture&)> double TimeNs(Fixture& f)
{
    auto start = std::chrono::steady_clock::now();
    Run(f);
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void BM_DynamicValueLookup(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    double dynamicNs = 0;
    double memberNs = 0;
    double mapNs = 0;
    for (auto _ : state) {
        dynamicNs += TimeNs<LookUpDynamic>(f);
        memberNs += TimeNs<LookUpMember>(f);
        mapNs += TimeNs<LookUpMap>(f);
    }
    double lookups = static_cast<double>(state.iterations()) * kBatch;
    state.counters["dynamic_ns"] = dynamicNs / lookups;
    state.counters["member_ns"] = memberNs / lookups;
    state.counters["map_ns"] = mapNs / lookups;
    state.counters["dynamic_over_member"] = memberNs > 0 ? dynamicNs / memberNs : 0;
    state.counters["map_over_dynamic"] = dynamicNs > 0 ? mapNs / dynamicNs : 0;
}

} // namespace

BENCHMARK(BM_DynamicValueLookup)->DenseRange(1, kMaxValues);
