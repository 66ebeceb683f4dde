#include "game/world/WarpTable.h"

#include <cmath>

namespace {

float Clamped(float value, float limit)
{
    return value < -limit ? -limit : value > limit ? limit : value;
}

// Area coordinates (-1 .. 1 across size pixels) back to the nearest pixel.
int32_t NearestAreaPixel(float coordinate, uint32_t size)
{
    return int32_t(std::nearbyint((coordinate + 1.0f) * float(size - 1) * 0.5f));
}

} // namespace

std::shared_ptr<const CWarpTable> BuildWarpTable(uint32_t width, uint32_t height, const CWarpTable::Mapping& mapping)
{
    if (!CWarpTable::Fits(width) || !CWarpTable::Fits(height))
        return nullptr;
    auto table = std::make_shared<CWarpTable>();
    table->m_Width = width;
    table->m_Height = height;
    table->m_Offsets.resize(size_t(width) * height);
    const float xStep = 2.0f / float(width - 1);
    const float yStep = 2.0f / float(height - 1);
    CRect& reach = table->m_Reach;
    for (uint32_t y = 0; y < height; ++y) {
        const float v = float(y) * yStep - 1.0f;
        for (uint32_t x = 0; x < width; ++x) {
            const float u = float(x) * xStep - 1.0f;
            float su = u;
            float sv = v;
            mapping(u, v, su, sv);
            // A mapping that answers no number leaves the pixel in place.
            if (!std::isfinite(su) || !std::isfinite(sv)) {
                su = u;
                sv = v;
            }
            // A source at most kMaximumReach out lies within 1.5 sizes of
            // the pixel, which 16 bits hold for every size allowed.
            CWarpTable::COffset& offset = table->m_Offsets[size_t(y) * width + x];
            offset.dx = int16_t(NearestAreaPixel(Clamped(su, CWarpTable::kMaximumReach), width) - int32_t(x));
            offset.dy = int16_t(NearestAreaPixel(Clamped(sv, CWarpTable::kMaximumReach), height) - int32_t(y));
            reach.left = offset.dx < reach.left ? offset.dx : reach.left;
            reach.right = offset.dx > reach.right ? offset.dx : reach.right;
            reach.top = offset.dy < reach.top ? offset.dy : reach.top;
            reach.bottom = offset.dy > reach.bottom ? offset.dy : reach.bottom;
        }
    }
    return table;
}
