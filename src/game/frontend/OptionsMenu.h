// COptionsMenu: the options menu of the main menu and the config menu:
// Display Options and Sound Options open their windows in its place, Back
// (Enter and Escape too) brings back the menu it replaced.
#pragma once

#include "ui/dialogs/MenuWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class COptionsMenu : public CMenuWindow {
public:
    explicit COptionsMenu(CJWindow* parent);

    CJButton* GetDisplayOptionsButton() const { return m_pDisplayOptions; }
    CJButton* GetSoundOptionsButton() const { return m_pSoundOptions; }
    CJButton* GetBackButton() const { return m_pBack; }

    void OnCommand(CJWindow* sender, uint32_t code) override;

private:
    CWeakWindowPointer<CJButton> m_pSoundOptions;
    CWeakWindowPointer<CJButton> m_pDisplayOptions;
    CWeakWindowPointer<CJButton> m_pBack;
};
