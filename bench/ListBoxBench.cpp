// The list box over the editors' asset-browser sizes: SetContents of a flat
// array with sorting (the rows built, every name fetched, sorted without
// regard to case and measured), against std::sort of the same strings with
// the same comparison (a copy of the unsorted names sorted by CompareNoCase).
// Counter vs_std_sort: ours / std::sort. Beside it, the worst type-ahead
// keystroke over 10,000 items: a character found nowhere, so that every
// search stage scans every row and the whole source array (the design aims
// at under 5 ms). worst_keystroke_ms is that keystroke's median time over
// the repeats; slowest_repeat_ms the slowest repeat, which on a loaded
// machine mostly measures the other processes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/lists/VirtualArray.h"
#include "foundation/text/String.h"
#include "ui/controls/list/ListBox.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

#include "ui/FixedFontServices.h"

namespace {

using Clock = std::chrono::steady_clock;

// Asset-like names in a scrambled order.
class AssetNames : public CVirtualArray {
public:
    explicit AssetNames(uint32_t count)
    {
        uint32_t seed = 12345;
        for (uint32_t i = 0; i < count; ++i) {
            seed = seed * 1103515245u + 12345u;
            char name[64];
            std::snprintf(name, sizeof name, "Art/Set %02u/%s Sprite %05u.tga", (seed >> 8) % 40,
                (seed >> 16) % 2 ? "Ship" : "rock", (seed >> 4) % 100000);
            m_Names.emplace_back(name);
        }
    }
    const char* GetItemName(uint32_t index) const override { return m_Names[index].c_str(); }
    CJString& GetItemNameString(CJString& out, uint32_t index) const override
    {
        out = m_Names[index].c_str();
        return out;
    }
    int32_t Find(const CJString&, int32_t) const override { return -1; }
    int32_t Find(const char*, int32_t) const override { return -1; }
    uint32_t GetCount() const override { return uint32_t(m_Names.size()); }

private:
    std::vector<std::string> m_Names;
};

void SetUpToolkit()
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
}

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

void BM_ListBoxSetContentsSorted(benchmark::State& state)
{
    SetUpToolkit();
    AssetNames names(uint32_t(state.range(0)));
    std::vector<CJString> unsorted;
    for (uint32_t i = 0; i < names.GetCount(); ++i) {
        unsorted.emplace_back(names.GetItemName(i));
        unsorted.back().TrimLeft();
    }
    auto* list = new CJListBox(
        nullptr, static_cast<CVirtualArray*>(nullptr), nullptr, CJListBox::kWidthOfWidestItem, 1);

    Clock::duration oursTime {}, sortTime {};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        list->SetArrayContents(&names, nullptr);
        benchmark::ClobberMemory();
        const Clock::time_point middle = Clock::now();
        std::vector<CJString> strings = unsorted;
        std::sort(strings.begin(), strings.end(),
            [](const CJString& a, const CJString& b) { return a.CompareNoCase(b) < 0; });
        benchmark::DoNotOptimize(strings.data());
        sortTime += Clock::now() - middle;
        oursTime += middle - start;
    }
    if (list->GetRowCount() != names.GetCount())
        state.SkipWithError("not every item was listed");
    const double iterations = double(state.iterations() ? state.iterations() : 1);
    state.counters["vs_std_sort"] = Seconds(oursTime) / std::max(Seconds(sortTime), 1e-12);
    state.counters["set_contents_ms"] = Seconds(oursTime) * 1000.0 / iterations;
    state.counters["std_sort_ms"] = Seconds(sortTime) * 1000.0 / iterations;
    delete list;
    ResetToolkitState();
}
BENCHMARK(BM_ListBoxSetContentsSorted)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ListBoxWorstTypeAheadKeystroke(benchmark::State& state)
{
    SetUpToolkit();
    AssetNames names(uint32_t(state.range(0)));
    auto* list = new CJListBox(nullptr, &names, nullptr, CJListBox::kWidthOfWidestItem, 1);
    std::vector<double> times;
    for (auto _ : state) {
        list->ClearTypedText();
        const Clock::time_point start = Clock::now();
        // '~' is in no name: prefix, both contains passes and the source
        // array are all scanned to the end.
        benchmark::DoNotOptimize(list->TypeAhead('~'));
        times.push_back(Seconds(Clock::now() - start));
    }
    if (list->GetSelectedIndex() != -1)
        state.SkipWithError("the keystroke found something");
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["worst_keystroke_ms"] = times[times.size() / 2] * 1000.0;
        state.counters["slowest_repeat_ms"] = times.back() * 1000.0;
    }
    delete list;
    ResetToolkitState();
}
BENCHMARK(BM_ListBoxWorstTypeAheadKeystroke)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
