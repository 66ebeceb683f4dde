/*
 * Reduces a 64 x 64 x 64 colour histogram to a palette by splitting boxes of cells. One box starts
 * around all the pixels; a max-heap keyed by squared error picks the next box to cut, FindSplit
 * finds the plane that leaves the least error, and both halves are tightened and measured again.
 * It ends at the asked count or when the heap is empty, and each box then gives its mean colour.
 * The heap holds indices into the box vector, so a box's key must be set before the heap is
 * reordered.
 */
#include "graphics/frames/filters/BestPalette.h"

#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "foundation/math/ColorTable.h"

namespace {

// Pixel statistics of a set of cells, in 6-bit channel units. 64-bit sums:
// a few hundred thousand bright pixels would overflow 32 bits of squares.
struct CBoxStats {
    uint64_t m_Count = 0;
    uint64_t m_Squares = 0;
    uint64_t m_Sum[3] = {0, 0, 0};

    void Add(const CBoxStats& other)
    {
        m_Count += other.m_Count;
        m_Squares += other.m_Squares;
        for (int axis = 0; axis < 3; ++axis)
            m_Sum[axis] += other.m_Sum[axis];
    }

    // other must be a subset of these cells, or the unsigned fields wrap.
    CBoxStats Minus(const CBoxStats& other) const
    {
        CBoxStats out;
        out.m_Count = m_Count - other.m_Count;
        out.m_Squares = m_Squares - other.m_Squares;
        for (int axis = 0; axis < 3; ++axis)
            out.m_Sum[axis] = m_Sum[axis] - other.m_Sum[axis];
        return out;
    }

    // Summed squared distance of the pixels from their mean.
    uint64_t Error() const
    {
        if (m_Count == 0)
            return 0;
        const double s0 = double(m_Sum[0]), s1 = double(m_Sum[1]), s2 = double(m_Sum[2]);
        // Sum of squares less the squared sum over the count: two pixels at blue 10 and 14, with
        // green and red 0, give 296 - 576 / 2 = 8, which is 2 squared twice.
        const double error = double(m_Squares) - (s0 * s0 + s1 * s1 + s2 * s2) / double(m_Count);
        // Rounding can push a zero error slightly below 0, and converting a negative double to
        // unsigned can be undefined.
        return error > 0.0 ? uint64_t(error) : 0;
    }
};

// Axis 0 blue, 1 green, 2 red; bounds inclusive.
struct CBox {
    uint64_t m_Key = 0;
    CBoxStats m_Stats;
    int32_t m_Min[3] = {0, 0, 0};
    int32_t m_Max[3] = {63, 63, 63};

    bool CanSplit() const
    {
        return (m_Max[0] - m_Min[0]) + (m_Max[1] - m_Min[1]) + (m_Max[2] - m_Min[2]) != 0;
    }
};

class CQuantizer {
public:
    explicit CQuantizer(const uint32_t* histogram) : m_pHistogram(histogram) { }

    uint32_t Cell(int32_t blue, int32_t green, int32_t red) const
    {
        // Blue is the slowest index: (1, 2, 3) is entry 4096 + 128 + 3 = 4227 of 262144.
        return m_pHistogram[uint32_t(blue) * 4096 + uint32_t(green) * 64 + uint32_t(red)];
    }

    // Statistics of the cells in [min, max] on every axis.
    CBoxStats Gather(const int32_t (&min)[3], const int32_t (&max)[3]) const
    {
        CBoxStats stats;
        for (int32_t b = min[0]; b <= max[0]; ++b)
            for (int32_t g = min[1]; g <= max[1]; ++g)
                for (int32_t r = min[2]; r <= max[2]; ++r) {
                    const uint64_t n = Cell(b, g, r);
                    if (!n)
                        continue;
                    stats.m_Count += n;
                    stats.m_Squares += n * uint64_t(b * b + g * g + r * r);
                    stats.m_Sum[0] += n * uint64_t(b);
                    stats.m_Sum[1] += n * uint64_t(g);
                    stats.m_Sum[2] += n * uint64_t(r);
                }
        return stats;
    }

    // Tightest bounds inside the box of the cells that hold pixels; false
    // when there is none.
    bool Shrink(CBox& box) const
    {
        // Start values outside 0..63, so the first occupied cell sets every bound; high[0] still
        // at -1 means none was found, and the box is left unchanged.
        int32_t low[3] = {64, 64, 64};
        int32_t high[3] = {-1, -1, -1};
        for (int32_t b = box.m_Min[0]; b <= box.m_Max[0]; ++b)
            for (int32_t g = box.m_Min[1]; g <= box.m_Max[1]; ++g)
                for (int32_t r = box.m_Min[2]; r <= box.m_Max[2]; ++r) {
                    if (!Cell(b, g, r))
                        continue;
                    const int32_t at[3] = {b, g, r};
                    for (int axis = 0; axis < 3; ++axis) {
                        low[axis] = at[axis] < low[axis] ? at[axis] : low[axis];
                        high[axis] = at[axis] > high[axis] ? at[axis] : high[axis];
                    }
                }
        if (high[0] < 0)
            return false;
        for (int axis = 0; axis < 3; ++axis) {
            box.m_Min[axis] = low[axis];
            box.m_Max[axis] = high[axis];
        }
        return true;
    }

    // The best cut of the box: axis and the last plane of the lower part.
    void FindSplit(const CBox& box, int32_t& bestAxis, int32_t& bestPlane) const
    {
        uint64_t bestCost = std::numeric_limits<uint64_t>::max();
        bestAxis = 0;
        bestPlane = box.m_Min[0];
        for (int axis = 0; axis < 3; ++axis) {
            CBoxStats lower;
            // Stops before the last plane to leave the upper part at least one. In a shrunk box
            // both end planes hold pixels, so neither part of a cut is empty.
            for (int32_t plane = box.m_Min[axis]; plane < box.m_Max[axis]; ++plane) {
                int32_t slabMin[3] = {box.m_Min[0], box.m_Min[1], box.m_Min[2]};
                int32_t slabMax[3] = {box.m_Max[0], box.m_Max[1], box.m_Max[2]};
                slabMin[axis] = slabMax[axis] = plane;
                lower.Add(Gather(slabMin, slabMax));
                // With one pixel each at blue 0, 1 and 9, cutting after 0 costs 0 + 32; cutting
                // after 1 costs 0, as its error of 0.5 is truncated, and the equal cuts at 2 to 8
                // do not replace it.
                const uint64_t cost = lower.Error() + box.m_Stats.Minus(lower).Error();
                // Strictly smaller: ties keep the lower plane and the
                // earlier axis.
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = axis;
                    bestPlane = plane;
                }
            }
        }
    }

    const uint32_t* m_pHistogram;
};

// Max-heap on the box keys, slots from 1.
class CBoxHeap {
public:
    CBoxHeap(std::vector<CBox>& boxes, std::vector<uint32_t>& slots) : m_Boxes(boxes), m_Slots(slots) { }

    bool IsEmpty() const { return m_Count == 0; }
    uint32_t Top() const { return m_Slots[1]; }

    void Push(uint32_t box)
    {
        m_Slots[++m_Count] = box;
        uint32_t at = m_Count;
        while (at > 1 && Key(m_Slots[at / 2]) < Key(m_Slots[at])) {
            std::swap(m_Slots[at / 2], m_Slots[at]);
            at /= 2;
        }
    }

    void ReplaceTop(uint32_t box)
    {
        m_Slots[1] = box;
        SinkTop();
    }

    void PopTop()
    {
        m_Slots[1] = m_Slots[m_Count--];
        if (m_Count)
            SinkTop();
    }

    void SinkTop()
    {
        uint32_t at = 1;
        for (;;) {
            uint32_t child = at * 2;
            if (child > m_Count)
                return;
            if (child + 1 <= m_Count && Key(m_Slots[child + 1]) > Key(m_Slots[child]))
                ++child;
            if (!(Key(m_Slots[child]) > Key(m_Slots[at])))
                return;
            std::swap(m_Slots[child], m_Slots[at]);
            at = child;
        }
    }

private:
    uint64_t Key(uint32_t box) const { return m_Boxes[box].m_Key; }

    std::vector<CBox>& m_Boxes;
    std::vector<uint32_t>& m_Slots;
    uint32_t m_Count = 0;
};

uint8_t MeanByte(uint64_t sum, uint64_t count)
{
    // Scales 6-bit means to bytes by 4 and rounds to nearest: sum 5 over 3 pixels gives (1 + 20) /
    // 3 = 7. The highest mean, 63, gives 252; count must not be 0.
    return uint8_t((count / 2 + 4 * sum) / count);
}

} // namespace

int32_t QuantizeHistogram(const uint32_t* histogram, uint32_t count, uint8_t* destination, uint32_t& made)
{
    made = 0;
    if (count == 0)
        return 0;
    std::vector<CBox> boxes;
    std::vector<uint32_t> slots;
    try {
        // Both vectors get their full room here, so later pushes do not reallocate; a failure
        // returns 1 with destination untouched.
        boxes.reserve(count);
        slots.assign(size_t(count) + 1, 0);
    } catch (const std::bad_alloc&) {
        return 1;
    }
    CQuantizer quantizer(histogram);
    CBox first;
    // An image without pixels gives no colour at all.
    if (!quantizer.Shrink(first))
        return 0;
    first.m_Stats = quantizer.Gather(first.m_Min, first.m_Max);
    first.m_Key = 1;
    boxes.push_back(first);
    CBoxHeap heap(boxes, slots);
    if (first.CanSplit())
        heap.Push(0);

    while (boxes.size() < count && !heap.IsEmpty()) {
        const uint32_t a = heap.Top();
        int32_t axis = 0, plane = 0;
        quantizer.FindSplit(boxes[a], axis, plane);
        CBox upper = boxes[a];
        const CBoxStats whole = boxes[a].m_Stats;
        boxes[a].m_Max[axis] = plane;
        upper.m_Min[axis] = plane + 1;
        // The results can be ignored, as FindSplit leaves pixels in both halves. Shrinking again
        // keeps that true for the next cut.
        quantizer.Shrink(boxes[a]);
        quantizer.Shrink(upper);
        boxes[a].m_Stats = quantizer.Gather(boxes[a].m_Min, boxes[a].m_Max);
        // Every pixel of the old box is in exactly one half, so subtracting saves a second Gather.
        upper.m_Stats = whole.Minus(boxes[a].m_Stats);
        boxes[a].m_Key = boxes[a].m_Stats.Error();
        upper.m_Key = upper.m_Stats.Error();
        const uint32_t b = uint32_t(boxes.size());
        boxes.push_back(upper);

        const bool splitA = boxes[a].CanSplit();
        const bool splitB = boxes[b].CanSplit();
        // Box a is still at the top of the heap. It leaves once it is down to one cell, making way
        // for b where b can be split; otherwise it sinks under its new key before b is pushed,
        // since Push expects an ordered heap.
        if (!splitA && !splitB) {
            heap.PopTop();
        } else if (!splitA) {
            heap.ReplaceTop(b);
        } else {
            heap.SinkTop();
            if (splitB)
                heap.Push(b);
        }
    }

    for (const CBox& box : boxes) {
        // Not 0, as each box kept pixels when it was cut.
        const uint64_t n = box.m_Stats.m_Count;
        *destination++ = MeanByte(box.m_Stats.m_Sum[0], n);
        *destination++ = MeanByte(box.m_Stats.m_Sum[1], n);
        *destination++ = MeanByte(box.m_Stats.m_Sum[2], n);
    }
    made = uint32_t(boxes.size());
    return 0;
}

int32_t BuildBestPalette(CColorTable& table, const uint32_t* histogram, uint32_t first, uint32_t count)
{
    table.Allocate(CColorTable::Palette);
    uint8_t* entries = table.GetData();
    // Entries the quantizer does not fill keep these colours: black, and white for entry 255.
    std::memset(entries, 0, 768);
    std::memset(entries + 3 * 255, 255, 3);
    if (first >= 256)
        return 0;
    // Subtracting avoids a sum that could overflow: first 10 with count 250 is cut to 246 entries.
    if (count > 256 - first)
        count = 256 - first;
    uint32_t made = 0;
    return QuantizeHistogram(histogram, count, entries + 3 * first, made);
}
