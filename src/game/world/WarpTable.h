// CWarpTable: a warp worked out for one area size. For each pixel of a
// width x height area (row by row) the step (dx, dy) to the pixel it copies,
// and the smallest and largest steps. Made once and never changed, so any
// number of effects may share one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/math/Rect.h"

struct CWarpTable {
    // The step from an area pixel to the pixel it copies.
    struct COffset {
        int16_t dx;
        int16_t dy;
    };
    // Area coordinates (-1 .. 1 across the area) of a pixel to those of its
    // source.
    using Mapping = std::function<void(float u, float v, float& outU, float& outV)>;

    // The sizes a table can be made for.
    static constexpr uint32_t kMinimumSize = 2;
    static constexpr uint32_t kMaximumSize = 8192;
    // How far a source may lie from the centre, in area coordinates.
    static constexpr float kMaximumReach = 2.0f;

    static bool Fits(uint32_t size) { return size >= kMinimumSize && size <= kMaximumSize; }

    uint32_t m_Width = 0;
    uint32_t m_Height = 0;
    std::vector<COffset> m_Offsets;
    // Left and top the smallest dx and dy, right and bottom the largest
    // (never beyond 0 on either side).
    CRect m_Reach;
};

// The table of mapping for a width x height area; null for a size that does
// not fit.
std::shared_ptr<const CWarpTable> BuildWarpTable(uint32_t width, uint32_t height, const CWarpTable::Mapping& mapping);
