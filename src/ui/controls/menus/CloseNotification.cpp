#include "ui/controls/menus/CloseNotification.h"

#include "objects/messages/Command.h"
#include "ui/windows/ToolkitState.h"

CCloseNotification::CCloseNotification(CCommand* command)
    : CJWindow(nullptr)
    , m_pCommand(command)
{
    Show(false, false);
}

CCloseNotification::~CCloseNotification() = default;

void CCloseNotification::Close()
{
    // The command may close or delete this window; it is then only deleted
    // when this returns.
    CToolkitDispatchScope scope(this);
    if (!m_bNotified && !IsClosed()) {
        m_bNotified = true;
        if (m_pCommand)
            m_pCommand->Execute();
        if (scope.IsWindowGone())
            return;
    }
    CJWindow::Close();
}
