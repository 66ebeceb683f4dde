/*
 * Lays menu items out in a row and opens their pop-ups in the root window rather than in the bar's
 * own parent. Left and Right step the focus between tab stops, and Enter chooses the front item.
 */
#include "ui/controls/menus/MenuBar.h"

#include "foundation/math/Rect.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/PopUpPlacement.h"
#include "ui/input/KeyboardState.h"

namespace {

constexpr uint32_t kKeyLeft = 11;
constexpr uint32_t kKeyRight = 12;

} // namespace

CJMenuBar::CJMenuBar(CJWindow* themeParent)
    : CJMenu(themeParent)
{
}

void CJMenuBar::AddItem(CJMenuItem* item)
{
    AddChild(item, GetFirstChild() ? kPlaceRightOfPrevious : kPlaceTopLeft);
}

void CJMenuBar::OpenPopUp(CJMenuItem* item, CJMenu* popUp)
{
    CJWindow* root = GetRootWindow();
    // Returning here leaves the pop-up without a parent, which CJMenuItem::Activate checks for to
    // take it back.
    if (root == this)
        return;
    const CRect& itemRect = item->GetVisibleRect();
    int32_t y = itemRect.bottom;
    // With a root 480 high, an item spanning 400 to 420 and a pop-up 100 high, 520 exceeds 480, so
    // y becomes 300.
    if (y + popUp->GetHeight() > root->GetHeight())
        y = itemRect.top - popUp->GetHeight();
    AddPopUpAtScreenPoint(root, popUp, itemRect.left, y);
}

bool CJMenuBar::OnMouseDown(uint32_t button, const CPoint& point)
{
    CJMenu::OnMouseDown(button, point);
    return true;
}

bool CJMenuBar::OnKeyDown(uint32_t key)
{
    switch (key) {
    case kKeyLeft:
        FocusPreviousTabStop();
        return true;
    case kKeyRight:
        FocusNextTabStop();
        return true;
    case kTypedEnter:
        ChooseFocusedItem();
        return true;
    default:
        return CJMenu::OnKeyDown(key);
    }
}
