#include "app/MainWindowServices.h"

#include "app/input/MessagePump.h"

void CMainWindowServices::PumpWindowsMessages()
{
    GetMessagePump().PumpWindowsMessages();
}

void InstallMainWindowServices()
{
    static CMainWindowServices services;
    SetFrameworkServices(&services);
}
