#include "overlays/pictures/BoxFrameOverlay.h"

#include <algorithm>
#include <utility>

#include "foundation/math/Rect.h"
#include "graphics/frames/FrameInterface.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/PointProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/pictures/PictureOverlayMath.h"

DEFINE_CLASS_INFO(CBoxFrameOverlay, CFrameOverlay, 1)

namespace {

CColorProperty* ColorWithAlpha(const char* name, uint32_t offset, uint32_t size, uint32_t red, uint32_t green,
    uint32_t blue, uint32_t alpha)
{
    auto* property = new CColorProperty(name, offset, size, 1, red, green, blue, alpha);
    property->SetWithAlpha(true);
    return property;
}

// A rectangle in 64-bit coordinates, right and bottom exclusive, so sizes
// read from a file can neither overflow nor wrap.
struct CWideRect {
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;

    bool IsUsedUp() const { return left >= right || top >= bottom; }
    bool Overlaps(const CWideRect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    void Shrink(int64_t by)
    {
        left += by;
        top += by;
        right -= by;
        bottom -= by;
    }
    // The same pixels inside visible; edges outside it are moved to just
    // outside it, where they still draw nothing.
    CRect ToRect(const CWideRect& visible) const
    {
        auto clamp = [](int64_t value, int64_t low, int64_t high) {
            return ClampToInt32(std::clamp(value, low - 1, high + 1));
        };
        CRect rect;
        rect.Set(clamp(left, visible.left, visible.right), clamp(top, visible.top, visible.bottom),
            clamp(right, visible.left, visible.right), clamp(bottom, visible.top, visible.bottom));
        return rect;
    }
};

} // namespace

BEGIN_CLASS_PROPERTIES(CBoxFrameOverlay)
    classInfo.AddProperty(new CPointProperty("Positon", PROPERTY_FIELD(m_Position), 1, 100, 100));
    classInfo.AddProperty(new CPointProperty("Size", PROPERTY_FIELD(m_Size), 1, 100, 100));
    classInfo.AddProperty(ColorWithAlpha("Fill Color", PROPERTY_FIELD(m_FillColor), 0, 0, 0, 255));
    classInfo.AddProperty(ColorWithAlpha("Outline Color", PROPERTY_FIELD(m_OutlineColor), 255, 255, 255, 255));
    classInfo.AddProperty(
        new CIntProperty("Outline Width", "pixels", PROPERTY_FIELD(m_OutlineWidth), 1, 1, nullptr, 0, 0));
END_CLASS_PROPERTIES()

CBoxFrameOverlay::CBoxFrameOverlay()
    : m_FillColor(0, 0, 0, 255)
    , m_OutlineColor(255, 255, 255, 255)
{
}

CBoxFrameOverlay::~CBoxFrameOverlay() = default;

void CBoxFrameOverlay::Draw(CFrameOverlayDrawContext& context)
{
    CFrameInterface* target = context.m_pTarget;
    if (!target)
        return;
    CWideRect box { m_Position.x, m_Position.y, int64_t(m_Position.x) + m_Size.x, int64_t(m_Position.y) + m_Size.y };
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    CRect targetRect;
    target->GetRect(targetRect);
    const CWideRect visible { targetRect.left, targetRect.top, targetRect.right, targetRect.bottom };
    if (!box.Overlaps(visible))
        return;

    // With an invisible outline the fill takes the whole box.
    int64_t rounds = m_OutlineColor.GetAlpha() != 0 ? std::max(m_OutlineWidth, 0) : 0;
    // Outlines that lie wholly around the visible area draw nothing: go
    // straight to the first one that may show. From there every round
    // moves an edge that is inside the visible area, so a huge box with a
    // huge outline width still ends within the target's size.
    const int64_t hidden = std::min({ visible.left - box.left, visible.top - box.top, box.right - visible.right,
        box.bottom - visible.bottom });
    if (hidden > 0) {
        const int64_t skipped = std::min(hidden, rounds);
        box.Shrink(skipped);
        rounds -= skipped;
    }
    for (; rounds > 0 && !box.IsUsedUp() && box.Overlaps(visible); --rounds) {
        const CRect outline = box.ToRect(visible);
        target->DrawRectangleOutline(outline.left, outline.top, outline.right, outline.bottom, m_OutlineColor);
        box.Shrink(1);
    }
    if (m_FillColor.GetAlpha() != 0 && !box.IsUsedUp() && box.Overlaps(visible))
        target->FillRect(box.ToRect(visible), m_FillColor);
}

void CBoxFrameOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}
