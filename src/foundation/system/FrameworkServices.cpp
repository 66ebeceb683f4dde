/*
 * Keeps four process-wide pointers and forwards calls through two of them. The pointers are
 * borrowed: nothing here deletes what they point at, so an owner passes null before its object
 * goes away. Each forwarding function tests its pointer at the moment of the call, so lower code
 * may call it before the framework has started.
 */
#include "foundation/system/FrameworkServices.h"

#include "foundation/text/String.h"

namespace {

const LauncherArguments* g_launcherInfo = nullptr;
void* g_mainWindow = nullptr;
IFrameworkServices* g_frameworkServices = nullptr;
IRunningGame* g_runningGame = nullptr;

} // namespace

const LauncherArguments* GetLauncherInfo()
{
    return g_launcherInfo;
}

void SetLauncherInfo(const LauncherArguments* arguments)
{
    g_launcherInfo = arguments;
}

void* GetMainWindowHandle()
{
    return g_mainWindow;
}

void SetMainWindowHandle(void* window)
{
    g_mainWindow = window;
}

void SetFrameworkServices(IFrameworkServices* services)
{
    g_frameworkServices = services;
}

IFrameworkServices* GetFrameworkServices()
{
    return g_frameworkServices;
}

void SetRunningGame(IRunningGame* game)
{
    g_runningGame = game;
}

IRunningGame* GetRunningGame()
{
    return g_runningGame;
}

void FitMainWindowToScreenSize()
{
    if (g_frameworkServices)
        g_frameworkServices->FitMainWindowToScreenSize();
}

void PumpWindowsMessages()
{
    if (g_frameworkServices)
        g_frameworkServices->PumpWindowsMessages();
}

void ReportProgrammingErrorToGame(const char* text)
{
    // The CJString is a temporary that ends with this statement, so a game that keeps the report
    // needs its own copy.
    if (g_runningGame)
        g_runningGame->ReportProgrammingError(CJString(text));
}

void ReportDataProblemToGame(const char* text)
{
    if (g_runningGame)
        g_runningGame->ReportDataProblem(CJString(text));
}

bool IsGameFeatureEnabled(const char* name)
{
    return g_runningGame ? g_runningGame->IsFeatureEnabled(name) : false;
}
