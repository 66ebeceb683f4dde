/*
 * Checks the free functions that forward to an installed framework and running game. Each
 * recording class logs its calls as text, so the tests can compare the calls and their order with
 * a plain list. The installed pointers and the window handle are global, so the fixture sets them
 * back to null after each test.
 */
#include "foundation/system/FrameworkServices.h"
#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingFramework : public IFrameworkServices {
public:
    void FitMainWindowToScreenSize() override { m_Calls.push_back("fit"); }
    void PumpWindowsMessages() override { m_Calls.push_back("pump"); }
    std::vector<std::string> m_Calls;
};

class RecordingGame : public IRunningGame {
public:
    // Logs the question as well as answering it, so a test can tell a refused feature from one the
    // game was never asked about.
    bool IsFeatureEnabled(const char* name) override
    {
        m_Calls.push_back(std::string("feature ") + name);
        return m_Answer;
    }
    void ReportProgrammingError(const CJString& text) override
    {
        m_Calls.push_back(std::string("error ") + text.GetCString());
    }
    void ReportDataProblem(const CJString& text) override
    {
        m_Calls.push_back(std::string("data ") + text.GetCString());
    }
    bool m_Answer = true;
    std::vector<std::string> m_Calls;
};

class FrameworkServices : public testing::Test {
protected:
    // The installed objects are locals of the test body and are gone by now, so leaving their
    // pointers set would let a later call reach dead objects.
    void TearDown() override
    {
        SetFrameworkServices(nullptr);
        SetRunningGame(nullptr);
        SetMainWindowHandle(nullptr);
    }
};

TEST_F(FrameworkServices, WithoutFrameworkOrGameEveryCallIsHarmless)
{
    // The test means nothing with a hook left installed, so it stops here if either one is.
    ASSERT_EQ(GetFrameworkServices(), nullptr);
    ASSERT_EQ(GetRunningGame(), nullptr);
    FitMainWindowToScreenSize();
    PumpWindowsMessages();
    ReportProgrammingErrorToGame("lost");
    ReportDataProblemToGame("lost");
    EXPECT_FALSE(IsGameFeatureEnabled("Editor")) << "no game grants no features";
    EXPECT_EQ(GetMainWindowHandle(), nullptr);
}

TEST_F(FrameworkServices, InstalledHooksReceiveEveryCall)
{
    RecordingFramework framework;
    RecordingGame game;
    // The handle is only stored and compared here, so the address of any object will do.
    int window = 0;
    SetFrameworkServices(&framework);
    SetRunningGame(&game);
    SetMainWindowHandle(&window);

    FitMainWindowToScreenSize();
    PumpWindowsMessages();
    ReportProgrammingErrorToGame("bad reference");
    ReportDataProblemToGame("bad frame");
    EXPECT_TRUE(IsGameFeatureEnabled("Editor"));
    game.m_Answer = false;
    EXPECT_FALSE(IsGameFeatureEnabled("Create New Asset"));

    EXPECT_EQ(framework.m_Calls, (std::vector<std::string> { "fit", "pump" }));
    EXPECT_EQ(game.m_Calls,
        (std::vector<std::string> {
            "error bad reference", "data bad frame", "feature Editor", "feature Create New Asset" }));
    EXPECT_EQ(GetMainWindowHandle(), &window);

    SetRunningGame(nullptr);
    EXPECT_FALSE(IsGameFeatureEnabled("Editor")) << "the game has ended";
    // Still four calls: the last question was answered without reaching the game that was taken
    // out.
    EXPECT_EQ(game.m_Calls.size(), 4u);
}

} // namespace
