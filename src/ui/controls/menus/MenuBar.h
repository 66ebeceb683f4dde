// CJMenuBar: a row of menu items whose pop-ups open below the bar (above it
// where the screen has no room below). The bar never closes through
// ProcessClose, so closing a chain of menus stops at it, and it takes every
// press that reaches it.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "ui/controls/menus/Menu.h"

class CJMenuBar : public CJMenu {
public:
    explicit CJMenuBar(CJWindow* themeParent);

    // Right of the previous item, top-aligned.
    void AddItem(CJMenuItem* item) override;
    void OpenPopUp(CJMenuItem* item, CJMenu* popUp) override;
    bool ProcessClose() override { return false; }
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    // Left and Right move the focus, Enter chooses.
    bool OnKeyDown(uint32_t key) override;
};
