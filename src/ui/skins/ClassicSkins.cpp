/*
 * Draws the classic look with wrapped textures, bevels and the window's own font, without theme
 * options. Buttons continue their parent's texture, then show an image, a title or both, and end
 * with a bevel or hover image. Frame windows do all their drawing in DrawBackground, with sizes in
 * the title bar derived from the font's line height. DrawButtonTitle is shared with the alpha
 * button skin.
 */
#include "ui/skins/ClassicSkins.h"

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "ui/windows/TextFitting.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kAllEdges = 15;

void BlitTexture(CFrameInterface* frame, CFrameInterface* texture, CRect source, CRect dest)
{
    // A null texture or an empty target is skipped here, so callers can pass optional textures and
    // small windows unchecked.
    if (texture && !dest.IsEmpty())
        frame->Blit(texture, &source, &dest, &CBlitNormalWrapPow2::GetInstance());
}

} // namespace

void DrawButtonTitle(CSkinnedButton* button, CFrameInterface* frame, int32_t width, int32_t y, int32_t offset)
{
    const int32_t g = button->GetTitleLineGap();
    const int32_t alignment = button->GetTitleAlignment();
    // The x is the left edge, middle or right edge of the title, depending on the alignment, which
    // is therefore passed on to DrawTitle as well. With width 100, gap 4 and offset 1 it is 6, 51
    // or 96.
    int32_t x = g + offset + 1;
    if (alignment == 1)
        x = width / 2 + offset;
    else if (alignment == 2)
        x = width - g + offset - 1;
    button->DrawTitle(frame, x, y, alignment);
}

// --- button ------------------------------------------------------------------------------------

CJWindowClassicButtonSkin::CJWindowClassicButtonSkin(CSkinnedButton* button, CJWindowClassicTheme* theme)
    : CButtonSkin(button)
    , m_pTheme(theme)
{
}

void CJWindowClassicButtonSkin::SetUpButton()
{
    CFont* font = m_pWindow->GetFont();
    const CJString& title = m_pWindow->GetTitle();
    const int32_t w = GetTitleSizingWidth(font, title);
    const int32_t h = GetFontTextHeight(font);
    const int32_t g = m_pWindow->GetTitleLineGap();
    m_pWindow->SetSize(w + 2 * g + 2, h + 2 * g + 2);
}

void CJWindowClassicButtonSkin::Draw(CFrameInterface* frame)
{
    CSkinnedButton* button = m_pWindow;
    const CPoint size = button->GetContentSize();
    const int32_t w = size.x, h = size.y;
    const int32_t g = button->GetTitleLineGap();
    const int32_t p = button->LooksPressed() ? 1 : 0;
    CFrameInterface* normal = button->GetNormalImage();
    CFrameInterface* pressed = button->GetPressedImage();

    if ((!normal || g != 0) && !button->IsTransparent()) {
        // The parent's texture continues under the button.
        const int32_t left = button->GetRect().left, top = button->GetRect().top;
        // Source and target shrink together by p, so the texture moves with the press and is not
        // stretched. A pressed 80 by 24 button at 40, 20 reads 40, 20, 119, 43 and fills 1, 1, 80,
        // 24.
        BlitTexture(frame, button->GetBackgroundTexture(), { left, top, left + w - p, top + h - p }, { p, p, w, h });
    }
    if (normal || pressed) {
        CSkinOpacityScope opacity;
        if (!button->IsEnabledInTree())
            opacity.SetImageOpacity(0.4f);
        // A button with both images shows only the pressed one, while pressed.
        if (pressed) {
            if (p)
                frame->BlitAt(pressed, g, g, &CBlitTrans::GetInstance());
        } else {
            // The normal image cannot be null here: the outer test needs one of the two, and there
            // is no pressed one.
            frame->BlitAt(normal, g + p, g + p, &CBlitTrans::GetInstance());
        }
    }
    if (!normal || button->DrawsTitleAndImage())
        DrawButtonTitle(button, frame, w, (h - GetFontTextHeight(button->GetFont())) / 2 + p, p);
    // A button with a pressed image gets neither bevel nor hover image, pressed or not. Otherwise
    // a hover image takes the bevel's place, and the bevel turns from raised to sunken while
    // pressed.
    if (!pressed) {
        if (CFrameInterface* hover = button->GetHoverImage())
            frame->BlitAt(hover, g, g, &CBlitTrans::GetInstance());
        else
            DrawBevelBox(button->GetFont(), frame, { 0, 0, w, h }, p == 0, kAllEdges, false);
    }
}

// --- static text -------------------------------------------------------------------------------

CJWindowClassicStaticSkin::CJWindowClassicStaticSkin(CSkinnedStaticText* staticText, CJWindowClassicTheme* theme)
    : CStaticTextSkin(staticText)
    , m_pTheme(theme)
{
}

// --- frame window ------------------------------------------------------------------------------

CJWindowClassicFrameWindowSkin::CJWindowClassicFrameWindowSkin(
    CSkinnedFrameWindow* frameWindow, CJWindowClassicTheme* theme)
    : CFrameWindowSkin(frameWindow)
    , m_pTheme(theme)
{
}

void CJWindowClassicFrameWindowSkin::DrawBackground(CFrameInterface* frame)
{
    CSkinnedFrameWindow* window = m_pWindow;
    const CPoint size = window->GetContentSize();
    const int32_t w = size.x, h = size.y;
    const bool transparent = window->IsTransparent();
    if (!transparent)
        BlitTexture(frame, window->GetBackgroundTexture(), { 0, 0, w, h }, { 0, 0, w, h });
    DrawBevelBox(window->GetFont(), frame, { 0, 0, w, h }, true, kAllEdges, false);
    const CJString& title = window->GetTitle();
    if (title.GetLength() == 0)
        return;

    ToolkitState& state = GetToolkitState();
    CFont* font = window->GetFont();
    const int32_t lh = GetFontLineHeight(font);
    // The integer division comes first and drops the remainder: a line height of 16 gives 16 + 4 *
    // 3 = 28, not 28.8.
    const int32_t barBottom = lh + 4 * (lh / 5);
    if (state.m_pWindowTitleTile) {
        const CRect bar { 3, 3, w - 3, barBottom };
        // The bar is inset by 3 pixels on each side, so a window 6 pixels wide or less leaves it
        // empty.
        if (!bar.IsEmpty() && !transparent) {
            CFrame* tile = window->IsActiveWindow() ? state.m_pWindowTitleTile : state.m_pInactiveWindowTitleTile;
            BlitTexture(frame, tile, { 0, 0, bar.GetWidth(), bar.GetHeight() }, bar);
        }
    }
    // Centred between room for two bar-high title buttons on either side; a
    // longer title is cut at its end, so its start stays in sight.
    const CJString shown = ShortenToWidth(font, title, window->GetWidth() - 2 * (3 + 2 * barBottom));
    // The shortened text is measured, not the full title, so that what is shown sits in the
    // middle. With barBottom 28, a 300-pixel window leaves 300 - 2 * 59 = 182 pixels for it.
    const int32_t titleWidth = GetFontStringWidth(font, shown, -1);
    DrawFontString(font, frame, window->GetWidth() / 2 - titleWidth / 2, 2 * (lh / 5) + 1, shown);
    // An 8-bit frame holds palette indexes, so its two separator lines are made by remapping the
    // pixels through tables; deeper frames are filled with the bevel colours. With barBottom 28
    // the lines are rows 29 and 30.
    if (frame->GetBitDepth() == 8) {
        frame->RemapRectangle(1, barBottom + 1, w, barBottom + 2, state.m_BevelRemap80);
        frame->RemapRectangle(1, barBottom + 2, w, barBottom + 3, state.m_BevelRemap200);
    } else {
        frame->FillRectangle(1, barBottom + 1, w, barBottom + 2, state.m_BevelDark);
        frame->FillRectangle(1, barBottom + 2, w, barBottom + 3, state.m_BevelLight);
    }
}

// Bevel, title bar and title are already drawn with the background, so nothing is left for the
// overlay.
void CJWindowClassicFrameWindowSkin::DrawOverlay(CFrameInterface*) { }

int32_t CJWindowClassicFrameWindowSkin::GetTitleHeight()
{
    return GetClassicTitleHeight(m_pWindow);
}
