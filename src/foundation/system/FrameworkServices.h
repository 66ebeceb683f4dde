// What the lower subsystems need of the application framework, which sits
// above them: the launcher's argument block, the main window, the message
// pump and the running game object. The framework installs its services and
// its game object here as it starts; until then each call behaves as it does
// with no game running.
#pragma once

class CJString;
struct LauncherArguments;

// The window services of the framework.
class IFrameworkServices {
public:
    // Sizes the main window so that its client area has the back-buffer size
    // of the display settings.
    virtual void FitMainWindowToScreenSize() = 0;
    // Dispatches the pending window messages once.
    virtual void PumpWindowsMessages() = 0;

protected:
    ~IFrameworkServices() = default;
};

// What the lower subsystems ask of the running game object.
class IRunningGame {
public:
    virtual bool IsFeatureEnabled(const char* name) = 0;
    virtual void ReportProgrammingError(const CJString& text) = 0;
    virtual void ReportDataProblem(const CJString& text) = 0;

protected:
    ~IRunningGame() = default;
};

// The argument block that the launcher passed to StartGame; null until
// StartGame stores it, then valid for the whole run.
const LauncherArguments* GetLauncherInfo();
void SetLauncherInfo(const LauncherArguments* arguments);

// The main window, as an opaque handle; null while there is none.
void* GetMainWindowHandle();
void SetMainWindowHandle(void* window);

// Null removes the services or the game object again.
void SetFrameworkServices(IFrameworkServices* services);
IFrameworkServices* GetFrameworkServices();
void SetRunningGame(IRunningGame* game);
IRunningGame* GetRunningGame();

// Without framework services there is no window: both do nothing.
void FitMainWindowToScreenSize();
void PumpWindowsMessages();

// Hand a developer error or a data problem to the running game; the program
// continues. Nothing happens when no game runs.
void ReportProgrammingErrorToGame(const char* text);
void ReportDataProblemToGame(const char* text);

// The running game's feature query. With no game object there is nobody to
// grant developer features (editors, typed codes, developer-only
// properties), so the answer is false; a running game decides for itself.
bool IsGameFeatureEnabled(const char* name);
