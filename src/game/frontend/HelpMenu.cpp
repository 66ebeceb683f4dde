/*
 * Shows the help pages in a pane with Previous, Next and Done buttons under it. The current page
 * is kept by the pane alone; the menu reads it, steps it by one and then enables the buttons to
 * match. The left and right command keys press the same buttons. A file-wide pointer tells other
 * code which help menu is open.
 */
#include "game/frontend/HelpMenu.h"

#include "foundation/text/LocalizableString.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/FrontEndCursor.h"
#include "game/frontend/HelpPane.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

const CLocalizableString g_Title("Help");
// The blanks are part of the titles: they widen the buttons.
const CLocalizableString g_Previous("<< &Previous ");
const CLocalizableString g_Next(" &Next >>");
const CLocalizableString g_Done(" &Done ");

constexpr const char* kHelpPanesName = "Help Panes";

// Set by the constructor and cleared by the destructor; null while no help menu is open.
CHelpMenu* g_pOpenHelpMenu = nullptr;

} // namespace

CHelpMenu* GetOpenHelpMenu()
{
    return g_pOpenHelpMenu;
}

// The game keeps the sequence after the first lookup by name. A failed lookup stores null, so the
// next call searches again, as does each call made without a game.
CSequence* CHelpMenu::GetHelpPanes()
{
    CDrovaGame* game = GetDrovaGame();
    CSequence* panes = game ? game->GetGameSequence(GameSequence::HelpPanes) : nullptr;
    if (panes)
        return panes;
    panes = GetSequenceByName(GetSequenceList(), kHelpPanesName);
    if (game)
        game->SetGameSequence(GameSequence::HelpPanes, panes);
    return panes;
}

CHelpMenu::CHelpMenu(CJWindow* parent)
    : CMenuWindow(parent, g_Title.GetText())
{
    g_pOpenHelpMenu = this;
    ShowMenuCursor();

    m_pPane = new CHelpPane(this, GetHelpPanes());
    AddChild(m_pPane, kPlaceTopLeft);
    m_pPrevious = new CJButton(this, g_Previous.GetText(), nullptr);
    AddChild(m_pPrevious, kPlaceBelowPrevious);
    m_pNext = new CJButton(this, g_Next.GetText(), nullptr);
    AddChild(m_pNext, kPlaceRightOf, m_pPrevious);
    m_pDone = new CJButton(this, g_Done.GetText(), nullptr);
    AddChild(m_pDone, kPlaceRightOf, m_pNext);
    // Only the left edge changes, so Done stays in the buttons' row but ends at the right margin:
    // client width 600, margin 10 and button width 80 give 510.
    m_pDone->SetLeft(GetClientWidth() - GetMargin() - m_pDone->GetWidth());
    SetDefaultButton(m_pDone);
    SetCancelButton(m_pDone);
    UpdateButtons();
}

CHelpMenu::~CHelpMenu()
{
    // If a newer help menu has registered itself meanwhile, its pointer must survive this one's
    // destruction.
    if (g_pOpenHelpMenu == this)
        g_pOpenHelpMenu = nullptr;
}

void CHelpMenu::UpdateButtons()
{
    CHelpPane* pane = m_pPane;
    if (!pane)
        return;
    const uint32_t page = pane->GetPage();
    // Adding to the page rather than subtracting from the count keeps the unsigned test right for
    // an empty pane. With 5 pages, Next is enabled on pages 0 to 3.
    if (m_pNext)
        m_pNext->SetEnabled(page + 1 < pane->GetPageCount());
    if (m_pPrevious)
        m_pPrevious->SetEnabled(page > 0);
}

void CHelpMenu::PressButton(CJButton* button)
{
    if (!button)
        return;
    ActivateChild(button);
    // A disabled button ignores the press.
    button->OnShortcut();
}

// Both keys count as handled even when their button is disabled, so they never reach the base
// window.
bool CHelpMenu::OnKeyDown(uint32_t key)
{
    if (key == kKeyCommandLeft) {
        PressButton(m_pPrevious);
        return true;
    }
    if (key == kKeyCommandRight) {
        PressButton(m_pNext);
        return true;
    }
    return CMenuWindow::OnKeyDown(key);
}

void CHelpMenu::OnCommand(CJWindow* sender, uint32_t code)
{
    CHelpPane* pane = m_pPane;
    if (code != kCommandActivated || !sender || !pane) {
        CMenuWindow::OnCommand(sender, code);
        return;
    }
    if (sender == m_pNext) {
        // The range is tested here too, so the page stays within bounds whatever state the button
        // is in.
        if (pane->GetPage() + 1 < pane->GetPageCount())
            pane->SetPage(pane->GetPage() + 1);
        UpdateButtons();
    } else if (sender == m_pPrevious) {
        if (pane->GetPage() > 0)
            pane->SetPage(pane->GetPage() - 1);
        UpdateButtons();
    } else if (sender == m_pDone) {
        // Deleted once the dispatch that pressed Done is over; the menu it
        // replaced comes back.
        CToolkitDispatchScope scope(this);
        ProcessClose();
    } else {
        CMenuWindow::OnCommand(sender, code);
    }
}
