/*
 * Stacks menu items in a column and closes itself on Escape or on a press outside it. Escape hands
 * back only this menu, while an outside press goes through CloseMenuChain and takes the menus that
 * opened it along.
 */
#include "ui/controls/menus/PullDownMenu.h"

#include "foundation/math/Rect.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kKeyUp = 6;
constexpr uint32_t kKeyDown = 10;

} // namespace

CJPullDownMenu::CJPullDownMenu(CJWindow* themeParent)
    : CJMenu(themeParent)
{
    SetModal(true);
}

void CJPullDownMenu::AddItem(CJMenuItem* item)
{
    AddChild(item, GetFirstChild() ? kPlaceBelowPrevious : kPlaceTopLeft);
    // Repeated after each addition, since a new item may be wider than those already placed.
    GetFirstChild()->EqualizeWidths(nullptr, 0);
}

void CJPullDownMenu::HideForCommand()
{
    // CJMenuItem::Activate calls this before it executes the item's command.
    Show(false, true);
}

bool CJPullDownMenu::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (!Contains(GetVisibleRect(), point)) {
        CloseMenuChain();
        return true;
    }
    CJMenu::OnMouseDown(button, point);
    return true;
}

bool CJPullDownMenu::OnKeyDown(uint32_t key)
{
    switch (key) {
    case kKeyUp:
        FocusPreviousTabStop();
        return true;
    case kKeyDown:
        FocusNextTabStop();
        return true;
    case kTypedEscape:
        ProcessClose();
        return true;
    case kTypedEnter:
        ChooseFocusedItem();
        return true;
    default:
        return CJMenu::OnKeyDown(key);
    }
}
