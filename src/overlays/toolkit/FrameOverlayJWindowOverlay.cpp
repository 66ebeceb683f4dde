/*
 * Shows a frame window as a picture, built from stored fields, and supplies two helpers that the
 * button overlay uses as well. Draw checks the placement before doing any sums with it, opens the
 * transform, builds the window and hands it to DrawDetachedWindow. The size is a stored field, so
 * the hot spot is worked out before a window exists.
 */
#include "overlays/toolkit/FrameOverlayJWindowOverlay.h"

#include <memory>

#include "foundation/math/DrawableRange.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/Localization.h"
#include "objects/libraries/SkinThemeList.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/pictures/PictureOverlayMath.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/JWindow.h"

DEFINE_CLASS_INFO(CFrameOverlayJWindowOverlay, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlayJWindowOverlay)
    classInfo.AddProperty(
        new CListProperty("Skin Theme", PROPERTY_FIELD(m_Theme), &CSkinThemeList::GetInstance(), 1, nullptr));
    classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
    // The last two numbers match m_Size's initial value in the header; keep the two in step.
    classInfo.AddProperty(new CPointProperty("Size", PROPERTY_FIELD(m_Size), 1, 100, 100));
    classInfo.AddProperty(
        new CBoolProperty("Transparent Background", PROPERTY_FIELD(m_bTransparent), 1, 0, nullptr));
    classInfo.AddProperty(new CJStringProperty(CJStringProperty::kLocalized, "Title", PROPERTY_FIELD(m_Title), 1, ""));
    classInfo.AddProperty(
        new CListProperty("Icon Sequence", PROPERTY_FIELD(m_IconSequence), &GetSequenceList(), 1, nullptr));
END_CLASS_PROPERTIES()

void DrawDetachedWindow(CJWindow& window, CFrameInterface* target)
{
    const CRect& rect = window.GetRect();
    COffsetClippedProxyFrame proxy(target);
    // A window whose rectangle starts at (40, 25) gets the offset (-40, -25), and its own point
    // (0, 0) lands at (40, 25) on the target.
    proxy.SetOffset(-rect.left, -rect.top);
    window.Draw(&proxy);
}

bool IsDrawableWindowPlacement(const CPoint& position, const CPoint& size)
{
    // Negative sizes need their own test, since the upper limits alone would let them through. A
    // size of 0 passes, and so does one of exactly kFarthestDrawable.
    return IsDrawableCoordinate(position.x) && IsDrawableCoordinate(position.y) && size.x >= 0 && size.y >= 0
        && size.x <= kFarthestDrawable && size.y <= kFarthestDrawable;
}

CFrameOverlayJWindowOverlay::~CFrameOverlayJWindowOverlay() = default;

CJFrameWindow* CFrameOverlayJWindowOverlay::BuildWindow(CJWindow* themeParent, const CJString& title) const
{
    auto* window = new CJFrameWindow(themeParent, title);
    window->SetSize(m_Size.x, m_Size.y);
    window->MoveTo(m_Position.x, m_Position.y);
    window->SetTransparent(m_bTransparent);
    // The frame-window skin draws this entry of the sequence library as the
    // window's icon.
    window->SetSkinFrameIndex(int32_t(m_IconSequence));
    return window;
}

void CFrameOverlayJWindowOverlay::Draw(CFrameOverlayDrawContext& context)
{
    // Has to come before the hot spot, whose integer sums rely on values inside the drawable
    // range.
    if (!context.m_pTarget || !IsDrawableWindowPlacement(m_Position, m_Size))
        return;
    // The window turns and scales about its middle (integer halves).
    const CFPoint hotSpot { float(m_Position.x + m_Size.x / 2), float(m_Position.y + m_Size.y / 2) };
    // At position (100, 50) with size 75 x 40 the hot spot is (100 + 37, 50 + 20), that is (137,
    // 70).
    CSeparateOpacityTransformScope transform(context, hotSpot);
    const CJString title = context.Substitute(m_Title[1]);
    CThemeSpecifier themeParent(m_Theme);
    // Destroyed before themeParent because it is declared after it; swapping the two would leave
    // the window with a dead parent.
    const std::unique_ptr<CJFrameWindow> window(BuildWindow(&themeParent, title));
    DrawDetachedWindow(*window, context.m_pTarget);
}

void CFrameOverlayJWindowOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

CJString& CFrameOverlayJWindowOverlay::GetDescription(CJString& out, const char* removeText) const
{
    GetClassInfo()->GetFriendlyName(out, removeText);
    out += " ";
    // The stored text is used here, so the description does not change with the translation.
    out += m_Title[0];
    return out;
}

void CFrameOverlayJWindowOverlay::SetTitle(const CJString& text)
{
    m_Title[0] = text;
    TranslatePropertyText(m_Title);
}
