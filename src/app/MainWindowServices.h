// The framework's services to the lower subsystems, as far as the main
// window's input goes: the message pump. Sizing the main window comes with
// the window itself.
#pragma once

#include "foundation/system/FrameworkServices.h"

class CMainWindowServices final : public IFrameworkServices {
public:
    // Nothing to size until the framework creates its main window.
    void FitMainWindowToScreenSize() override {}
    void PumpWindowsMessages() override;
};

// Makes the Foundation's PumpWindowsMessages reach the framework's pump.
void InstallMainWindowServices();
