// CMainMenu: the front end's main menu, kept open by the game between games.
// Start Game opens the new-player dialog while there is no player, else the
// level select; Change Player (only once a player exists) the player list;
// Show Help the help window; Options the options menu; Quit ends the
// program. Enter presses Start Game; Escape does nothing. While it is up,
// the menu screen's lights run: all six lit and the pointer gone from the
// centre close the menu and start the credits run.
#pragma once

#include "ui/dialogs/MenuWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CMainMenu : public CMenuWindow {
public:
    // Hides the focus mark until a key moves the focus. GetOpenMainMenu
    // names the menu until it is deleted.
    explicit CMainMenu(CJWindow* parent);
    // The game forgets its open menu, and play's steering cursor is back.
    ~CMainMenu() override;

    CJButton* GetStartButton() const { return m_pStart; }
    // Null while no player exists.
    CJButton* GetChangePlayerButton() const { return m_pChangePlayer; }
    CJButton* GetHelpButton() const { return m_pHelp; }
    CJButton* GetOptionsButton() const { return m_pOptions; }
    CJButton* GetQuitButton() const { return m_pQuit; }

    // The focused menu updates its controls; the lights run in any case.
    void Update(float seconds) override;
    // Every button press first sets the game's idle timer back.
    void OnCommand(CJWindow* sender, uint32_t code) override;
    // The new-player dialog saved its player: a new game at level 1 at the
    // player's difficulty, and the menu closes.
    void OnNewPlayerSaved();

private:
    void AddButtons();
    void OpenStart();
    // Closes the menu; only locals may be used after it.
    void CloseMenu();

    CWeakWindowPointer<CJButton> m_pStart;
    CWeakWindowPointer<CJButton> m_pChangePlayer;
    CWeakWindowPointer<CJButton> m_pHelp;
    CWeakWindowPointer<CJButton> m_pOptions;
    CWeakWindowPointer<CJButton> m_pQuit;
};

// The main menu while one exists (shown or held behind a sub-menu), else
// null.
CMainMenu* GetOpenMainMenu();
