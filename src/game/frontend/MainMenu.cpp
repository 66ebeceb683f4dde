/*
 * Builds the main menu's buttons and routes each press to a sub-menu, a new game or the end of the
 * program. The menu registers itself in a file-wide pointer that GetOpenMainMenu hands out until
 * the destructor clears it. Update also steps the menu lights and leaves for the credits run once
 * they report all lit. With no player yet, OpenStart goes through the new-player dialog, whose
 * command calls OnNewPlayerSaved.
 */
#include "game/frontend/MainMenu.h"

#include "foundation/system/FatalDataError.h"
#include "foundation/text/LocalizableString.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/HelpMenu.h"
#include "game/frontend/LevelSelectMenu.h"
#include "game/frontend/MainMenuTitle.h"
#include "game/frontend/MenuLights.h"
#include "game/frontend/OptionsMenu.h"
#include "game/frontend/PlayerEditDialog.h"
#include "game/frontend/PlayerListMenu.h"
#include "game/frontend/ProfileStats.h"
#include "game/stats/Stats.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ToolkitState.h"

namespace {

const CLocalizableString g_StartGame("&Start Game");
const CLocalizableString g_ChangePlayer("&Change Player");
const CLocalizableString g_ShowHelp("Show &Help");
const CLocalizableString g_Options("&Options");
const CLocalizableString g_Quit("&Quit");

constexpr const char* kSteeringCursorName = "DirCursor";

CMainMenu* g_pOpenMainMenu = nullptr;

} // namespace

CMainMenu* GetOpenMainMenu()
{
    return g_pOpenMainMenu;
}

CMainMenu::CMainMenu(CJWindow* parent)
    : CMenuWindow(parent, kMainMenuTitle)
{
    g_pOpenMainMenu = this;
    SetFocusVisible(false);
    AddButtons();
}

CMainMenu::~CMainMenu()
{
    // Clears the pointer only if it is still this menu's, so a menu constructed later keeps its
    // registration.
    if (g_pOpenMainMenu == this)
        g_pOpenMainMenu = nullptr;
    if (CDrovaGame* game = GetDrovaGame())
        game->ClearOpenMenu();
    GetMouseState()->SetCursorSequence(
        GetSequenceByName(GetSequenceList(), kSteeringCursorName), true, false, false);
}

void CMainMenu::AddButtons()
{
    CJButton* start = new CJButton(this, g_StartGame.GetText(), nullptr);
    m_pStart = start;
    AddChild(start, kPlaceTopLeft);
    // Decided once, at construction. Without the button m_pChangePlayer stays null and cannot
    // match in OnCommand, which rejects null senders.
    if (GetProfileStats().GetPlayerCount() != 0) {
        m_pChangePlayer = new CJButton(this, g_ChangePlayer.GetText(), nullptr);
        AddChild(m_pChangePlayer, kPlaceBelowPrevious);
    }
    m_pHelp = new CJButton(this, g_ShowHelp.GetText(), nullptr);
    AddChild(m_pHelp, kPlaceBelowPrevious);
    CJButton* options = new CJButton(this, g_Options.GetText(), nullptr);
    m_pOptions = options;
    AddChild(options, kPlaceBelowPrevious);
    start->EqualizeWidths(options, 0);
    m_pQuit = new CJButton(this, g_Quit.GetText(), nullptr);
    AddChild(m_pQuit, kPlaceBelowCentredPrevious);
    SetDefaultButton(start);
}

void CMainMenu::Update(float seconds)
{
    if (HasFocus())
        CMenuWindow::Update(seconds);
    // Checked after the base update, so a menu closed by then neither steps the lights nor starts
    // the credits.
    if (IsClosed())
        return;
    bool allLit = false;
    UpdateMenuLights(seconds, allLit);
    if (!allLit)
        return;
    // Fetched before closing, so that only a local is needed afterwards.
    CDrovaGame* game = GetDrovaGame();
    DiscardPreviousMenus();
    CloseMenu();
    if (game)
        game->StartCreditsRun();
}

void CMainMenu::CloseMenu()
{
    // Deleted once the dispatch that runs this is over.
    CToolkitDispatchScope scope(this);
    ProcessClose();
}

void CMainMenu::OnCommand(CJWindow* sender, uint32_t code)
{
    // Comes before the filter below, so commands other than presses reset the timer too.
    if (CDrovaGame* game = GetDrovaGame())
        game->ResetIdleTimer();
    if (code != kCommandActivated || !sender)
        return;
    if (sender == m_pStart) {
        OpenStart();
    } else if (sender == m_pChangePlayer) {
        OpenSubMenu(new CPlayerListMenu(this, nullptr), true);
    } else if (sender == m_pHelp) {
        OpenSubMenu(new CHelpMenu(this), true);
    } else if (sender == m_pOptions) {
        OpenSubMenu(new COptionsMenu(this), true);
    } else if (sender == m_pQuit) {
        CloseMenu();
        CloseMainWindow();
    }
}

void CMainMenu::OpenStart()
{
    if (GetProfileStats().GetPlayerCount() == 0) {
        // The dialog gets a command bound to this menu, so the menu has to outlive the dialog's
        // save.
        OpenSubMenu(new CPlayerEditDialog(this, CPlayerEditDialog::GetNewPlayerTitle(), nullptr,
                        new CObjectFunctionCommand<CMainMenu>(this, &CMainMenu::OnNewPlayerSaved)),
            true);
        return;
    }
    OpenSubMenu(new CLevelSelectMenu(this), true);
}

void CMainMenu::OnNewPlayerSaved()
{
    CDrovaGame* game = GetDrovaGame();
    if (game) {
        game->LeaveMenuMode();
        // Read after the dialog's save; if there is still no current player, normal difficulty is
        // used.
        const CPlayerStats* player = GetProfileStats().GetCurrentPlayer();
        game->SetDifficulty(player ? player->GetLevelOfDifficulty() : kDifficultyNormal);
        game->StartNewGame(1);
    }
    // Last, because the menu may be gone once it returns; it closes even without a game object.
    CloseMenu();
}
