/*
 * Checks the order of cursor changes and message boxes, the exit after a fatal error and the hook
 * for closing the main window. The cursor hooks and the box presenter append to one shared string,
 * so a single comparison proves both what ran and in which order.
 */
#include "foundation/system/Cursor.h"
#include "foundation/system/FatalDataError.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string g_events;

void RecordArrow()
{
    g_events += "arrow;";
}
void RecordClear()
{
    g_events += "clear;";
}
bool RecordBox(const char* title, const char* text, void*)
{
    g_events += std::string("box ") + title + "|" + text + ";";
    return true;
}

class FatalDataError : public testing::Test {
protected:
    void SetUp() override
    {
        g_events.clear();
        const CursorHooks hooks = { RecordArrow, RecordClear };
        SetCursorHooks(&hooks);
        platform::SetMessageBoxPresenter(RecordBox, nullptr);
    }
    void TearDown() override
    {
        SetCursorHooks(nullptr);
        platform::SetMessageBoxPresenter(nullptr, nullptr);
    }
};

TEST_F(FatalDataError, BoxesShowTheArrowFirst)
{
    ReportFatalDataError("Bad Zip file", "Art.zip");
    EXPECT_EQ(g_events, "arrow;box Bad Zip file|Art.zip;clear;");
    g_events.clear();
    ShowMessageBox("Note", "text");
    // Unlike the fatal report, a plain box is not followed by a clear.
    EXPECT_EQ(g_events, "arrow;box Note|text;");
}

// EXPECT_EXIT runs the block in a child process, so ending it leaves the test program alive. The
// last argument is a pattern matched against the child's stderr.
TEST(FatalDataErrorExit, ReportThenEndExitsWith255AndTheText)
{
    // Headless: no presenter, so the box is written to stderr.
    EXPECT_EXIT(
        {
            ReportFatalDataError("FATAL ERROR IN ZIP", "Data.zip is damaged");
            EndProcessAfterFatalError();
        },
        testing::ExitedWithCode(255), "FATAL ERROR IN ZIP: Data.zip is damaged");
}

TEST(CloseMainWindow, GoesToTheFrameworkHookWhenThereIsOne)
{
    // Static because a lambda must capture nothing to convert to a plain function pointer.
    static int closes;
    closes = 0;
    CloseMainWindow(); // no window: nothing to do
    SetCloseMainWindowHook([] { ++closes; });
    CloseMainWindow();
    SetCloseMainWindowHook(nullptr);
    CloseMainWindow();
    EXPECT_EQ(closes, 1);
}

} // namespace
