/*
 * Builds the menu's buttons and acts on their presses. The constructor adds them in order, because
 * the later ones are placed relative to the one before. OnCommand finds the pressed button by
 * comparing the sender with the stored pointers, then opens a sub-menu or closes this one. Update
 * refreshes the readiness that OnCommand asks before it lets Resume close the menu.
 */
#include "game/frontend/ConfigMenu.h"

#include "foundation/text/LocalizableString.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/FrontEndCursor.h"
#include "game/frontend/HelpMenu.h"
#include "game/frontend/OptionsMenu.h"
#include "ui/windows/ToolkitState.h"

namespace {

const CLocalizableString g_Title("Config Menu");
const CLocalizableString g_Help("&Help");
const CLocalizableString g_Options("&Options");
const CLocalizableString g_Quit("&Quit");
const CLocalizableString g_Resume("&Resume");

CConfigMenu* g_pOpenConfigMenu = nullptr;

} // namespace

CConfigMenu* GetOpenConfigMenu()
{
    return g_pOpenConfigMenu;
}

CConfigMenu::CConfigMenu(CJWindow* parent)
    : CMenuWindow(parent, g_Title.GetText())
{
    g_pOpenConfigMenu = this;
    ShowMenuCursor();
    m_pHelp = new CJButton(this, g_Help.GetText(), nullptr);
    AddChild(m_pHelp, kPlaceTopLeft);
    CJButton* options = new CJButton(this, g_Options.GetText(), nullptr);
    m_pOptions = options;
    AddChild(options, kPlaceBelowPrevious);
    // The width left between the two margins; Options is widened to it but never narrowed.
    const int32_t wide = GetWidth() - 2 * GetMargin();
    if (options->GetWidth() < wide)
        options->SetWidth(wide);
    m_pQuit = new CJButton(this, g_Quit.GetText(), nullptr);
    AddChild(m_pQuit, kPlaceBelowPrevious);
    // Needs both buttons, so it waits until Quit exists.
    m_pHelp->EqualizeWidths(m_pQuit, 0);
    m_pResume = new CJButton(this, g_Resume.GetText(), nullptr);
    AddChild(m_pResume, kPlaceBelowCentredPrevious, nullptr, kResumeOffsetUnits);
    ActivateChild(m_pResume);
    // Default and cancel are both Resume, so neither key gets round the readiness test in
    // OnCommand.
    SetDefaultButton(m_pResume);
    SetCancelButton(m_pResume);
}

CConfigMenu::~CConfigMenu()
{
    // The test keeps a menu that is deleted late from clearing the pointer to a newer one.
    if (g_pOpenConfigMenu == this)
        g_pOpenConfigMenu = nullptr;
}

void CConfigMenu::Update(float seconds)
{
    m_Readiness.Update();
    CMenuWindow::Update(seconds);
}

void CConfigMenu::OnCommand(CJWindow* sender, uint32_t code)
{
    if (code != kCommandActivated || !sender)
        return;
    if (sender == m_pHelp) {
        OpenSubMenu(new CHelpMenu(this), true);
    } else if (sender == m_pOptions) {
        OpenSubMenu(new COptionsMenu(this), true);
    } else if (sender == m_pQuit) {
        {
            // Only locals from here on: the menu goes when the dispatch ends.
            CToolkitDispatchScope scope(this);
            ProcessClose();
        }
        // Runs after the scope has ended, when members may no longer be used, so the game comes
        // from the global function.
        if (CDrovaGame* game = GetDrovaGame())
            game->ReturnToMenu();
    } else if (sender == m_pResume && m_Readiness.IsReady()) {
        CToolkitDispatchScope scope(this);
        ProcessClose();
    }
}
