/*
 * Offers a single button that closes the window, but only while a readiness check passes. Update
 * advances that check on each tick and OnCommand consults it, while a file-wide pointer tracks the
 * open instance.
 */
#include "game/frontend/PauseMenu.h"

#include "foundation/text/LocalizableString.h"
#include "game/frontend/FrontEndCursor.h"
#include "ui/windows/ToolkitState.h"

namespace {

const CLocalizableString g_Title("Paused");
const CLocalizableString g_Resume("&Resume");

CPauseMenu* g_pOpenPauseMenu = nullptr;

} // namespace

CPauseMenu* GetOpenPauseMenu()
{
    return g_pOpenPauseMenu;
}

CPauseMenu::CPauseMenu(CJWindow* parent)
    : CMenuWindow(parent, g_Title.GetText())
{
    g_pOpenPauseMenu = this;
    ShowMenuCursor();
    m_pResume = new CJButton(this, g_Resume.GetText(), nullptr);
    AddChild(m_pResume, kPlaceTopLeft);
    ActivateChild(m_pResume);
    SetDefaultButton(m_pResume);
    SetCancelButton(m_pResume);
}

CPauseMenu::~CPauseMenu()
{
    // A newer menu may have taken the pointer already, so only the menu it names clears it.
    if (g_pOpenPauseMenu == this)
        g_pOpenPauseMenu = nullptr;
}

void CPauseMenu::Update(float seconds)
{
    m_Readiness.Update();
    CMenuWindow::Update(seconds);
}

void CPauseMenu::OnCommand(CJWindow* sender, uint32_t code)
{
    if (code != kCommandActivated || !sender || sender != m_pResume)
        return;
    // A press that comes too early is dropped, not remembered: the button has to be used again.
    if (!m_Readiness.IsReady())
        return;
    CToolkitDispatchScope scope(this);
    ProcessClose();
}
