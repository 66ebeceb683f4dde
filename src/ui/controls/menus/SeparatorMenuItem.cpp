/*
 * Draws a bevelled line as a menu entry that takes no part in choosing.
 */
#include "ui/controls/menus/SeparatorMenuItem.h"

#include "foundation/math/Rect.h"

namespace {

constexpr int32_t kSeparatorWidth = 1;
constexpr int32_t kSeparatorHeight = 4;
constexpr uint32_t kAllEdges = 15;

} // namespace

CSeparatorMenuItem::CSeparatorMenuItem(CJWindow* themeParent)
    : CJMenuItem(themeParent)
{
    // CJMenuItem's mouse handlers test for a tab stop, so the pointer neither focuses nor
    // activates a separator.
    SetTabStop(false);
    SetEnabled(false);
    SetSize(kSeparatorWidth, kSeparatorHeight);
}

void CSeparatorMenuItem::Draw(CFrameInterface* frame)
{
    const CPoint size = GetContentSize();
    DrawBevelBox(GetFont(), frame, CRect { 0, 0, size.x, size.y }, false, kAllEdges, false);
    CJMenuItem::Draw(frame);
}
