#include "game/sprites/PixelOverlap.h"

#include <cstddef>
#include <cstdint>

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

// A region's pixels: its first pixel and the bytes from row to row.
struct CPixelRows {
    const uint8_t* first = nullptr;
    size_t pitch = 0;
};

CPixelRows RowsOfScratch(const CFrame& scratch)
{
    const size_t bytes = scratch.GetBytesPerPixel();
    return { scratch.GetPixels() + size_t(scratch.GetRowOffsets()[0]) * bytes,
        size_t(scratch.GetRowPitch()) * bytes };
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

// Walks the two regions over width x height. With stopAtFirst the walk
// ends at the first common solid pixel; otherwise every one is counted,
// without a branch per pixel.
template <uint32_t Bytes, class Solid>
CCommonPixels FindCommon(
    CPixelRows a, CPixelRows b, uint32_t width, uint32_t height, bool stopAtFirst, const Solid& isSolid)
{
    CCommonPixels common;
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* rowA = a.first + y * a.pitch;
        const uint8_t* rowB = b.first + y * b.pitch;
        if (stopAtFirst) {
            for (uint32_t x = 0; x < width; ++x) {
                if (isSolid(rowA + x * Bytes) && isSolid(rowB + x * Bytes)) {
                    common.count = 1;
                    return common;
                }
            }
            continue;
        }
        uint64_t count = 0;
        uint64_t sumX = 0;
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t both = uint32_t(isSolid(rowA + x * Bytes)) & uint32_t(isSolid(rowB + x * Bytes));
            count += both;
            sumX += both * x;
        }
        common.count += count;
        common.sumX += sumX;
        common.sumY += count * y;
    }
    return common;
}

// --- the 32-bit shortcut ---------------------------------------------------------------------------
// Drawn into a cleared 32-bit scratch frame, a plain 32-bit pixel comes out
// with an alpha that depends on its own alpha and the mode's opacity alone,
// and grows with it. So at 32 bits the test reads the frames themselves: a
// pixel is solid from some alpha on. That alpha is found by drawing a ramp
// of all 256 alphas through the mode itself, again whenever the mode's
// opacity changes; the answers are those of the scratch frames. Should the
// drawing ever not grow with the alpha, the scratch frames are used.
class CSolidAlphaThreshold {
public:
    // False when no single alpha separates solid from not solid.
    bool Update(CBlitTrans& mode)
    {
        if (!m_bMade || mode.GetOpacity() != m_Opacity)
            Make(mode);
        return m_bUsable;
    }
    uint8_t Get() const { return m_Threshold; }

private:
    void Make(CBlitTrans& mode)
    {
        CFrame ramp;
        ramp.Create(256, 1, 32);
        uint8_t* pixels = ramp.GetPixels();
        for (uint32_t alpha = 0; alpha < 256; ++alpha) {
            pixels[alpha * 4 + 0] = pixels[alpha * 4 + 1] = pixels[alpha * 4 + 2] = 255;
            pixels[alpha * 4 + 3] = uint8_t(alpha);
        }
        CFrame drawn;
        drawn.Create(256, 1, 32);
        CRect sourceRect { 0, 0, 256, 1 };
        CRect destRect = sourceRect;
        drawn.Blit(&ramp, &sourceRect, &destRect, &mode);
        uint32_t first = 256;
        m_bUsable = true;
        for (uint32_t alpha = 0; alpha < 256; ++alpha) {
            const bool solid = IsSolid<4>(drawn.GetPixels() + alpha * 4);
            if (solid && first == 256)
                first = alpha;
            m_bUsable = m_bUsable && solid == (first != 256);
        }
        // Nothing solid at all: alpha 255 is not solid either, so no
        // threshold answers for it.
        m_bUsable = m_bUsable && first != 256;
        m_Threshold = uint8_t(first < 256 ? first : 255);
        m_Opacity = mode.GetOpacity();
        m_bMade = true;
    }

    float m_Opacity = 0.0f;
    uint8_t m_Threshold = 0;
    bool m_bMade = false;
    bool m_bUsable = false;
};

bool IsPlain32(const CFrameInterface* frame)
{
    return frame->GetBitDepth() == 32 && frame->GetBytesPerPixel() == 4 && !frame->IsCompressed()
        && frame->GetPixels();
}

// The region's pixels in the frame, when it lies wholly inside it.
bool RowsOfRegion(const CFrameInterface* frame, const CRect& region, CPixelRows& out)
{
    CRect bounds;
    frame->GetRect(bounds);
    if (region.left < bounds.left || region.top < bounds.top || region.right > bounds.right
        || region.bottom > bounds.bottom)
        return false;
    const uint32_t x = uint32_t(region.left - bounds.left);
    const uint32_t y = uint32_t(region.top - bounds.top);
    out.first = frame->GetPixels() + (size_t(frame->GetRowOffsets()[y]) + x) * 4;
    out.pitch = size_t(frame->GetRowPitch()) * 4;
    return true;
}

bool FindCommonDirect32(CFrameInterface* frameA, const CRect& regionA, CFrameInterface* frameB,
    const CRect& regionB, bool stopAtFirst, CCommonPixels& out)
{
    CPixelRows a, b;
    if (!IsPlain32(frameA) || !IsPlain32(frameB) || !RowsOfRegion(frameA, regionA, a)
        || !RowsOfRegion(frameB, regionB, b))
        return false;
    static CSolidAlphaThreshold threshold;
    if (!threshold.Update(CBlitTrans::GetInstance()))
        return false;
    const uint8_t solidFrom = threshold.Get();
    out = FindCommon<4>(a, b, uint32_t(regionA.GetWidth()), uint32_t(regionA.GetHeight()), stopAtFirst,
        [solidFrom](const uint8_t* p) { return p[3] >= solidFrom; });
    return true;
}

} // namespace

bool TestPixelOverlap(CFrameInterface* frameA, const CRect& regionA, CFrameInterface* frameB,
    const CRect& regionB, CFPoint* hitA, CFPoint* hitB)
{
    if (!frameA || !frameB || regionA.IsEmpty() || regionB.IsEmpty())
        return false;
    const bool wantPoints = hitA || hitB;
    const uint32_t depth = GetFrameBitDepth();
    CCommonPixels common;
    if (depth != 32 || !FindCommonDirect32(frameA, regionA, frameB, regionB, !wantPoints, common)) {
        CScratchFrames& scratch = Scratch();
        DrawIntoScratch(scratch.a, frameA, regionA, depth);
        DrawIntoScratch(scratch.b, frameB, regionB, depth);
        if (!scratch.a.GetPixels() || !scratch.b.GetPixels())
            return false;
        const CPixelRows a = RowsOfScratch(scratch.a);
        const CPixelRows b = RowsOfScratch(scratch.b);
        const uint32_t width = uint32_t(regionA.GetWidth());
        const uint32_t height = uint32_t(regionA.GetHeight());
        switch (scratch.b.GetBitDepth()) {
        case 8:
            common = FindCommon<1>(a, b, width, height, !wantPoints, IsSolid<1>);
            break;
        case 16:
            common = FindCommon<2>(a, b, width, height, !wantPoints, IsSolid<2>);
            break;
        case 24:
            common = FindCommon<3>(a, b, width, height, !wantPoints, IsSolid<3>);
            break;
        case 32:
            common = FindCommon<4>(a, b, width, height, !wantPoints, IsSolid<4>);
            break;
        default:
            return false;
        }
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
