/*
 * Draws one frame library entry at a fixed position. Draw looks the picture up by index each time,
 * works out its middle as the hot spot, and blits it while a transform scope built on that hot
 * spot is alive. The description uses the same index rule as the lookup, so the name matches the
 * picture drawn.
 */
#include "overlays/pictures/FrameOverlayFrameOverlay.h"

#include "foundation/math/DrawableRange.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/pictures/PictureOverlayMath.h"

DEFINE_CLASS_INFO(CFrameOverlayFrameOverlay, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlayFrameOverlay)
    classInfo.AddProperty(new CListProperty("Image", PROPERTY_FIELD(m_Image), &GetFrameList(), 1, nullptr));
    classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
END_CLASS_PROPERTIES()

CFrameOverlayFrameOverlay::~CFrameOverlayFrameOverlay() = default;

CFrame* CFrameOverlayFrameOverlay::GetImage() const
{
    return GetFrameList().GetAt(m_Image);
}

void CFrameOverlayFrameOverlay::Draw(CFrameOverlayDrawContext& context)
{
    CFrame* image = GetImage();
    // Checked first, because the hot spot below reads the picture's size.
    if (!image || !context.m_pTarget || !IsDrawablePoint(m_Position))
        return;
    // The picture turns and scales about its middle (integer halves).
    const CFPoint hotSpot { float(int64_t(m_Position.x) + image->GetWidth() / 2),
        float(int64_t(m_Position.y) + image->GetHeight() / 2) };
    // A 33 by 17 picture at (10, 20) has its hot spot at (26, 28). The scope has to be set up
    // before the blit and outlive it.
    CSeparateOpacityTransformScope transform(context, hotSpot);
    context.m_pTarget->BlitAt(image, m_Position.x, m_Position.y, &CBlitTrans::GetInstance());
}

void CFrameOverlayFrameOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

CJString& CFrameOverlayFrameOverlay::GetDescription(CJString& out, const char* removeText) const
{
    CFrameList& frames = GetFrameList();
    const uint32_t count = frames.GetCount();
    // Past the end the overlay draws entry 0, so it names entry 0.
    const char* entryName = count ? frames.GetItemName(m_Image < count ? m_Image : 0) : nullptr;
    // An empty library passes a null entry name.
    return DescribeWithEntryFileName(*this, out, removeText, entryName);
}
