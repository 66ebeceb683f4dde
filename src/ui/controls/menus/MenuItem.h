// CJMenuItem: an entry of a menu. Chosen, it either opens its pop-up menu or
// runs its command and closes the menus it sits in. It owns its command, and
// its pop-up while the pop-up is closed; while the pop-up is open the window
// tree owns it and the item only remembers it.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Point.h"
#include "ui/windows/JWindow.h"

class CCommand;
class CJMenu;
class CSequence;

class CJMenuItem : public CJWindow {
public:
    explicit CJMenuItem(CJWindow* themeParent);
    ~CJMenuItem() override;

    // Asks the menu the item sits in to close its chain.
    virtual void CloseMenus();
    virtual bool IsSeparator() const { return false; }

    // Opens the pop-up; without one, runs the command when it can run and
    // closes the menus.
    void Activate();
    // Deletes a pop-up held before and holds the given one (closed).
    void SetPopUpMenu(CJMenu* menu, bool showsArrow);
    // The pop-up held while it is closed; null while it is open.
    CJMenu* GetPopUpMenu() const { return m_pPopUp.get(); }
    // The pop-up while it is open; null otherwise.
    CJMenu* GetOpenPopUpMenu() const { return m_pOpenPopUp; }
    // Run by an open pop-up that is closed for good.
    void ForgetOpenPopUp(const CJMenu* menu);
    bool ShowsArrow() const { return m_bShowsArrow; }
    bool IsHovered() const { return m_bHovered; }
    // The item owns its command; the previous one is deleted.
    void SetCommand(CCommand* command);
    CCommand* GetCommand() const { return m_pCommand.get(); }
    // The menu the item sits in; null outside a menu.
    CJMenu* GetMenu() const;

    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseUp(uint32_t button, const CPoint& point) override;
    bool OnMouseMove(const CPoint& point, const CPoint& delta, CSequence** cursor) override;
    // Reaches into a closed pop-up, so that the shortcuts of sub-menu items
    // work from the menu bar.
    bool HandleShortcutKey(uint32_t character) override;
    bool OnShortcut() override;
    // Enabled exactly when a command that can be asked can run.
    void UpdateCommandState() override;

private:
    bool m_bHovered = false;
    CJMenu* m_pOpenPopUp = nullptr;
    std::unique_ptr<CCommand> m_pCommand;
    std::unique_ptr<CJMenu> m_pPopUp;
    bool m_bShowsArrow = false;
};
