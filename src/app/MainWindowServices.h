// The framework's services to the lower subsystems: the message pump, the
// fitting of the main window to the screen, the game's paint and the pump's
// question whether the game keeps running while inactive.
#pragma once

#include "foundation/system/FrameworkServices.h"

class CMainWindowServices final : public IFrameworkServices {
public:
    void FitMainWindowToScreenSize() override;
    void PumpWindowsMessages() override;
};

// Installs the services in the Foundation's hooks, the game's paint in the
// screen frame's, and the replaceable sleep and the running game's
// keep-running flag in the pump.
void InstallMainWindowServices();
