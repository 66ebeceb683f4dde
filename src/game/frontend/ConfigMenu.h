// CConfigMenu: "Config Menu", opened over the game by Escape during play.
// Help and Options open their windows in its place; Quit ends the game and
// goes back to the front end; Resume (Enter and Escape too) closes the menu
// once it is ready (see CResumeReadiness).
#pragma once

#include "game/frontend/ResumeReadiness.h"
#include "ui/dialogs/MenuWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CConfigMenu : public CMenuWindow {
public:
    // Units of Resume's shift to the right.
    static constexpr int32_t kResumeOffsetUnits = 6;

    // Shows the menu cursor; GetOpenConfigMenu names the menu until it is
    // deleted.
    explicit CConfigMenu(CJWindow* parent);
    ~CConfigMenu() override;

    CJButton* GetHelpButton() const { return m_pHelp; }
    CJButton* GetOptionsButton() const { return m_pOptions; }
    CJButton* GetQuitButton() const { return m_pQuit; }
    CJButton* GetResumeButton() const { return m_pResume; }
    bool IsReady() const { return m_Readiness.IsReady(); }

    void Update(float seconds) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;

private:
    CWeakWindowPointer<CJButton> m_pHelp;
    CWeakWindowPointer<CJButton> m_pOptions;
    CWeakWindowPointer<CJButton> m_pQuit;
    CWeakWindowPointer<CJButton> m_pResume;
    CResumeReadiness m_Readiness;
};

// The config menu while one exists, else null.
CConfigMenu* GetOpenConfigMenu();
