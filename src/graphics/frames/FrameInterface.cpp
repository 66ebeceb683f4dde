/*
 * Supplies what every drawing surface shares: neutral answers for the optional slots, the mapping
 * between format bits and pixel depth, and helpers that end in the abstract slots. Positioned
 * blits become a pair of equally sized rectangles passed to Blit, rectangle outlines become four
 * thin fills, and point-to-point lines go to DrawLineF. No state is kept here, so a concrete frame
 * only has to get its own slots right.
 */
#include "graphics/frames/FrameInterface.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "foundation/math/Color.h"
#include "graphics/frames/Clipping.h"

DEFINE_ABSTRACT_CLASS_INFO(CFrameInterface, CObject, 2.0)

BEGIN_CLASS_PROPERTIES(CFrameInterface)
END_CLASS_PROPERTIES()

const CColor OpaqueWhite(255, 255, 255, 255);
const CColor OpaqueBlack(0, 0, 0, 255);
const CColor TransparentBlack(0, 0, 0, 0);

uint32_t CFrameInterface::BitDepthOfFlags(uint32_t flags)
{
    // Masking first lets compression and other bits be present: 0x102 & 0x1E0 is 0x100, which
    // gives 32. Two format bits at once match no case and give 0.
    switch (flags & kFormatMask) {
    case kFormat8:
        return 8;
    case kFormat16:
        return 16;
    case kFormat24:
        return 24;
    case kFormat32:
        return 32;
    default:
        return 0;
    }
}

uint32_t CFrameInterface::FlagsOfBitDepth(uint32_t depth)
{
    // The 0 for other depths doubles as a validity test; the frame record reader rejects a header
    // whose depth maps to 0.
    switch (depth) {
    case 8:
        return kFormat8;
    case 16:
        return kFormat16;
    case 24:
        return kFormat24;
    case 32:
        return kFormat32;
    default:
        return 0;
    }
}

CFrameInterface::~CFrameInterface() = default;

// --- base forms of the slots --------------------------------------------------------------

void* CFrameInterface::ReservedObjectQuery(uintptr_t)
{
    return nullptr;
}

CFrameInterface* CFrameInterface::GetTargetFrame()
{
    // A frame that is no proxy is its own target, so callers can ask without knowing which kind
    // they hold.
    return this;
}

bool CFrameInterface::GetMipMapForNativeVersion() const
{
    return true;
}

void CFrameInterface::SetMipMapForNativeVersion(bool) { }

CColorTable* CFrameInterface::GetPalette() const
{
    return nullptr;
}

bool CFrameInterface::ReservedFlagQuery() const
{
    return false;
}

uint32_t CFrameInterface::ReservedWordQueryA(uintptr_t) const
{
    return 0;
}

uint32_t CFrameInterface::ReservedWordQueryB(uintptr_t) const
{
    return 0;
}

uint32_t CFrameInterface::ReservedWordQueryC(uintptr_t) const
{
    return 0;
}

uint32_t CFrameInterface::ReservedTenWordQuery(const uintptr_t (&)[10]) const
{
    return 0;
}

uint32_t CFrameInterface::ReservedTwoWordQuery(uintptr_t, uintptr_t) const
{
    return 0;
}

// --- helpers --------------------------------------------------------------------------------

namespace {

// rect moved by (x, y); false when an edge leaves the 32-bit coordinates (a
// position read from data, far off every frame), which draws nothing.
bool MoveRectChecked(const CRect& rect, int32_t x, int32_t y, CRect& out)
{
    // The sums are made in 64 bits because signed 32-bit overflow is undefined. An edge at
    // 2147483000 moved by 1000 gives 2147484000, above INT32_MAX, and the move is refused.
    const int64_t left = int64_t(rect.left) + x, top = int64_t(rect.top) + y;
    const int64_t right = int64_t(rect.right) + x, bottom = int64_t(rect.bottom) + y;
    for (const int64_t edge : { left, top, right, bottom })
        if (edge < INT32_MIN || edge > INT32_MAX)
            return false;
    // Written only after all four edges have passed, so out is untouched on failure.
    out.Set(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    return true;
}

} // namespace

bool CFrameInterface::BlitAt(CFrameInterface* source, int32_t x, int32_t y, CBlitType* type)
{
    CRect sourceRect;
    source->GetRect(sourceRect);
    CRect destRect;
    if (!MoveRectChecked(sourceRect, x, y, destRect))
        return false;
    // The source rectangle starts at the source's offset, which puts the hot spot on (x, y):
    // offset -10, width 32 and x 100 turn -10..22 into 90..122. Both rectangles are locals, so
    // Blit may change them.
    return Blit(source, &sourceRect, &destRect, type);
}

bool CFrameInterface::BlitAtClipped(CFrameInterface* source, int32_t x, int32_t y, const CRect& clip, CBlitType* type)
{
    CRect sourceRect;
    source->GetRect(sourceRect);
    CRect destRect;
    if (!MoveRectChecked(sourceRect, x, y, destRect))
        return false;
    // Both rectangles go in together because Blit needs them equal in size after the cut.
    if (!ClipBlitRectangles(clip, sourceRect, destRect))
        return false;
    return Blit(source, &sourceRect, &destRect, type);
}

void CFrameInterface::RemapRectangle(int32_t left, int32_t top, int32_t right, int32_t bottom, const CColorTable& table)
{
    // Reversed edges are ignored here, not swapped as in DrawRectangleFrame.
    if (left > right || top > bottom)
        return;
    CRect rect;
    rect.Set(left, top, right, bottom);
    RemapRect(rect, table);
}

void CFrameInterface::DrawRectangleFrame(const CRect& rect, const CColor& color)
{
    CRect r = rect;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    // Right and bottom are exclusive, hence the - 1 on those sides. For (0, 0, 10, 5) the strips
    // are rows 0 and 4 and columns 0 and 9.
    FillRectangle(r.left, r.top, r.right, r.top + 1, color);
    FillRectangle(r.left, r.bottom - 1, r.right, r.bottom, color);
    FillRectangle(r.left, r.top, r.left + 1, r.bottom, color);
    FillRectangle(r.right - 1, r.top, r.right, r.bottom, color);
}

void CFrameInterface::DrawRectangleOutline(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                           const CColor& color)
{
    CRect rect;
    rect.Set(left, top, right, bottom);
    DrawRectangleFrame(rect, color);
}

void CFrameInterface::DrawLineBetweenPoints(const CFPoint& a, const CFPoint& b, const CColor& color, float width)
{
    DrawLineF(a.x, a.y, b.x, b.y, color, width);
}
