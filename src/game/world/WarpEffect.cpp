#include "game/world/WarpEffect.h"

#include <cmath>
#include <cstring>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"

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

// One pixel of Bytes bytes.
template <uint32_t Bytes> inline void CopyPixel(uint8_t* to, const uint8_t* from)
{
    std::memcpy(to, from, Bytes);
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
    m_XStep = width > 1 ? 2.0f / float(width - 1) : 0.0f;
    m_YStep = height > 1 ? 2.0f / float(height - 1) : 0.0f;
    Rebuild();
}

void CWarpEffect::Map(float u, float v, float& outU, float& outV) const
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

void CWarpEffect::Rebuild()
{
    m_Offsets.clear();
    m_pScratch.reset();
    const auto fits = [](uint32_t size) { return size >= kMinimumSize && size <= kMaximumSize; };
    if (!fits(m_Width) || !fits(m_Height))
        return;
    m_Offsets.resize(size_t(m_Width) * m_Height);
    m_Reach = CRect {};
    for (uint32_t y = 0; y < m_Height; ++y) {
        const float v = float(y) * m_YStep - 1.0f;
        for (uint32_t x = 0; x < m_Width; ++x) {
            const float u = float(x) * m_XStep - 1.0f;
            float su = u;
            float sv = v;
            Map(u, v, su, sv);
            // A mapping that answers no number leaves the pixel in place.
            if (!std::isfinite(su) || !std::isfinite(sv)) {
                su = u;
                sv = v;
            }
            // A source at most kMaximumReach out lies within 1.5 sizes of
            // the pixel, which 16 bits hold for every size allowed.
            COffset& offset = m_Offsets[size_t(y) * m_Width + x];
            offset.dx = int16_t(NearestAreaPixel(Clamped(su, kMaximumReach), m_Width) - int32_t(x));
            offset.dy = int16_t(NearestAreaPixel(Clamped(sv, kMaximumReach), m_Height) - int32_t(y));
            m_Reach.left = offset.dx < m_Reach.left ? offset.dx : m_Reach.left;
            m_Reach.right = offset.dx > m_Reach.right ? offset.dx : m_Reach.right;
            m_Reach.top = offset.dy < m_Reach.top ? offset.dy : m_Reach.top;
            m_Reach.bottom = offset.dy > m_Reach.bottom ? offset.dy : m_Reach.bottom;
        }
    }
    m_pScratch = std::make_unique<CFrame>();
    m_pScratch->Create(m_Width, m_Height, GetFrameBitDepth());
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
        const COffset* offset = &m_Offsets[size_t(qy) * m_Width + uint32_t(source.left)];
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
    const bool inside = destination.left + m_Reach.left >= 0 && destination.top + m_Reach.top >= 0
        && destination.right - 1 + m_Reach.right < picture.width
        && destination.bottom - 1 + m_Reach.bottom < picture.height;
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
    if (m_Offsets.empty())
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
