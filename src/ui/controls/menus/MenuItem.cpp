#include "ui/controls/menus/MenuItem.h"

#include "foundation/math/Rect.h"
#include "objects/messages/Command.h"
#include "ui/controls/menus/Menu.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kLeftButton = 0;
constexpr uint32_t kRightButton = 1;

bool IsChoosingButton(uint32_t button)
{
    return button == kLeftButton || button == kRightButton;
}

} // namespace

CJMenuItem::CJMenuItem(CJWindow* themeParent)
    : CJWindow(themeParent)
{
    // The highlight follows the pointer over disabled items too.
    SetMovesWhileDisabled(true);
}

CJMenuItem::~CJMenuItem()
{
    if (m_pOpenPopUp)
        m_pOpenPopUp->SetOwnerItem(nullptr);
}

CJMenu* CJMenuItem::GetMenu() const
{
    return dynamic_cast<CJMenu*>(GetParent());
}

void CJMenuItem::CloseMenus()
{
    if (CJMenu* menu = GetMenu())
        menu->CloseMenuChain();
}

void CJMenuItem::Activate()
{
    // Held so that menus closed by the command or the chain are deleted only
    // after this returns.
    CToolkitDispatchScope scope(this);
    CJMenu* menu = GetMenu();
    if (m_pPopUp) {
        // A menu in no tree (a closed pop-up reached by a shortcut) has no
        // place to open a sub-menu in: the item keeps it.
        if (!menu || !menu->GetParent())
            return;
        CJMenu* popUp = m_pPopUp.release();
        m_pOpenPopUp = popUp;
        popUp->SetOwnerItem(this);
        popUp->Show(true, false);
        menu->OpenPopUp(this, popUp);
        if (!popUp->GetParent() && m_pOpenPopUp == popUp) {
            popUp->SetOwnerItem(nullptr);
            m_pOpenPopUp = nullptr;
            m_pPopUp.reset(popUp);
        }
        return;
    }
    // Its pop-up is open already.
    if (m_pOpenPopUp)
        return;
    if (menu)
        menu->HideForCommand();
    if (scope.IsWindowGone())
        return;
    if (m_pCommand && m_pCommand->CanExecute())
        m_pCommand->Execute();
    if (scope.IsWindowGone())
        return;
    CloseMenus();
}

void CJMenuItem::SetPopUpMenu(CJMenu* menu, bool showsArrow)
{
    if (m_pPopUp.get() != menu)
        m_pPopUp.reset(menu);
    if (menu && m_pOpenPopUp == menu)
        m_pOpenPopUp = nullptr;
    m_bShowsArrow = showsArrow;
}

void CJMenuItem::ForgetOpenPopUp(const CJMenu* menu)
{
    if (m_pOpenPopUp == menu)
        m_pOpenPopUp = nullptr;
}

void CJMenuItem::SetCommand(CCommand* command)
{
    m_pCommand.reset(command);
}

bool CJMenuItem::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (IsChoosingButton(button) && HasFocus() && IsEnabled() && IsTabStop() && m_pPopUp) {
        Activate();
        return true;
    }
    return CJWindow::OnMouseDown(button, point);
}

bool CJMenuItem::OnMouseUp(uint32_t button, const CPoint& point)
{
    // Releases reach every item of a menu; only the one under the pointer
    // is chosen.
    if (IsChoosingButton(button) && HasFocus() && IsEnabled() && IsTabStop()
        && Contains(GetVisibleRect(), point)) {
        Activate();
        return true;
    }
    return CJWindow::OnMouseUp(button, point);
}

bool CJMenuItem::OnMouseMove(const CPoint& point, const CPoint&, CSequence**)
{
    if (IsTabStop() && Contains(GetVisibleRect(), point)) {
        m_bHovered = true;
        if (CJWindow* menu = GetParent())
            menu->ActivateChild(this);
        return true;
    }
    m_bHovered = false;
    return false;
}

bool CJMenuItem::HandleShortcutKey(uint32_t character)
{
    CToolkitDispatchScope scope(this);
    if (CJWindow::HandleShortcutKey(character))
        return true;
    if (scope.IsWindowGone() || !m_pPopUp)
        return false;
    m_pPopUp->UpdateCommandState();
    return m_pPopUp->HandleShortcutKey(character);
}

bool CJMenuItem::OnShortcut()
{
    Activate();
    return true;
}

void CJMenuItem::UpdateCommandState()
{
    CJWindow::UpdateCommandState();
    if (m_pCommand && m_pCommand->HasCanExecuteQuery())
        SetEnabled(m_pCommand->CanExecute());
}
