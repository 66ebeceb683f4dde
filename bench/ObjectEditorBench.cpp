// The object editor's costs against public baselines in the same run:
//   - an undo checkpoint (the snapshot before an edit and the current state
//     after it, two clones, the oldest of 40 snapshots dropped) of an object
//     holding a 1,000-element payload, as a ratio to memcpy of the payload;
//   - rebuilding the editor of a 200-row object (closing, saving nothing,
//     building every row and freeing the old window), as a share of one
//     1/30 s step of the game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/UndoCheckpoints.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/PropertyArray.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

#include "ui/FixedFontServices.h"
#include "ui/ObjectEditorScene.h"

class CBenchPayloadObject : public CObject {
    DECLARE_CLASS_INFO(CBenchPayloadObject)
public:
    static constexpr uint32_t kElements = 1000;
    CPropertyArray<int32_t> m_Payload;
};

DEFINE_CLASS_INFO(CBenchPayloadObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBenchPayloadObject)
classInfo.AddProperty(new CPropertyArrayProperty("Payload", PROPERTY_ARRAY_FIELD(m_Payload), true,
    new CIntProperty("Value", 0, sizeof(int32_t), 1, 0, nullptr, 0, 0), 1));
END_CLASS_PROPERTIES()

namespace {

CUndoHistory* g_pHistory = nullptr;
CObject* g_pWatched = nullptr;

// Seconds per memcpy of bytes, over many copies.
double TimeMemcpy(size_t bytes)
{
    std::vector<char> from(bytes, 7);
    std::vector<char> to(bytes);
    constexpr int kCopies = 20000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCopies; ++i) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCopies;
}

void BM_CheckpointOfThousandElementPayload(benchmark::State& state)
{
    CBenchPayloadObject object;
    auto& payload = static_cast<CPropertyArrayProperty&>(*CBenchPayloadObject::SGetClassInfo()->FindProperty("Payload"));
    payload.SetCount(&object, CBenchPayloadObject::kElements);
    for (uint32_t i = 0; i < CBenchPayloadObject::kElements; ++i)
        object.m_Payload[i] = int32_t(i * 7);
    CUndoHistory history;
    g_pHistory = &history;
    g_pWatched = &object;
    SetUndoHistoryProvider([] { return g_pHistory; });
    SetCheckpointObjectProvider([] { return g_pWatched; });
    const size_t bytes = CBenchPayloadObject::kElements * sizeof(int32_t);
    const double memcpyTime = TimeMemcpy(bytes);

    double ours = 0.0;
    int64_t checkpoints = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A new run of edits each time: every checkpoint records.
        ClearCheckpointName();
        MakeCheckpoint("NumberSpinControlCheckpoint", "Payload");
        object.m_Payload[0] = int32_t(checkpoints);
        CommitCheckpoint();
        benchmark::ClobberMemory();
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++checkpoints;
    }
    const double perCheckpoint = ours / double(checkpoints ? checkpoints : 1);
    state.counters["vs_memcpy"] = perCheckpoint / memcpyTime;
    state.counters["us_per_checkpoint"] = perCheckpoint * 1.0e6;
    state.counters["snapshots_held"] = double(history.m_Snapshots.size());
    state.counters["payload_bytes_held"] = double((history.m_Snapshots.size() + 1) * bytes);
    SetUndoHistoryProvider(nullptr);
    SetCheckpointObjectProvider(nullptr);
    g_pHistory = nullptr;
    g_pWatched = nullptr;
}
BENCHMARK(BM_CheckpointOfThousandElementPayload)->Unit(benchmark::kMicrosecond);

void BM_ObjectEditorRebuild200Rows(benchmark::State& state)
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
    CBenchEditorObject object;
    object.ResetToDefaults();
    {
        auto* root = new CJWindow(nullptr, "");
        root->SetRect({ 0, 0, 800, 600 });
        root->SetActive(true);
        GetToolkitState().m_pMainScreenWindow = root;
        OpenObjectEditor(&object, nullptr);

        double ours = 0.0;
        int64_t rebuilds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            GetCurrentObjectEditor()->Rebuild();
            benchmark::ClobberMemory();
            ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++rebuilds;
        }
        const double perRebuild = ours / double(rebuilds ? rebuilds : 1);
        constexpr double kStep = 1.0 / 30.0;
        state.counters["share_of_30hz_step"] = perRebuild / kStep;
        state.counters["ms_per_rebuild"] = perRebuild * 1000.0;
        state.counters["rows"] = double(GetCurrentObjectEditor()->GetPropertyEditorCount());
        delete root;
    }
    ResetToolkitState();
    SetToolkitFontServices(nullptr);
}
BENCHMARK(BM_ObjectEditorRebuild200Rows)->Unit(benchmark::kMillisecond);

} // namespace
