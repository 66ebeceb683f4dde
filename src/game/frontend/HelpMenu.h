// CHelpMenu: the help window, "Help": the page area and three buttons,
// Previous and Next to page through the pages and Done (Enter and Escape)
// to close it. Left and Right press Previous and Next. It shows the mouse
// cursor; while it exists GetOpenHelpMenu names it.
#pragma once

#include <cstdint>

#include "ui/dialogs/MenuWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CHelpPane;
class CSequence;

class CHelpMenu : public CMenuWindow {
public:
    // The pages' pictures are the game's "Help Panes".
    explicit CHelpMenu(CJWindow* parent);
    ~CHelpMenu() override;

    CHelpPane* GetPane() const { return m_pPane; }
    CJButton* GetPreviousButton() const { return m_pPrevious; }
    CJButton* GetNextButton() const { return m_pNext; }
    CJButton* GetDoneButton() const { return m_pDone; }

    bool OnKeyDown(uint32_t key) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;

    // The game's "Help Panes", looked up by name when the set-up has not.
    static CSequence* GetHelpPanes();

private:
    // Next while a later page exists, Previous past the first page.
    void UpdateButtons();
    void PressButton(CJButton* button);

    CWeakWindowPointer<CHelpPane> m_pPane;
    CWeakWindowPointer<CJButton> m_pDone;
    CWeakWindowPointer<CJButton> m_pPrevious;
    CWeakWindowPointer<CJButton> m_pNext;
};

// The help window while one is open, else null.
CHelpMenu* GetOpenHelpMenu();
