// Building the real button an overlay button describes.
#include <cstdint>

#include "foundation/math/DrawableRange.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/text/TextSubstitution.h"
#include "overlays/toolkit/FrameOverlayButton.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ProxyDraw.h"
#include "ui/windows/JWindow.h"

namespace {

// A limit of this or less limits nothing.
constexpr int32_t kIgnoredMaximumSize = 5;

// Frame library index 0 means no image.
CFrame* ImageAt(uint32_t index)
{
    return index != 0 ? GetFrameList().GetAt(index) : nullptr;
}

CJString Substituted(const CJString& text, const CTextSubstitutionList* substitutions)
{
    return substitutions ? substitutions->Apply(text) : text;
}

// The plain kind, or its proxy-drawn variant.
template <class T>
T* NewControl(bool proxyDrawn, CJWindow* theme, const CJString& title, CJButton* groupLeader,
    CJWindowControlProxyDrawMixIn** proxyPart)
{
    if (!proxyDrawn)
        return new T(theme, title, groupLeader);
    auto* control = new CJButtonProxyDrawTemplate<T>(theme, title, groupLeader);
    *proxyPart = control;
    return control;
}

} // namespace

CJButton* CFrameOverlayButton::CreateButton(CTextSubstitutionList* substitutions, CJButton* groupLeader)
{
    // Only a button the game picked out of the layout for play is drawn by
    // the layout; one built for the editor is an ordinary window.
    return BuildButton(substitutions, groupLeader, IsSelected() && !IsGameEditorOpen());
}

CJButton* CFrameOverlayButton::BuildButton(
    CTextSubstitutionList* substitutions, CJButton* groupLeader, bool proxyDrawn)
{
    const CJString title = Substituted(m_Title[1], substitutions);
    const CJString toolTip = Substituted(m_ToolTip[1], substitutions);

    // The theme specifier only lends its theme to the button.
    CThemeSpecifier theme(m_Theme);
    CJWindowControlProxyDrawMixIn* proxyPart = nullptr;
    CJButton* button = nullptr;
    if (!m_bCheckBox) {
        button = NewControl<CJButton>(proxyDrawn, &theme, title, groupLeader, &proxyPart);
    } else if (m_CheckedImage != 0 && m_UncheckedImage != 0) {
        auto* box = NewControl<CJImageCheckBox>(proxyDrawn, &theme, title, groupLeader, &proxyPart);
        box->SetCheckedImage(ImageAt(m_CheckedImage));
        box->SetNormalImage(ImageAt(m_UncheckedImage));
        box->SetHoverImage(ImageAt(m_UncheckedImage));
        button = box;
    } else {
        button = NewControl<CJCheckBox>(proxyDrawn, &theme, title, groupLeader, &proxyPart);
    }
    if (proxyPart)
        SetProxyDrawTarget(proxyPart);

    button->SetTextJustification(m_TextJustification);
    // Sizes and positions read from a file are held to the drawable range,
    // so the toolkit's rectangle sums stay inside 32 bits.
    if (!m_bSizeAutomatically)
        button->SetSize(ClampSideToDrawable(m_Size.x), ClampSideToDrawable(m_Size.y));
    if (m_MaximumSize.x > kIgnoredMaximumSize && button->GetWidth() > m_MaximumSize.x)
        button->SetWidth(ClampSideToDrawable(m_MaximumSize.x));
    if (m_MaximumSize.y > kIgnoredMaximumSize && button->GetHeight() > m_MaximumSize.y)
        button->SetHeight(ClampSideToDrawable(m_MaximumSize.y));

    const int32_t x = ClampToDrawable(m_Position.x);
    const int32_t y = ClampToDrawable(m_Position.y);
    int32_t left = x;
    if (m_HotSpotJustification == kJustifyCenter)
        left = x - button->GetWidth() / 2;
    else if (m_HotSpotJustification == kJustifyRight)
        left = x - button->GetWidth();
    button->MoveTo(left, y);

    if (CFrame* normal = ImageAt(m_NormalImage)) {
        // The images' hot spots sit on the overlay's position, as a picture
        // overlay's would.
        button->SetImages(
            normal, ImageAt(m_PressedImage), ImageAt(m_HoverImage), m_bPositionFromImages, x, y);
    }
    if (m_bDrawHoverInBack)
        button->SetDrawHoverInBack(true);
    if (m_bDrawTitleAndImage)
        button->SetDrawTitleAndImage(true);
    if (!toolTip.IsEmpty())
        button->SetToolTipString(toolTip, 1);
    if (m_HoverScaleMultiplier > 0.0f)
        button->SetHoverScale(m_HoverScaleMultiplier, m_HoverScaleAdjustTime);
    return button;
}
