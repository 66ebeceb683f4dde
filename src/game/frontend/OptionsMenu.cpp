/*
 * Builds a menu of three buttons and answers their commands. The constructor creates the buttons
 * as children of the window, and OnCommand compares the sender with them to open a submenu or
 * close.
 */
#include "game/frontend/OptionsMenu.h"

#include "foundation/text/LocalizableString.h"
#include "game/frontend/GameDisplayOptions.h"
#include "game/frontend/GameSoundOptions.h"
#include "game/frontend/MainMenuTitle.h"
#include "ui/windows/ToolkitState.h"

namespace {

const CLocalizableString g_DisplayOptions("&Display Options");
const CLocalizableString g_SoundOptions("&Sound Options");
const CLocalizableString g_Back("&Back");

} // namespace

COptionsMenu::COptionsMenu(CJWindow* parent)
    : CMenuWindow(parent, kMainMenuTitle)
{
    m_pDisplayOptions = new CJButton(this, g_DisplayOptions.GetText(), nullptr);
    AddChild(m_pDisplayOptions, kPlaceTopLeft);
    m_pSoundOptions = new CJButton(this, g_SoundOptions.GetText(), nullptr);
    AddChild(m_pSoundOptions, kPlaceBelowPrevious);
    m_pDisplayOptions->EqualizeWidths(m_pSoundOptions, 0);
    m_pBack = new CJButton(this, g_Back.GetText(), nullptr);
    AddChild(m_pBack, kPlaceBelowCentredPrevious);
    SetDefaultButton(m_pBack);
    SetCancelButton(m_pBack);
}

void COptionsMenu::OnCommand(CJWindow* sender, uint32_t code)
{
    // A null sender is dropped here because it would otherwise equal a weak pointer whose button
    // is gone.
    if (code != kCommandActivated || !sender)
        return;
    if (sender == m_pDisplayOptions) {
        OpenSubMenu(new CGameDisplayOptions(this), true);
    } else if (sender == m_pSoundOptions) {
        OpenSubMenu(new CGameSoundOptions(this), true);
    } else if (sender == m_pBack) {
        // The scope opens before the close, so the menu is only unlinked and stays alive until the
        // dispatch ends.
        CToolkitDispatchScope scope(this);
        ProcessClose();
    }
}
