#include "app/main/StartGame.h"

#include "app/GameBase.h"
#include "app/MainWindowServices.h"
#include "app/input/MessagePump.h"
#include "app/main/GameObjectFactory.h"
#include "app/main/MainWindow.h"
#include "app/main/QuitPath.h"
#include "app/main/ScreenModes.h"
#include "foundation/files/FileNames.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/system/ModuleFolder.h"
#include "foundation/system/PerformanceMonitor.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "platform/CommandLine.h"
#include "platform/DisplayEnvironment.h"
#include "platform/IniFile.h"
#include "platform/LauncherArguments.h"
#include "platform/Process.h"
#include "platform/SingleInstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kWriteTestName = "TestDestinationReadibility.txt";

std::string& StartFolderOverride()
{
    static std::string folder;
    return folder;
}

// The program folder before it is made current.
std::string ProgramFolder()
{
    if (!StartFolderOverride().empty())
        return StartFolderOverride();
    char folder[4096];
    return GetModuleFolder(folder, sizeof folder) ? std::string(folder) : std::string();
}

bool IsAnotherInstanceRunning()
{
    if (platform::AcquireSingleInstanceLock(kInstanceLockName) == platform::InstanceLockResult::AlreadyHeld)
        return true;
    const std::string folder = ProgramFolder();
    return !folder.empty()
           && platform::AcquireFolderInstanceLock(folder, kInstanceLockName) == platform::InstanceLockResult::AlreadyHeld;
}

bool MakeProgramFolderCurrent()
{
    if (!StartFolderOverride().empty())
        return platform::SetCurrentFolder(StartFolderOverride());
    return SetCurrentFolderToModuleFolder();
}

// The program folder must take the files the game writes beside itself.
// 0 when it does, else the error that kept the test file out.
int TryWritingProgramFolder()
{
    const int file = open(kWriteTestName, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0)
        return errno;
    close(file);
    unlink(kWriteTestName);
    return 0;
}

// The standard text, then which folder and why, so the player knows what to
// fix.
std::string NotWritableReport(int error)
{
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::current_path(failed);
    std::string text = "Executable path is not writable.  If you launched the application directly from the CD, please "
                       "run the installer to install the application.";
    text += "\n\nProgram folder: ";
    text += failed ? std::string("(unknown)") : folder.string();
    text += " (";
    text += std::strerror(error);
    text += ")";
    return text;
}

}  // namespace

void SetStartFolderOverride(const char* folder)
{
    StartFolderOverride() = folder ? folder : "";
}

std::optional<int> StartGameInit(LauncherArguments* block)
{
    SetLauncherInfo(block);
    // Before anything starts SDL's video (a message box may).
    platform::PlaceShaderCache(platform::GetUserSettingsFolder());
    if (block && block->m_pArguments)
        platform::SetCommandLineFromArguments(block->m_ArgumentCount, block->m_pArguments);

    // A lock that cannot be taken does not keep the game from starting (the
    // lock says so on stderr); only a lock held by another process does.
    if (IsAnotherInstanceRunning()) {
        ShowMessageBox("Program Already Running",
                       "This program is already running.  Click on the button on the Windows task bar to activate it.");
        return -1;
    }

    InstallMainWindowServices();
    CreateMainWindow(block && block->m_pApplicationName ? block->m_pApplicationName : "");
    MakeProgramFolderCurrent();
    if (const int error = TryWritingProgramFolder()) {
        ShowMessageBox("Error", NotWritableReport(error).c_str());
        return 0;
    }

    SuspendFileAccessHook();
    SetFileOpenPoll(&PollQuitDuringConstruction);
    BeginGameConstruction();
    BuildGameObject();
    ResumeFileAccessHook();
    EndGameConstruction();

    // The window was made before the screen had a mode.
    if (IsDirect3DDeviceReady() && !GetScreenFrame().IsFullScreen())
        SetWindowedMode(0);
    // The window is up: the drawn cursor starts where the pointer rests.
    PlaceMouseAtPointer();
    return std::nullopt;
}

void RunMainLoopPass()
{
    StartEverythingMonitor();
    GetMessagePump().PumpWindowsMessages();
    const bool active = GetMessagePump().GetState().IsActiveNow();
    CGameBase* game = GetCurrentGame();
    if (game)
        game->SetActive(active);
    bool step = true;
    if (!active) {
        TestDirect3DDeviceCooperativeLevel();
        step = game && game->KeepsRunningWhileInactive();
    }
    if (step && game)
        game->RunFixedStepFrame();
    StopEverythingMonitorAndRoll();
}

void RunMainLoopPasses(uint32_t count)
{
    for (uint32_t pass = 0; pass < count; ++pass)
        RunMainLoopPass();
}

extern "C" __attribute__((visibility("default"))) int StartGame(LauncherArguments* block)
{
    if (const std::optional<int> result = StartGameInit(block))
        return *result;
    for (;;)
        RunMainLoopPass();
}
