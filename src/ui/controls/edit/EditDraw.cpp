// Drawing the edit box: a strong sunken bevel, the selection, the text and
// the blinking caret, faded while the edit is disabled.
#include "ui/controls/edit/Edit.h"

#include "foundation/math/Rect.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/FrameInterface.h"
#include "platform/Clock.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// The caret shows while this bit of the millisecond tick is set: 256 ms on,
// 256 ms off.
constexpr uint32_t kCaretBlinkBit = 1u << 8;
constexpr float kDisabledMaskOpacity = 0.4f;
constexpr float kDisabledBiasOpacity = 0.6f;
constexpr uint32_t kAllEdges = 15;
constexpr uint32_t kSelectionColor = 4;
constexpr uint32_t kCaretColor = 2;

} // namespace

void CJEdit::Draw(CFrameInterface* frame)
{
    // The blit types are shared: a disabled edit fades its text and bevel
    // and puts both back to full opacity, drawn or not.
    const bool enabled = IsEnabledInTree();
    if (!enabled) {
        CBlitTrans::GetInstance().SetOpacity(kDisabledMaskOpacity);
        CBlitBlackBias::GetInstance().SetOpacity(kDisabledBiasOpacity);
    }
    DrawBevelBox(GetFont(), frame, CRect { 0, 0, GetWidth(), GetHeight() }, false, kAllEdges, true);
    CRect visible;
    if (GetVisibleClientRect(1, 1, visible)) {
        CJString display;
        GetDisplayText(display);
        if (enabled && m_Anchor != m_SelectionEnd && (HasFocus() || m_ContextMenu.Get()))
            DrawSelection(frame, display);
        DrawText(frame, display);
        if (enabled && HasFocus())
            DrawCaret(frame, display);
        CJWindow::Draw(frame);
    }
    if (!enabled) {
        CBlitTrans::GetInstance().SetOpacity(1.0f);
        CBlitBlackBias::GetInstance().SetOpacity(1.0f);
    }
}

void CJEdit::DrawText(CFrameInterface* frame, const CJString& displayText)
{
    const int32_t gap = GetTitleLineGap();
    DrawMultiLineText(GetFont(), frame, gap - m_Scroll, gap, displayText, kLineSpacing, 0);
}

void CJEdit::DrawSelection(CFrameInterface* frame, const CJString& displayText)
{
    const uint32_t from = m_Anchor < m_SelectionEnd ? m_Anchor : m_SelectionEnd;
    const uint32_t to = m_Anchor < m_SelectionEnd ? m_SelectionEnd : m_Anchor;
    CPoint start;
    CPoint end;
    GetCharPosition(start, displayText, from);
    GetCharPosition(end, displayText, to);
    const int32_t gap = GetTitleLineGap();
    const int32_t lineHeight = GetFontLineHeight(GetFont());
    const int32_t step = GetLineStep();
    const CColor& color = GetColor(kSelectionColor);
    for (int32_t y = start.y; y <= end.y && step > 0; y += step) {
        const int32_t left = (y == start.y ? start.x : gap) - m_Scroll;
        const int32_t right = (y == end.y ? end.x : GetWidth() - gap) - m_Scroll + 1;
        frame->FillRectangle(left, y, right, y + lineHeight + 3, color);
    }
}

void CJEdit::DrawCaret(CFrameInterface* frame, const CJString& displayText)
{
    CPoint caret;
    GetCharPosition(caret, displayText, m_Caret);
    const int32_t overwritten = GetOverwrittenAdvance(displayText);
    const int32_t gap = GetTitleLineGap();
    ScrollToCaret(caret.x, caret.x + (overwritten > 0 ? overwritten : 1), GetWidth() - 2 * gap,
        GetMultiLineTextWidth(GetFont(), displayText));
    if (!(platform::GetTickCount32() & kCaretBlinkBit))
        return;
    const int32_t x = caret.x - m_Scroll;
    const int32_t bottom = caret.y + GetFontLineHeight(GetFont()) + kLineSpacing;
    // A bar in insert mode or at the end; in overwrite mode a stroke across
    // the character the next key replaces.
    frame->DrawLine(x, caret.y, x + overwritten, bottom, GetColor(kCaretColor));
}
