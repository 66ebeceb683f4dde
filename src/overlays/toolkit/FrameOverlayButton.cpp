#include "overlays/toolkit/FrameOverlayButton.h"

#include <memory>

#include "graphics/frames/FrameList.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "objects/libraries/SkinThemeList.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/TemplateValueProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "ui/controls/Button.h"

DEFINE_CLASS_INFO(CFrameOverlayButton, CFrameOverlayPositionMarker, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlayButton)
classInfo.AddProperty(
    new CBoolProperty("Size Automatically", PROPERTY_FIELD(m_bSizeAutomatically), 1, 0, nullptr));
classInfo.AddProperty(new CPointProperty("Maximum Size", PROPERTY_FIELD(m_MaximumSize), 1, 0, 0));
classInfo.AddProperty(
    new CListProperty("Skin Theme", PROPERTY_FIELD(m_Theme), &CSkinThemeList::GetInstance(), 1, nullptr));
classInfo.AddProperty(
    new CListProperty("Normal Image", PROPERTY_FIELD(m_NormalImage), &GetFrameList(), 1, nullptr));
classInfo.AddProperty(
    new CListProperty("Hover Image", PROPERTY_FIELD(m_HoverImage), &GetFrameList(), 1, nullptr));
classInfo.AddProperty(
    new CListProperty("Pressed Image", PROPERTY_FIELD(m_PressedImage), &GetFrameList(), 1, nullptr));
classInfo.AddProperty(
    new CBoolProperty("Get Position From Images", PROPERTY_FIELD(m_bPositionFromImages), 1, 0, nullptr));
classInfo.AddProperty(
    new CBoolProperty("Draw Title And Image", PROPERTY_FIELD(m_bDrawTitleAndImage), 1, 0, nullptr));
classInfo.AddProperty(
    new CBoolProperty("Draw Hover In Back", PROPERTY_FIELD(m_bDrawHoverInBack), 1, 0, nullptr));
classInfo.AddProperty(
    new CBoolProperty("Is A Toggleable Check Box", PROPERTY_FIELD(m_bCheckBox), 1, 0, nullptr));
classInfo.AddProperty(new CListProperty(
    "Check Box Checked Image", PROPERTY_FIELD(m_CheckedImage), &GetFrameList(), 1, nullptr));
classInfo.AddProperty(new CListProperty(
    "Check Box Unchecked Image", PROPERTY_FIELD(m_UncheckedImage), &GetFrameList(), 1, nullptr));
classInfo.AddProperty(new CListProperty("Hot Spot Justification", PROPERTY_FIELD(m_HotSpotJustification),
    &GetJustifyCodeTable(), 1, "Justify Left"));
classInfo.AddProperty(new CListProperty(
    "Text Justification", PROPERTY_FIELD(m_TextJustification), &GetJustifyCodeTable(), 1, "Justify Center"));
classInfo.AddProperty(new CFloatProperty(
    "Hover Scale Multiplier", PROPERTY_FIELD(m_HoverScaleMultiplier), 1, 0.0f, nullptr, 0.0f, 1.0f, 0.05f));
classInfo.AddProperty(new CFloatProperty("Hover Scale Adjust Time", "seconds",
    PROPERTY_FIELD(m_HoverScaleAdjustTime), 1, 0.1f, nullptr, 0.0f, 0.0f, 0.05f));
END_CLASS_PROPERTIES()

CFrameOverlayButton::~CFrameOverlayButton() = default;

void CFrameOverlayButton::SetProxyDrawTarget(CJWindowControlProxyDrawMixIn* target)
{
    m_RealButton.Set(target);
}

void CFrameOverlayButton::Draw(CFrameOverlayDrawContext& context)
{
    if (!context.m_pTarget)
        return;
    if (context.m_bEditing)
        DrawEditingButton(context);
    if (CJWindowControlProxyDrawMixIn* button = m_RealButton.Get())
        DrawRealButton(context, *button);
}

void CFrameOverlayButton::DrawEditingButton(CFrameOverlayDrawContext& context)
{
    // Always the plain kind: a proxy-drawn one would draw nothing here, and
    // linking it would take the overlay away from its real button.
    const std::unique_ptr<CJButton> button(BuildButton(context.m_pSubstitutions, nullptr, false));
    // Its own coordinates land at its rectangle, which it stays inside, as
    // the window tree would draw it (an image button's content origin is its
    // images' hot spot, so the offset counts it in).
    COffsetClippedProxyFrame proxy(context.m_pTarget);
    button->SetDrawOffsetAndClip(&proxy);
    button->Draw(&proxy);
}

void CFrameOverlayButton::DrawRealButton(
    CFrameOverlayDrawContext& context, CJWindowControlProxyDrawMixIn& button)
{
    // A button carried by a moving timeline takes no input until the
    // timeline first comes to rest; after that it keeps taking it.
    if (!context.m_bAnimating)
        button.SetInputEnabled(true);
    CFPoint centre;
    button.GetCentre(centre);
    // Unlike the pictures, the real button moves with the layout even while
    // the game's editor window is open.
    CCombinedTransformScope transform(context, centre, TransformSuppression::kNever);
    // The button keeps its rectangle in window coordinates; the window
    // offset lines its picture up with the overlays drawn around it.
    COffsetClippedProxyFrame windowProxy(context.m_pTarget);
    windowProxy.SetOffset(context.m_WindowOffsetX, context.m_WindowOffsetY);
    // The button sets this one's offset and clip to its own rectangle.
    COffsetClippedProxyFrame buttonProxy(&windowProxy);
    button.DrawThroughProxy(&buttonProxy);
}
