/*
 * Draws buttons and frame windows with the borders, fonts and metrics of the alpha theme's
 * options. Each skin keeps a pointer to its theme and asks it for the options at every draw, and
 * the border work goes through the theme's DrawBorderedBox. A button is painted in one pass, from
 * border to images to title. A frame window is split in two: DrawBackground paints the border's
 * background, and DrawOverlay adds its frame, the title and the icon.
 */
#include "ui/skins/AlphaSkins.h"

#include <algorithm>

#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/messages/Message.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicSkins.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// The widest line of a text laid out without a width limit.
int32_t LayoutWidth(CFont* font, const CJString& text)
{
    int32_t widest = 0;
    const char* line = text.GetCString();
    // Each pass measures one line, and the end test comes after the measuring, so the last line
    // counts even without a newline. An empty text is measured once as an empty line and gives
    // that width.
    while (true) {
        const char* end = line;
        while (*end && *end != '\n')
            ++end;
        CJString part(line, uint32_t(end - line));
        widest = std::max(widest, GetFontStringWidth(font, part, -1));
        if (!*end)
            return widest;
        line = end + 1;
    }
}

} // namespace

// --- button ------------------------------------------------------------------------------------

CJWindowAlphaButtonSkin::CJWindowAlphaButtonSkin(CSkinnedButton* button, CJWindowAlphaTheme* theme)
    : CButtonSkin(button)
    , m_pTheme(theme)
{
    button->SetAlwaysFramed(false);
    if (const CAlphaSkinData* options = theme->GetOptions())
        button->SetTitleLineGap(HeldSkinMetric(options->m_SpaceAroundText));
}

bool CJWindowAlphaButtonSkin::HandleMessage(CMessage* message)
{
    // Returning false leaves other messages, and a null one, unhandled.
    if (!message || message->GetType() != CMessage::GetTypeId("Remove Button Border"))
        return false;
    m_bWithoutBorder = true;
    m_pWindow->SetTransparent(true);
    return true;
}

void CJWindowAlphaButtonSkin::SetUpButton()
{
    CFont* font = m_pWindow->GetFont();
    const CJString& title = m_pWindow->GetTitle();
    const int32_t w = LayoutWidth(font, title);
    // Each line takes the text height plus 2 pixels, and Draw uses the same sum to centre the
    // title, so the two must stay alike. With a text height of 12, two lines and a gap of 2, h is
    // 28 and the button becomes 28 + 4 + 2 = 34 high.
    const int32_t h = (GetFontTextHeight(font) + 2) * int32_t(title.CountLines());
    const int32_t g = m_pWindow->GetTitleLineGap();
    m_pWindow->SetSize(w + 2 * g + 2, h + 2 * g + 2);
}

void CJWindowAlphaButtonSkin::Draw(CFrameInterface* frame)
{
    CSkinnedButton* button = m_pWindow;
    const CAlphaSkinData* options = m_pTheme->GetOptions();
    const int32_t w = button->GetWidth(), h = button->GetHeight();
    const int32_t g = button->GetTitleLineGap();
    // Pressing is worth one pixel: p shifts the normal image and, if the options ask for it, the
    // title.
    const int32_t p = button->LooksPressed() ? 1 : 0;
    CFrameInterface* normal = button->GetNormalImage();
    CFrameInterface* pressed = button->GetPressedImage();
    CFrameInterface* hover = button->GetHoverImage();
    CBlitType* trans = &CBlitTrans::GetInstance();

    // A button that has a hover image gets no border at all, even while the pointer is elsewhere.
    if (!m_bWithoutBorder && !hover && options) {
        CSkinBorder* border = options->m_pButtonBorder.Get();
        // Pressed wins over hover. A pressed button without a pressed border keeps the ordinary
        // one and never takes the hover border.
        if (p) {
            if (options->m_pPressedButtonBorder)
                border = options->m_pPressedButtonBorder.Get();
        } else if (button->IsHover() && button->IsEnabled() && options->m_pHoverButtonBorder) {
            border = options->m_pHoverButtonBorder.Get();
        }
        m_pTheme->DrawBorderedBox(button, frame, { 0, 0, w, h }, border, !button->IsTransparent(), false, true);
    }
    // The hover image goes either here, under the normal image, or after it further down;
    // DrawsHoverInBack picks one place, so it is drawn once.
    if (hover && button->DrawsHoverInBack() && button->IsHover())
        frame->BlitAt(hover, g, g, trans);
    if (normal || pressed) {
        // The opacity object lives only in this block, so it is gone before the hover image and
        // the title are drawn.
        CSkinOpacityScope opacity;
        if (!button->IsEnabledInTree())
            opacity.SetImageOpacity(0.4f);
        // The pressed image replaces the normal one while the button is down and is not shifted.
        // If there is no pressed image, the normal one is drawn a pixel lower and further right
        // instead.
        if (pressed && p)
            frame->BlitAt(pressed, g, g, trans);
        else if (normal && (!pressed || !p))
            frame->BlitAt(normal, g + p, g + p, trans);
    }
    if (hover && !button->DrawsHoverInBack() && button->IsHover())
        frame->BlitAt(hover, g, g, trans);
    if (!normal || button->DrawsTitleAndImage()) {
        const int32_t o = options && options->m_bTextOffsetWhenPressed ? p : 0;
        const int32_t lines = int32_t(button->GetTitle().CountLines());
        const int32_t block = (GetFontTextHeight(button->GetFont()) + 2) * lines;
        // With h 34 and a block of 28 the title starts at y 3, or at 4 when pressed with the
        // offset on.
        DrawButtonTitle(button, frame, w, (h - block) / 2 + o, o);
    }
}

// --- static text -------------------------------------------------------------------------------

CJWindowAlphaStaticTextSkin::CJWindowAlphaStaticTextSkin(CSkinnedStaticText* staticText, CJWindowAlphaTheme* theme)
    : CStaticTextSkin(staticText)
    , m_pTheme(theme)
{
    if (const CAlphaSkinData* options = theme->GetOptions())
        staticText->SetTextFont(options->GetStaticTextFont());
}

// --- frame window ------------------------------------------------------------------------------

CJWindowAlphaFrameWindowSkin::CJWindowAlphaFrameWindowSkin(
    CSkinnedFrameWindow* frameWindow, CJWindowAlphaTheme* theme)
    : CFrameWindowSkin(frameWindow)
    , m_pTheme(theme)
{
}

// Only the background is asked for here; the frame has to wait for DrawOverlay.
void CJWindowAlphaFrameWindowSkin::DrawBackground(CFrameInterface* frame)
{
    const CAlphaSkinData* options = m_pTheme->GetOptions();
    if (!options)
        return;
    CSkinnedFrameWindow* window = m_pWindow;
    m_pTheme->DrawBorderedBox(window, frame, { 0, 0, window->GetWidth(), window->GetHeight() },
        options->m_pWindowBorder.Get(), !window->IsTransparent(), window->HasCloseButton(), false);
}

void CJWindowAlphaFrameWindowSkin::DrawOverlay(CFrameInterface* frame)
{
    const CAlphaSkinData* options = m_pTheme->GetOptions();
    if (!options)
        return;
    CSkinnedFrameWindow* window = m_pWindow;
    const int32_t width = window->GetWidth();
    m_pTheme->DrawBorderedBox(window, frame, { 0, 0, width, window->GetHeight() }, options->m_pWindowBorder.Get(),
        false, window->HasCloseButton(), true);

    const CJString& title = window->GetTitle();
    const int32_t icon = window->GetIconSequence();
    // This return comes before the clip is changed, so there is nothing to restore.
    if (title.GetLength() == 0 && icon == 0)
        return;
    // Only this kind of frame has its clip widened; on others the cast gives null and title and
    // icon stay within the clip they have.
    COffsetClippedProxyFrame* proxy = dynamic_cast<COffsetClippedProxyFrame*>(frame);
    CRect saved;
    if (proxy) {
        proxy->GetRect(saved);
        proxy->SetClipRectangle({ saved.left - 100, saved.top - 100, saved.right, saved.bottom });
    }
    if (title.GetLength() != 0) {
        CFont* font = options->GetHeadingFont();
        // Half the title's width is taken from the middle: a 200-pixel window and a 50-pixel title
        // give x 75.
        DrawFontString(font, frame, width / 2 - GetFontStringWidth(font, title, -1) / 2,
            HeldSkinMetric(options->m_HeadingOffset) + 5, title);
    }
    if (icon > 0) {
        CSequenceList& sequences = GetSequenceList();
        // The index is checked against the list and the entry against null, so a stale icon number
        // draws nothing.
        if (uint32_t(icon) < sequences.GetCount())
            if (CSequence* sequence = sequences.GetAt(uint32_t(icon)))
                sequence->DrawCurrentFrame(
                    frame, HeldSkinMetric(options->m_IconOffset.x), HeldSkinMetric(options->m_IconOffset.y));
    }
    // The caller's clip must come back, or later drawing could spill outside it.
    if (proxy)
        proxy->SetClipRectangle(saved);
}

CFont* CJWindowAlphaFrameWindowSkin::GetTitleFont()
{
    const CAlphaSkinData* options = m_pTheme->GetOptions();
    return options ? options->GetHeadingFont() : m_pWindow->GetFont();
}

int32_t CJWindowAlphaFrameWindowSkin::GetTitleHeight()
{
    if (m_pWindow->GetTitle().GetLength() == 0)
        return 0;
    const CAlphaSkinData* options = m_pTheme->GetOptions();
    // -1 is the marker for no fixed offset, so it must be tested before the value is used as a
    // metric.
    if (options && options->m_ContentsOffset != -1)
        return HeldSkinMetric(options->m_ContentsOffset);
    return GetClassicTitleHeight(m_pWindow);
}
