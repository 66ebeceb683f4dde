#include "foundation/system/FatalDataError.h"

#include "foundation/system/Cursor.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

CloseMainWindowHook g_closeMainWindow = nullptr;

} // namespace

void ReportFatalDataError(const char* title, const char* text)
{
    // The player has to see and dismiss the box: the cursor is the arrow, and
    // the box leaves full screen so that it is not hidden behind the game.
    ShowArrowCursor();
    platform::ShowMessageBox(title, text);
    ClearCursor();
}

void EndProcessAfterFatalError()
{
    platform::FatalExit(-1);
}

void ShowMessageBox(const char* title, const char* text)
{
    ShowArrowCursor();
    platform::ShowMessageBox(title, text);
}

void CloseMainWindow()
{
    if (g_closeMainWindow)
        g_closeMainWindow();
}

void SetCloseMainWindowHook(CloseMainWindowHook hook)
{
    g_closeMainWindow = hook;
}
