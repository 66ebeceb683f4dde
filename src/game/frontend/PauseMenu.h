// CPauseMenu: "Paused", opened over the game when the window loses the
// focus during play. One button, Resume (Enter and Escape too), which
// closes the menu once it is ready (see CResumeReadiness).
#pragma once

#include "game/frontend/ResumeReadiness.h"
#include "ui/dialogs/MenuWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CPauseMenu : public CMenuWindow {
public:
    // Shows the menu cursor; GetOpenPauseMenu names the menu until it is
    // deleted.
    explicit CPauseMenu(CJWindow* parent);
    ~CPauseMenu() override;

    CJButton* GetResumeButton() const { return m_pResume; }
    bool IsReady() const { return m_Readiness.IsReady(); }

    void Update(float seconds) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;

private:
    CWeakWindowPointer<CJButton> m_pResume;
    CResumeReadiness m_Readiness;
};

// The pause menu while one exists, else null.
CPauseMenu* GetOpenPauseMenu();
