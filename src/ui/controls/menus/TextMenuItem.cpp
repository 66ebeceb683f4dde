/*
 * Shows a menu entry as a line of text, with an arrow when it opens a sub-menu. Both constructors
 * go through Construct, and every change of title or shortcut ends in SizeToTitle, so the item's
 * size follows its text. Drawing uses the same gap as the sizing.
 */
#include "ui/controls/menus/TextMenuItem.h"

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/FrameInterface.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// U+25BA, the right-pointing triangle of items that open a sub-menu.
constexpr char16_t kSubMenuArrow[] = u"\u25BA";

} // namespace

CJTextMenuItem::CJTextMenuItem(
    CJWindow* themeParent, const char* text, CCommand* command, uint32_t shortcutKey)
    : CJMenuItem(themeParent)
{
    Construct(CJString(text ? text : ""), command, shortcutKey);
}

CJTextMenuItem::CJTextMenuItem(
    CJWindow* themeParent, const CJString& text, CCommand* command, uint32_t shortcutKey)
    : CJMenuItem(themeParent)
{
    Construct(text, command, shortcutKey);
}

void CJTextMenuItem::Construct(const CJString& text, CCommand* command, uint32_t shortcutKey)
{
    SetTabStop(true);
    SetCommand(command);
    SetTitle(text);
    // Zero means the item has no shortcut.
    if (shortcutKey != 0)
        SetShortcutKeyWithName(shortcutKey);
}

void CJTextMenuItem::SetTitle(const CJString& title)
{
    CJMenuItem::SetTitle(title);
    SizeToTitle();
}

void CJTextMenuItem::SetShortcutKeyWithName(uint32_t key)
{
    // The key's name may have been added to the title.
    CJMenuItem::SetShortcutKeyWithName(key);
    SizeToTitle();
}

void CJTextMenuItem::SizeToTitle()
{
    const int32_t gap = GetTitleLineGap();
    // The gap pads both sides: text 60 wide and 12 high with a gap of 3 gives 66 by 18.
    SetSize(GetFontStringWidth(GetFont(), GetTitle()) + 2 * gap, GetFontLineHeight(GetFont()) + 2 * gap);
}

void CJTextMenuItem::Draw(CFrameInterface* frame)
{
    const int32_t gap = GetTitleLineGap();
    // Focus alone does not highlight; the pointer must also have set the hover flag. Painted
    // before the title so that the text stays on top.
    if (HasFocus() && IsHovered()) {
        const CRect area = { 0, 0, GetWidth(), GetHeight() };
        const ToolkitState& state = GetToolkitState();
        if (frame->GetBitDepth() == 8) {
            // At 8 bits the highlight is a colour remap, and without a table none is drawn.
            if (state.m_BevelRemap80.HasBlock())
                frame->RemapRect(area, state.m_BevelRemap80);
        } else {
            frame->FillRect(area, CColor(0, 0, 0, 128));
        }
    }
    DrawTitle(frame, gap, gap, 0);
    CJMenuItem::Draw(frame);
    if (ShowsArrow()) {
        const CJString arrow(kSubMenuArrow);
        const int32_t right = GetContentSize().x - gap;
        // Right-aligned: content 100 wide, gap 3 and an arrow 8 wide put it at x = 89.
        DrawFontString(GetFont(), frame, right - GetFontStringWidth(GetFont(), arrow), gap, arrow);
    }
}
