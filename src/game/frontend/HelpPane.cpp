#include "game/frontend/HelpPane.h"

#include "foundation/math/Rect.h"
#include "game/frontend/HelpPages.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/sequences/Sequence.h"
#include "ui/fonts/Font.h"
#include "ui/windows/ScreenWindow.h"

namespace {

constexpr char16_t kBlank = ' ';
constexpr char16_t kNewline = '\n';

int32_t Width(CFont& font, const CJString& text, uint32_t start, uint32_t end)
{
    CJString part;
    text.MidN(part, start, end - start);
    return font.GetStringWidth(part);
}

} // namespace

uint32_t TakeHelpLine(CFont& font, const CJString& text, uint32_t start, int32_t width, CJString& line)
{
    const uint32_t length = text.GetLength();
    line.Empty();
    if (start >= length)
        return length;
    uint32_t end = start;
    while (end < length && text.GetAtChecked(end) != kNewline)
        ++end;
    // The newline that ends the line is not drawn.
    uint32_t next = end < length ? end + 1 : end;
    while (end > start && Width(font, text, start, end) > width) {
        uint32_t blank = end;
        while (blank > start && text.GetAtChecked(blank - 1) != kBlank)
            --blank;
        if (blank > start) {
            // Back to the last blank, which goes with the line.
            end = blank - 1;
            next = blank;
            continue;
        }
        // One word wider than the pane: as much of it as fits, at least one
        // character, and the rest on the next line.
        while (end > start + 1 && Width(font, text, start, end) > width)
            --end;
        next = end;
        break;
    }
    text.MidN(line, start, end - start);
    return next > start ? next : start + 1;
}

CHelpPane::CHelpPane(CJWindow* themeParent, CSequence* pictures)
    : CJWindow(themeParent, "")
    , m_pPictures(pictures)
    , m_PageCount(pictures ? pictures->GetFrameCount() : 0)
{
    const int32_t unit = GetDialogUnit();
    SetSize(kWidthUnits * unit, kHeightUnits * unit);
}

void CHelpPane::Draw(CFrameInterface* frame)
{
    CRect client;
    GetVisibleClientRect(kInsetX, kInsetY, client);
    // Reading the help counts as using the game: the idle timers wait.
    if (CScreenWindow* screen = GetMainScreenWindow())
        screen->StampInputTime();
    const CJString& title = GetHelpPageTitle(m_Page);
    const CJString& text = GetHelpPageText(m_Page);
    const int32_t centreX = (client.left + client.right) / 2;

    if (m_pPictures && m_Page < m_PageCount) {
        if (CFrame* picture = m_pPictures->GetFrame(m_Page)) {
            // The frames share one bounding box, so every picture stands on
            // the pane's bottom edge.
            CRect bounds;
            m_pPictures->GetBounds(bounds);
            frame->BlitAt(picture, centreX, client.bottom - bounds.bottom, &CBlitTrans::GetInstance());
        }
    }

    CFont* font = GetFont();
    if (!font)
        return;
    const int32_t pixelSize = font->GetPointSizeInPixels();
    const int32_t titleY = client.top + pixelSize + kLineGap;
    font->DrawString(frame, centreX, titleY, title, CFont::kCentered);
    DrawText(frame, *font, client, titleY + 2 * pixelSize + 4, text);
}

void CHelpPane::DrawText(
    CFrameInterface* frame, CFont& font, const CRect& client, int32_t y, const CJString& text)
{
    const int32_t pixelSize = font.GetPointSizeInPixels();
    const int32_t x = client.left + font.GetTextWidth(" ");
    const int32_t width = client.GetWidth() - font.GetTextWidth("  ");
    CJString line;
    const uint32_t length = text.GetLength();
    for (uint32_t start = 0; start < length; y += pixelSize + kLineGap) {
        start = TakeHelpLine(font, text, start, width, line);
        font.DrawString(frame, x, y, line, CFont::kLeft);
    }
}
