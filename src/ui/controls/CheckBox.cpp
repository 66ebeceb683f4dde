/*
 * Builds a toggle on top of the push button: pointer handling and ring logic stay in CJButton,
 * while Click, the size and the painting are replaced here. m_BoxSize links the parts, as it sets
 * the control's width, the box that is drawn and the place where the title starts. Draw paints the
 * title and then picks one of the virtual box methods from the hover, pressed and checked state.
 * CJImageCheckBox overrides those methods and derives m_BoxSize from its images, so the same Draw
 * serves both classes.
 */
#include "ui/controls/CheckBox.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameInterface.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/fonts/Font.h"
#include "ui/windows/DimmedBlitTypes.h"
#include "ui/windows/ToolkitFont.h"

// The box size has to be set before FitToTitle, which measures with it. A line height of 14 gives
// a box of 16.
CJCheckBox::CJCheckBox(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader)
    : CJButton(themeSpecifier, title, groupLeader)
    , m_BoxSize(uint32_t(GetFontLineHeight(GetFont()) + 2))
{
    FitToTitle();
}

CJCheckBox::CJCheckBox(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader)
    : CJCheckBox(themeSpecifier, CJString(title ? title : ""), groupLeader)
{
}

// One pixel separates box and title in the width: a box of 16 and a title of 50 make 67. The
// height is the larger of the box and the text height plus 2.
void CJCheckBox::FitToTitle()
{
    SetAlwaysFramed(false);
    const CJString& title = GetTitle();
    const int32_t titleWidth = GetTitleSizingWidth(GetFont(), title);
    const int32_t box = int32_t(m_BoxSize);
    SetSize(box + 1 + titleWidth, std::max(box, GetFontTextHeight(GetFont()) + 2));
}

void CJCheckBox::SetTitle(const CJString& title)
{
    CJWindow::SetTitle(title);
    FitToTitle();
}

void CJCheckBox::Click()
{
    // The checked member of a ring ignores the click altogether, so its command does not run again
    // either.
    if (GetChecked() != 0 && GetNextInRing())
        return;
    // The state changes before Activate, so the command or the parent already reads the new one,
    // and in a ring the other members are already cleared.
    SetChecked(GetChecked() != 0 ? 0 : 1);
    Activate();
}

void CJCheckBox::PlayClickSound()
{
    BroadcastToGamePlugIns(GetGamePlugInList(), CPlaySoundMessage("UI/Button Switch.wav"));
}

void CJCheckBox::DrawBoxDown(CFrameInterface* frame, int32_t x, int32_t y)
{
    const int32_t box = int32_t(m_BoxSize);
    DrawBevelBox(GetFont(), frame, CRect { x, y, x + box, y + box }, false, 15, true);
}

// Goes through the virtual DrawBoxNormal, so a subclass that overrides only that method changes
// the hover look too.
void CJCheckBox::DrawBoxHover(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawBoxNormal(frame, x, y);
}

void CJCheckBox::DrawBoxNormal(CFrameInterface* frame, int32_t x, int32_t y)
{
    const int32_t box = int32_t(m_BoxSize);
    DrawBevelBox(GetFont(), frame, CRect { x, y, x + box, y + box }, false, 15, true);
}

void CJCheckBox::DrawCheckMark(CFrameInterface* frame, int32_t x, int32_t y)
{
    // For a box of 16 the strokes run between 1 and 14, leaving the outermost pixel on each side
    // to the bevel.
    const int32_t far = int32_t(m_BoxSize) - 2;
    frame->DrawLine(x + 1, y + 1, x + far, y + far, GetColor(1));
    frame->DrawLine(x + far, y + 1, x + 1, y + far, GetColor(1));
}

void CJCheckBox::DrawCheckTitle(CFrameInterface* frame)
{
    DrawTitle(frame, int32_t(m_BoxSize), 1, 0);
}

void CJCheckBox::Draw(CFrameInterface* frame)
{
    // As soon as one of the button's own images is set, the skin does the painting and neither box
    // nor check mark is drawn.
    if (GetNormalImage() || GetPressedImage() || GetHoverImage()) {
        CJButton::Draw(frame);
        return;
    }
    // A disabled box fades its title and its bevel.
    const DimmedBlitTypes dimming(!IsEnabledInTree());
    DrawCheckTitle(frame);
    // While held down under the pointer the box is drawn without its mark, even if checked. With
    // the pointer dragged off, it falls back to the look of its current state.
    if (IsHover() && IsPressed()) {
        DrawBoxDown(frame, 0, 0);
    } else if (GetChecked() == 0) {
        if (IsHover())
            DrawBoxHover(frame, 0, 0);
        else
            DrawBoxNormal(frame, 0, 0);
    } else {
        DrawBoxDown(frame, 0, 0);
        DrawCheckMark(frame, 0, 0);
    }
    CJWindow::Draw(frame);
}

CJImageCheckBox::CJImageCheckBox(CJWindow* themeSpecifier, const CJString& title, CJButton* groupLeader)
    : CJCheckBox(themeSpecifier, title, groupLeader)
{
}

CJImageCheckBox::CJImageCheckBox(CJWindow* themeSpecifier, const char* title, CJButton* groupLeader)
    : CJCheckBox(themeSpecifier, title, groupLeader)
{
}

void CJImageCheckBox::SetNormalImage(CFrameInterface* image)
{
    m_pBoxNormalImage = image;
    FitToImages();
}

void CJImageCheckBox::SetHoverImage(CFrameInterface* image)
{
    m_pBoxHoverImage = image;
    FitToImages();
}

void CJImageCheckBox::SetCheckedImage(CFrameInterface* image)
{
    m_pBoxCheckedImage = image;
    FitToImages();
}

// Measures all three images again after each setter, so they can be set in any order or removed
// with null. Images of 16 by 16 and 18 by 14 give a box of 18 and a height of 16; with a title of
// 40 the control is 59 wide. The title's height plays no part.
void CJImageCheckBox::FitToImages()
{
    int32_t widest = 0;
    int32_t tallest = 0;
    for (CFrameInterface* image : { m_pBoxNormalImage, m_pBoxHoverImage, m_pBoxCheckedImage }) {
        if (!image)
            continue;
        widest = std::max(widest, int32_t(image->GetWidth()));
        tallest = std::max(tallest, int32_t(image->GetHeight()));
    }
    m_BoxSize = uint32_t(widest);
    const CJString& title = GetTitle();
    const int32_t titleWidth = GetTitleSizingWidth(GetFont(), title);
    SetSize(titleWidth + 1 + widest, tallest);
}

void CJImageCheckBox::DrawBoxDown(CFrameInterface* frame, int32_t x, int32_t y)
{
    // Without a normal image the plain bevel is drawn, even if there is a checked image; Draw then
    // adds that one through DrawCheckMark.
    if (!m_pBoxNormalImage) {
        CJCheckBox::DrawBoxDown(frame, x, y);
        return;
    }
    CFrameInterface* image = m_pBoxCheckedImage && GetChecked() != 0 ? m_pBoxCheckedImage : m_pBoxNormalImage;
    frame->BlitAt(image, x, y, &CBlitTrans::GetInstance());
}

void CJImageCheckBox::DrawBoxHover(CFrameInterface* frame, int32_t x, int32_t y)
{
    DrawBoxNormal(frame, x, y);
}

void CJImageCheckBox::DrawBoxNormal(CFrameInterface* frame, int32_t x, int32_t y)
{
    if (m_pBoxHoverImage)
        frame->BlitAt(m_pBoxHoverImage, x, y, &CBlitTrans::GetInstance());
    else
        CJCheckBox::DrawBoxNormal(frame, x, y);
}

void CJImageCheckBox::DrawCheckMark(CFrameInterface* frame, int32_t x, int32_t y)
{
    if (m_pBoxCheckedImage)
        frame->BlitAt(m_pBoxCheckedImage, x, y, &CBlitTrans::GetInstance());
    else
        CJCheckBox::DrawCheckMark(frame, x, y);
}

void CJImageCheckBox::DrawCheckTitle(CFrameInterface* frame)
{
    // Centred on the checked image; a short image puts the title above the top.
    const int32_t imageHeight = m_pBoxCheckedImage ? int32_t(m_pBoxCheckedImage->GetHeight()) : 0;
    const int32_t pointPixels = GetFontPointSizeInPixels(GetFont());
    // Divided as a double so that halves are rounded and not cut off: an image of 20 and a font of
    // 13 give 3.5, so 4, and an image of 10 gives -1.5, so -2.
    const int32_t y = int32_t(std::lround(double(imageHeight - pointPixels) / 2.0));
    DrawTitle(frame, int32_t(m_BoxSize), y, 0);
}
