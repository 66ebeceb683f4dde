// The shape editor's searches on one pointer move over a 10,000-point
// outline: the pointer's look asks for the point within 10 pixels and, with
// none there, for the segment within 5 (the editor's worst case, as here:
// the pointer lies off the outline). Against a plain scan of the same
// points' squared distances (the least of dx * dx + dy * dy over a vector),
// timed in turns. Counters: vs_plain_scan = ours / the scan; move_us, the
// microseconds of one move (the design aims at well under a millisecond).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "InterleavedTimer.h"
#include "editors/shape/Shape2DEditor.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DHolder.h"

namespace {

class CBenchHolder : public CShape2DHolder {
public:
    Marolvent::CShape2D* GetShape() override { return &m_Shape; }
    void SetShape(const Marolvent::CShape2D& shape, bool) override { m_Shape.CopyFrom(shape); }
    Marolvent::CShape2D m_Shape { 1, 10 };
};

// A closed, wavy ring of count points, some 4000 units across.
void MakeRing(Marolvent::CShape2D& shape, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        const float angle = 6.2831853f * float(i) / float(count);
        const float radius = 2000.0f + 40.0f * std::sin(float(i) * 0.37f);
        const float x = 2000.0f + radius * std::cos(angle);
        const float y = 2000.0f + radius * std::sin(angle);
        if (i == 0)
            shape.MoveTo(x, y);
        else
            shape.LineTo(x, y);
    }
    shape.Close();
}

void BM_ShapeEditorPointerMove(benchmark::State& state)
{
    CBenchHolder holder;
    MakeRing(holder.m_Shape, uint32_t(state.range(0)));
    CShape2DEditor editor;
    editor.SetEditedShape(&holder);
    std::vector<CFPoint> points;
    for (uint32_t i = 0; i < holder.m_Shape.GetPointCount(); ++i)
        points.push_back(holder.m_Shape.GetPoint(i));

    // Inside the ring, far from it: both searches run to the end.
    const CFPoint pointer { 2100.0f, 1900.0f };
    volatile int sink = 0;
    bench_timing::CInterleavedTimer<2> timer({
        [&] { sink = int(editor.ChooseCursor(pointer, {})); },
        [&] {
            float best = 3.0e38f;
            for (const CFPoint& p : points) {
                const float dx = p.x - pointer.x;
                const float dy = p.y - pointer.y;
                const float d = dx * dx + dy * dy;
                best = d < best ? d : best;
            }
            sink = int(best);
        },
    });
    for (auto _ : state)
        timer.Round(state);
    state.counters["vs_plain_scan"] = timer.OursOver(1);
    state.counters["move_us"] = timer.PerCall(0) * 1.0e6;
}

BENCHMARK(BM_ShapeEditorPointerMove)->Arg(10000)->UseManualTime();

} // namespace
