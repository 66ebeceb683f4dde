// CJTextMenuItem: a menu item showing a text (with "&" shortcut markup) and,
// when it opens a sub-menu, an arrow at its right end. It is as large as its
// title padded by the title line gap on every side; a shortcut key's name is
// added to the title when the title does not contain the key.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "ui/controls/menus/MenuItem.h"

class CCommand;
class CFrameInterface;

class CJTextMenuItem : public CJMenuItem {
public:
    // The item owns the command (may be null); key 0 sets no shortcut key.
    CJTextMenuItem(CJWindow* themeParent, const char* text, CCommand* command, uint32_t shortcutKey = 0);
    CJTextMenuItem(CJWindow* themeParent, const CJString& text, CCommand* command, uint32_t shortcutKey = 0);

    // Resizes the item to the title.
    void SetTitle(const CJString& title) override;
    void SetShortcutKeyWithName(uint32_t key) override;
    void Draw(CFrameInterface* frame) override;

private:
    void Construct(const CJString& text, CCommand* command, uint32_t shortcutKey);
    void SizeToTitle();
};
