#include "game/sprites/PixelOverlap.h"

#include <cstdint>
#include <cstring>

#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"

namespace {

struct CScratchFrames {
    CFrame a;
    CFrame b;
};

CScratchFrames& Scratch()
{
    static CScratchFrames frames;
    return frames;
}

// Makes the scratch frame at least width x height in the frame bit depth,
// clears that corner and draws the region into it at (0, 0).
void DrawIntoScratch(CFrame& scratch, CFrameInterface* source, const CRect& region, uint32_t depth)
{
    const uint32_t width = uint32_t(region.GetWidth());
    const uint32_t height = uint32_t(region.GetHeight());
    const uint32_t keptWidth = scratch.GetWidth() > width ? scratch.GetWidth() : width;
    const uint32_t keptHeight = scratch.GetHeight() > height ? scratch.GetHeight() : height;
    if (scratch.GetBitDepth() != depth || keptWidth != scratch.GetWidth()
        || keptHeight != scratch.GetHeight())
        scratch.Create(keptWidth, keptHeight, depth);
    CRect corner { 0, 0, int32_t(width), int32_t(height) };
    scratch.ClearRect(corner);
    CRect sourceRect = region;
    scratch.Blit(source, &sourceRect, &corner, &CBlitTrans::GetInstance());
}

const uint8_t* Row(const CFrame& frame, uint32_t y, uint32_t bytes)
{
    return frame.GetPixels() + uintptr_t(frame.GetRowOffsets()[y]) * bytes;
}

template <uint32_t Bytes> bool IsSolid(const uint8_t* p)
{
    if constexpr (Bytes == 1)
        return p[0] != 0;
    else if constexpr (Bytes == 2)
        return (p[0] | p[1]) != 0;
    else if constexpr (Bytes == 3)
        return (p[0] | p[1] | p[2]) != 0;
    else
        return p[3] > 4;
}

struct CCommonPixels {
    uint64_t count = 0;
    uint64_t sumX = 0;
    uint64_t sumY = 0;
};

// Walks the two scratch frames over width x height. With stopAtFirst the
// walk ends at the first common solid pixel.
template <uint32_t Bytes>
CCommonPixels FindCommon(const CFrame& a, const CFrame& b, uint32_t width, uint32_t height, bool stopAtFirst)
{
    CCommonPixels common;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* rowA = Row(a, y, Bytes);
        const uint8_t* rowB = Row(b, y, Bytes);
        for (uint32_t x = 0; x < width; ++x) {
            if (!IsSolid<Bytes>(rowA + x * Bytes) || !IsSolid<Bytes>(rowB + x * Bytes))
                continue;
            ++common.count;
            if (stopAtFirst)
                return common;
            common.sumX += x;
            common.sumY += y;
        }
    }
    return common;
}

} // namespace

bool TestPixelOverlap(CFrameInterface* frameA, const CRect& regionA, CFrameInterface* frameB,
    const CRect& regionB, CFPoint* hitA, CFPoint* hitB)
{
    if (!frameA || !frameB || regionA.IsEmpty() || regionB.IsEmpty())
        return false;
    const uint32_t depth = GetFrameBitDepth();
    CScratchFrames& scratch = Scratch();
    DrawIntoScratch(scratch.a, frameA, regionA, depth);
    DrawIntoScratch(scratch.b, frameB, regionB, depth);
    if (!scratch.a.GetPixels() || !scratch.b.GetPixels())
        return false;

    const uint32_t width = uint32_t(regionA.GetWidth());
    const uint32_t height = uint32_t(regionA.GetHeight());
    const bool wantPoints = hitA || hitB;
    CCommonPixels common;
    switch (scratch.b.GetBitDepth()) {
    case 8:
        common = FindCommon<1>(scratch.a, scratch.b, width, height, !wantPoints);
        break;
    case 16:
        common = FindCommon<2>(scratch.a, scratch.b, width, height, !wantPoints);
        break;
    case 24:
        common = FindCommon<3>(scratch.a, scratch.b, width, height, !wantPoints);
        break;
    case 32:
        common = FindCommon<4>(scratch.a, scratch.b, width, height, !wantPoints);
        break;
    default:
        return false;
    }
    if (common.count == 0)
        return false;
    if (wantPoints) {
        const float meanX = float(double(common.sumX) / double(common.count));
        const float meanY = float(double(common.sumY) / double(common.count));
        if (hitA) {
            hitA->x = float(regionA.left) + meanX;
            hitA->y = float(regionA.top) + meanY;
        }
        if (hitB) {
            hitB->x = float(regionB.left) + meanX;
            hitB->y = float(regionB.top) + meanY;
        }
    }
    return true;
}
