#include "ui/dialogs/MenuWindow.h"

#include <algorithm>

#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

CMenuWindow::CMenuWindow(CJWindow* themeParent, const CJString& title)
    : CJFrameWindow(themeParent, title)
{
    SetMovable(false);
    FitTitleInsideBorders();
}

CMenuWindow::CMenuWindow(CJWindow* themeParent, const char* title)
    : CJFrameWindow(themeParent, title)
{
    SetMovable(false);
    FitTitleInsideBorders();
}

void CMenuWindow::FitTitleInsideBorders()
{
    // The frame window makes room for the bare title; a menu's skin draws
    // its borders inside the window, so a menu whose buttons are narrower
    // than its title keeps a margin's width clear on each side of it.
    if (GetTitle().IsEmpty())
        return;
    const int32_t width = GetFontStringWidth(GetTitleFont(), GetTitle()) + 2 * GetMargin();
    if (GetWidth() >= width)
        return;
    SetWidth(width);
    SetMinimumSize(std::max(GetMinimumWidth(), width), GetMinimumHeight());
}

CMenuWindow::~CMenuWindow()
{
    // Still linked when deleted outside a dispatch (or deleted directly):
    // the previous menu comes back here. Closed menus did it in Close.
    RestorePreviousMenu();
}

void CMenuWindow::Close()
{
    if (!IsClosed())
        RestorePreviousMenu();
    CJFrameWindow::Close();
}

void CMenuWindow::RestorePreviousMenu()
{
    CMenuWindow* previous = m_pPreviousMenu;
    if (!previous)
        return;
    m_pPreviousMenu = nullptr;
    CJWindow* parent = GetParent();
    if (!parent) {
        delete previous;
        return;
    }
    parent->AddChildOnTop(previous, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, 0);
    previous->SetRect(m_PreviousMenuRect);
    previous->Show(true, false);
}

void CMenuWindow::SetPreviousMenu(CMenuWindow* menu)
{
    if (m_pPreviousMenu && m_pPreviousMenu != menu)
        delete m_pPreviousMenu;
    m_pPreviousMenu = menu;
    if (!menu)
        return;
    m_PreviousMenuRect = menu->GetRect();
    menu->Show(false, false);
}

void CMenuWindow::OpenSubMenu(CMenuWindow* next, bool centred)
{
    next->SetModal(IsModal());
    CJWindow* parent = GetParent();
    if (parent) {
        parent->RemoveChild(this);
        parent->AddChildOnTop(next, centred ? kPlaceCentred : kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, 0);
    }
    next->SetPreviousMenu(this);
}

void CMenuWindow::ReplaceWithMenu(CMenuWindow* next, bool centred)
{
    CJWindow* parent = GetParent();
    CMenuWindow* previous = m_pPreviousMenu;
    m_pPreviousMenu = nullptr;
    next->SetPreviousMenu(previous);
    // Outside a dispatch this deletes the menu: only locals from here on.
    ProcessClose();
    if (parent)
        parent->AddChildOnTop(next, centred ? kPlaceCentred : kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, 0);
}

void CMenuWindow::DiscardPreviousMenus()
{
    CMenuWindow* previous = m_pPreviousMenu;
    if (!previous)
        return;
    m_pPreviousMenu = nullptr;
    previous->DiscardPreviousMenus();
    delete previous;
}

bool CMenuWindow::PressDefaultButton()
{
    CJButton* button = m_pDefaultButton;
    if (!button)
        return false;
    button->OnShortcut();
    return true;
}

bool CMenuWindow::OnKeyDown(uint32_t key)
{
    // A pressed button may close this menu: the scope defers its deletion.
    CToolkitDispatchScope scope(this);
    if (CJFrameWindow::OnKeyDown(key))
        return true;
    if (scope.IsWindowGone())
        return false;
    switch (key) {
    case kKeyCommandUp:
    case kKeyCommandLeft:
        return FocusPreviousTabStop();
    case kKeyCommandDown:
    case kKeyCommandRight:
        return FocusNextTabStop();
    case kTypedEnter: {
        CJWindow* focused = GetFirstChild();
        if (!focused)
            return false;
        if (focused->OnShortcut() || scope.IsWindowGone())
            return true;
        return PressDefaultButton();
    }
    case kTypedEscape:
        if (CJButton* cancel = m_pCancelButton) {
            cancel->OnShortcut();
            return true;
        }
        return false;
    case kKeyPressDefault:
        return PressDefaultButton();
    default:
        return false;
    }
}
