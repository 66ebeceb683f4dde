/*
 * Shows a push button as a picture, from a stored theme, position and title. Draw substitutes into
 * the translated title, has BuildButton make the control, measures it and paints it through
 * DrawDetachedWindow, which it shares with the window overlay. SetTitle keeps the two title slots
 * in step: Draw reads slot 1, GetDescription slot 0.
 */
#include "overlays/toolkit/FrameOverlayJButtonOverlay.h"

#include <memory>

#include "foundation/math/Rect.h"
#include "objects/libraries/Localization.h"
#include "objects/libraries/SkinThemeList.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/pictures/PictureOverlayMath.h"
#include "overlays/toolkit/FrameOverlayJWindowOverlay.h"
#include "ui/controls/Button.h"
#include "ui/windows/JWindow.h"

DEFINE_CLASS_INFO(CFrameOverlayJButtonOverlay, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlayJButtonOverlay)
    classInfo.AddProperty(
        new CListProperty("Skin Theme", PROPERTY_FIELD(m_Theme), &CSkinThemeList::GetInstance(), 1, nullptr));
    classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
    classInfo.AddProperty(new CJStringProperty(CJStringProperty::kLocalized, "Title", PROPERTY_FIELD(m_Title), 1, ""));
END_CLASS_PROPERTIES()

CFrameOverlayJButtonOverlay::~CFrameOverlayJButtonOverlay() = default;

CJButton* CFrameOverlayJButtonOverlay::BuildButton(CJWindow* themeParent, const CJString& title) const
{
    auto* button = new CJButton(themeParent, title, nullptr);
    button->MoveTo(m_Position.x, m_Position.y);
    return button;
}

void CFrameOverlayJButtonOverlay::Draw(CFrameOverlayDrawContext& context)
{
    // The button is not built yet and has no known size, so a default CPoint stands in and only
    // the position is really tested.
    if (!context.m_pTarget || !IsDrawableWindowPlacement(m_Position, CPoint()))
        return;
    const CJString title = context.Substitute(m_Title[1]);
    CThemeSpecifier themeParent(m_Theme);
    // Declared after themeParent and so destroyed before it, as BuildButton requires.
    const std::unique_ptr<CJButton> button(BuildButton(&themeParent, title));
    // The button turns and scales about its centre (integer halves).
    const CRect& rect = button->GetRect();
    // Only the size is taken from the rectangle: a button 75 wide at x 100 gives 75 / 2 + 100 =
    // 137.
    const CFPoint hotSpot { float((rect.right - rect.left) / 2 + m_Position.x),
        float((rect.bottom - rect.top) / 2 + m_Position.y) };
    // The hot spot needs the button's real size, so the button is built before this scope opens.
    CSeparateOpacityTransformScope transform(context, hotSpot);
    DrawDetachedWindow(*button, context.m_pTarget);
}

void CFrameOverlayJButtonOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

CJString& CFrameOverlayJButtonOverlay::GetDescription(CJString& out, const char* removeText) const
{
    GetClassInfo()->GetFriendlyName(out, removeText);
    out += " ";
    out += m_Title[0];
    return out;
}

void CFrameOverlayJButtonOverlay::SetTitle(const CJString& text)
{
    m_Title[0] = text;
    TranslatePropertyText(m_Title);
}
