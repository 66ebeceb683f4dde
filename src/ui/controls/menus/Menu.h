// CJMenu: the base of pull-down menus and menu bars, a solid window whose
// children are menu items. A pop-up menu belongs to the item that opens it
// while it is closed and to the window tree while it is open; an open pop-up
// remembers that item as its owner, and closing it hands it back to the item
// instead of deleting it, so it can open again.
#pragma once

#include <cstdint>

#include "ui/windows/SolidWindow.h"

class CFrameInterface;
class CJMenuItem;

class CJMenu : public CJSolidWindow {
public:
    // Titled "Menu", spacings and title line gap 0, margin 2 pixels.
    explicit CJMenu(CJWindow* themeParent);
    ~CJMenu() override;

    // Puts a pop-up opened from one of this menu's items on screen: at the
    // side of the item, flipped to the other side of the menu or moved up
    // where the screen is too small.
    virtual void OpenPopUp(CJMenuItem* item, CJMenu* popUp);
    // Each kind of menu lays its items out in its own way.
    virtual void AddItem(CJMenuItem* item) = 0;
    // Closes this menu and, through the items that opened them, the menus it
    // was opened from, up to a menu bar; false when the menu is in no tree.
    virtual bool CloseMenuChain();
    // Run before a chosen item's command; nothing here.
    virtual void HideForCommand() { }

    // Adds nothing to an empty menu or after a separator.
    void AddSeparator();
    // Enter: the focused (front) item is chosen.
    void ChooseFocusedItem();
    // The item this menu was opened from while it is open; null otherwise.
    CJMenuItem* GetOwnerItem() const { return m_pOwnerItem; }
    void SetOwnerItem(CJMenuItem* item) { m_pOwnerItem = item; }

    void Draw(CFrameInterface* frame) override;
    // An owned menu goes back to its item; any other closes as a window.
    bool ProcessClose() override;
    // Closing for good: the owner item forgets the menu at once.
    void Close() override;
    bool OnKeyDown(uint32_t key) override;
    // The items ask their commands whether they can run before the
    // activation passes on.
    void SetActive(bool active) override;

private:
    CJMenuItem* m_pOwnerItem = nullptr;
};
