// CJPullDownMenu: a modal column of menu items, used for the menus of a menu
// bar, their sub-menus and context menus. It takes every press; a press
// outside it closes the whole chain of open menus.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "ui/controls/menus/Menu.h"

class CJPullDownMenu : public CJMenu {
public:
    explicit CJPullDownMenu(CJWindow* themeParent);

    // Below the previous item; then every item takes the widest item's width.
    void AddItem(CJMenuItem* item) override;
    // Hides the menu, activating the window behind it.
    void HideForCommand() override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    // Up and Down move the focus, Escape closes the menu, Enter chooses.
    bool OnKeyDown(uint32_t key) override;
};
