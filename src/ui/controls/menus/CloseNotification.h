// CCloseNotification: a hidden child window that runs its command when it is
// closed, which happens when its parent closes: it tells the one that opened
// a menu or window that it is gone.
#pragma once

#include <memory>

#include "ui/windows/JWindow.h"

class CCommand;

class CCloseNotification : public CJWindow {
public:
    // Owns the command.
    explicit CCloseNotification(CCommand* command);
    ~CCloseNotification() override;

    // Runs the command once, then closes as any window.
    void Close() override;

private:
    std::unique_ptr<CCommand> m_pCommand;
    bool m_bNotified = false;
};
