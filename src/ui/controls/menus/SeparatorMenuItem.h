// CSeparatorMenuItem: a thin sunken line between groups of menu items; it is
// no tab stop and cannot be chosen.
#pragma once

#include "ui/controls/menus/MenuItem.h"

class CFrameInterface;

class CSeparatorMenuItem : public CJMenuItem {
public:
    // 1 x 4 pixels; the menu stretches it to its width.
    explicit CSeparatorMenuItem(CJWindow* themeParent = nullptr);

    bool IsSeparator() const override { return true; }
    void Draw(CFrameInterface* frame) override;
};
