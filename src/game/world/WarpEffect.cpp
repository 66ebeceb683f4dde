#include "game/world/WarpEffect.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <typeinfo>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/Frame.h"

namespace {

float Clamped(float value, float limit)
{
    return value < -limit ? -limit : value > limit ? limit : value;
}

// One pixel of Bytes bytes.
template <uint32_t Bytes> inline void CopyPixel(uint8_t* to, const uint8_t* from)
{
    std::memcpy(to, from, Bytes);
}

// The whirl's tables of the last few sizes asked for, newest first. Tables
// above kLargestKept pixels are made for their effect alone: a few of those
// would hold on to a lot of memory.
constexpr size_t kTablesKept = 4;
constexpr size_t kLargestKept = size_t(1) << 20;

std::mutex s_WhirlTablesLock;
std::shared_ptr<const CWarpTable> s_WhirlTables[kTablesKept];

std::shared_ptr<const CWarpTable> BuildWhirlTable(uint32_t width, uint32_t height)
{
    return BuildWarpTable(width, height, [](float u, float v, float& outU, float& outV) {
        CWarpEffect::MapWhirl(u, v, outU, outV);
    });
}

std::shared_ptr<const CWarpTable> GetWhirlTable(uint32_t width, uint32_t height)
{
    if (size_t(width) * height > kLargestKept)
        return BuildWhirlTable(width, height);
    std::lock_guard<std::mutex> lock(s_WhirlTablesLock);
    size_t found = 0;
    while (found < kTablesKept && s_WhirlTables[found]
        && (s_WhirlTables[found]->m_Width != width || s_WhirlTables[found]->m_Height != height))
        ++found;
    std::shared_ptr<const CWarpTable> table;
    if (found < kTablesKept && s_WhirlTables[found]) {
        table = s_WhirlTables[found];
    } else {
        table = BuildWhirlTable(width, height);
        if (!table)
            return nullptr;
        found = kTablesKept - 1;
    }
    // To the front; the oldest drops out when a new one comes in.
    for (size_t i = found; i > 0; --i)
        s_WhirlTables[i] = std::move(s_WhirlTables[i - 1]);
    s_WhirlTables[0] = table;
    return table;
}

} // namespace

CWarpEffect::CWarpEffect(uint32_t width, uint32_t height)
{
    Init(width, height);
}

CWarpEffect::~CWarpEffect() = default;

void CWarpEffect::Init(uint32_t width, uint32_t height)
{
    m_Width = width;
    m_Height = height;
    Rebuild();
}

void CWarpEffect::MapWhirl(float u, float v, float& outU, float& outV)
{
    const float squared = u * u + v * v;
    if (squared >= 1.0f) {
        outU = u;
        outV = v;
        return;
    }
    const float d = std::sqrt(squared);
    const float k = 1.0f - d;
    CFPoint n { u, v };
    n.Normalize();
    // At the very centre the direction, and so the turn, is undefined: the
    // centre stays where it is.
    if (d > 0.0f)
        RotateVector(n, 0.5f * k / (k - 1.0f));
    const float outward = 1.0f + k;
    outU = Clamped(n.x / outward, kMaximumReach);
    outV = Clamped(n.y / outward, kMaximumReach);
}

void CWarpEffect::Map(float u, float v, float& outU, float& outV) const
{
    MapWhirl(u, v, outU, outV);
}

void CWarpEffect::Rebuild()
{
    m_pScratch.reset();
    // Only an effect of this very class is sure to map with MapWhirl (in
    // the constructor every effect is one); any other makes its own table.
    if (typeid(*this) == typeid(CWarpEffect))
        m_pTable = GetWhirlTable(m_Width, m_Height);
    else
        m_pTable = BuildWarpTable(m_Width, m_Height,
            [this](float u, float v, float& outU, float& outV) { Map(u, v, outU, outV); });
}

template <uint32_t Bytes, bool Checked>
void CWarpEffect::CopySources(
    const CWarpRows& picture, CFrame& scratch, const CRect& source, const CRect& destination) const
{
    uint8_t* const scratchPixels = scratch.GetPixels();
    const uint32_t* const scratchRows = scratch.GetRowOffsets();
    const uint8_t* const pixels = picture.pixels;
    const uint32_t* const rows = picture.rows;
    const uint32_t width = uint32_t(picture.width);
    const uint32_t height = uint32_t(picture.height);
    const int32_t left = destination.left;
    const int32_t count = destination.right - destination.left;
    for (int32_t qy = source.top; qy < source.bottom; ++qy) {
        const int32_t py = destination.top + (qy - source.top);
        const COffset* offset = &m_pTable->m_Offsets[size_t(qy) * m_Width + uint32_t(source.left)];
        uint8_t* to = scratchPixels + (uintptr_t(scratchRows[qy]) + uint32_t(source.left)) * Bytes;
        for (int32_t i = 0; i < count; ++i, to += Bytes) {
            const int32_t sx = left + i + offset[i].dx;
            const int32_t sy = py + offset[i].dy;
            // Outside the picture there is nothing to copy: black.
            if (Checked && (uint32_t(sx) >= width || uint32_t(sy) >= height)) {
                std::memset(to, 0, Bytes);
                continue;
            }
            CopyPixel<Bytes>(to, pixels + (uintptr_t(rows[sy]) + uint32_t(sx)) * Bytes);
        }
    }
}

template <uint32_t Bytes>
void CWarpEffect::CopySources(
    const CWarpRows& picture, CFrame& scratch, const CRect& source, const CRect& destination) const
{
    // Most of the time every source lies inside the picture and the test per
    // pixel can go.
    const CRect& reach = m_pTable->m_Reach;
    const bool inside = destination.left + reach.left >= 0 && destination.top + reach.top >= 0
        && destination.right - 1 + reach.right < picture.width
        && destination.bottom - 1 + reach.bottom < picture.height;
    if (inside)
        CopySources<Bytes, false>(picture, scratch, source, destination);
    else
        CopySources<Bytes, true>(picture, scratch, source, destination);
}

CFrame* CWarpEffect::ScratchFor(const CFrameInterface& target)
{
    const uint32_t depth = target.GetBitDepth();
    if (!m_pScratch || m_pScratch->GetBitDepth() != depth || !m_pScratch->GetPixels()) {
        m_pScratch = std::make_unique<CFrame>();
        m_pScratch->Create(m_Width, m_Height, depth);
    }
    return m_pScratch->GetPixels() ? m_pScratch.get() : nullptr;
}

bool CWarpEffect::Apply(CFrameInterface& target, int32_t centreX, int32_t centreY)
{
    if (!m_pTable)
        return false;
    // Only plain pixel blocks can be read in place.
    const uint32_t bytes = target.GetBytesPerPixel();
    uint8_t* const pixels = target.GetPixels();
    if (target.IsCompressed() || bytes == 0 || bytes > 4 || !pixels || !target.GetRowOffsets())
        return false;
    const int32_t targetWidth = target.GetWidth();
    const int32_t targetHeight = target.GetHeight();

    CRect area;
    area.Set(centreX - int32_t(m_Width / 2), centreY - int32_t(m_Height / 2), 0, 0);
    area.right = area.left + int32_t(m_Width);
    area.bottom = area.top + int32_t(m_Height);
    CRect source { 0, 0, int32_t(m_Width), int32_t(m_Height) };
    CRect destination = area;
    const CRect bounds { 0, 0, targetWidth, targetHeight };
    if (!ClipBlitRectangles(bounds, source, destination))
        return false;
    CFrame* scratch = ScratchFor(target);
    if (!scratch)
        return false;

    CWarpRows rows { pixels, target.GetRowOffsets(), targetWidth, targetHeight };
    switch (bytes) {
    case 4:
        CopySources<4>(rows, *scratch, source, destination);
        break;
    case 3:
        CopySources<3>(rows, *scratch, source, destination);
        break;
    case 2:
        CopySources<2>(rows, *scratch, source, destination);
        break;
    default:
        CopySources<1>(rows, *scratch, source, destination);
        break;
    }
    // The blit takes frame coordinates, which sit the target's offset away
    // from its pixels.
    destination.left += target.GetOffsetX();
    destination.right += target.GetOffsetX();
    destination.top += target.GetOffsetY();
    destination.bottom += target.GetOffsetY();
    target.Blit(scratch, &source, &destination, &CBlitNormal::GetInstance());
    return true;
}
