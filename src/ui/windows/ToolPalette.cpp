/*
 * Lays out and paints a palette whose grip strip replaces the title bar. The orientation decides
 * both which client edge is pushed in by the grip depth and which way the two bars run, so the two
 * choices must agree.
 */
#include "ui/windows/ToolPalette.h"

#include "foundation/math/Rect.h"

namespace {

constexpr int32_t kGripDepthUnits = 8;
constexpr uint32_t kAllEdges = 15;

} // namespace

CJToolPalette::CJToolPalette(CJWindow* themeParent, uint32_t orientation)
    : CJFrameWindow(themeParent)
    , m_Orientation(orientation)
{
    const int32_t unit = GetDialogUnit();
    SetMargin(2 * unit);
    SetSpacing(unit, unit);
}

int32_t CJToolPalette::GetGripDepth() const
{
    return kGripDepthUnits * GetDialogUnit();
}

int32_t CJToolPalette::GetClientLeft()
{
    return m_Orientation == kToolPaletteGripLeft ? GetGripDepth() : 0;
}

int32_t CJToolPalette::GetClientTop()
{
    // An orientation other than kToolPaletteGripLeft is treated as a grip on top.
    return m_Orientation == kToolPaletteGripLeft ? 0 : GetGripDepth();
}

void CJToolPalette::DrawGrip(CFrameInterface* frame)
{
    const CPoint content = GetContentSize();
    CFont* font = GetFont();
    if (m_Orientation == kToolPaletteGripLeft) {
        // The bars sit at fixed pixels while the strip's depth scales: a dialog unit of 2 gives
        // 16, where the second bar ends.
        DrawBevelBox(font, frame, { 3, 1, 9, content.y - 1 }, true, kAllEdges, false);
        DrawBevelBox(font, frame, { 10, 1, 16, content.y - 1 }, true, kAllEdges, false);
    } else {
        DrawBevelBox(font, frame, { 1, 3, content.x - 1, 9 }, true, kAllEdges, false);
        DrawBevelBox(font, frame, { 1, 10, content.x - 1, 16 }, true, kAllEdges, false);
    }
}

// A palette has no title bar to overlay: background, grip, then the tools.
void CJToolPalette::Draw(CFrameInterface* frame)
{
    DrawSkinBackground(frame);
    DrawGrip(frame);
    CJWindow::Draw(frame);
}
