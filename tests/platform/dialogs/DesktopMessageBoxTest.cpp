// When a box may reach the desktop: never in CI, never on SDL's headless
// video drivers; the text is on stderr in every case.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/MessageBox.h"
#include "platform/ScopedEnvironment.h"
#include "platform/dialogs/DesktopMessageBox.h"

namespace {

TEST(DesktopMessageBoxTest, CiAndHeadlessDriversKeepBoxesOffTheDesktop)
{
    // With SDL's video not started, the environment alone decides the answers below.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    struct Case {
        const char* m_Ci;
        const char* m_Driver;
        bool m_Allowed;
    };
    // Null means the variable is unset. An empty CI still counts as set, so it keeps boxes away
    // even with x11.
    const Case cases[] = {
        { nullptr, nullptr, true },
        { nullptr, "x11", true },
        { nullptr, "wayland", true },
        { "1", nullptr, false },
        { "", "x11", false },
        { nullptr, "dummy", false },
        { nullptr, "offscreen", false },
    };
    for (const Case& test : cases) {
        ScopedEnvironment ci("CI", test.m_Ci);
        ScopedEnvironment driver("SDL_VIDEODRIVER", test.m_Driver);
        EXPECT_EQ(platform::AreDesktopMessageBoxesAllowed(), test.m_Allowed)
            << (test.m_Ci ? "CI set, " : "") << (test.m_Driver ? test.m_Driver : "no driver");
    }
}

TEST(DesktopMessageBoxTest, OnTheDummyDriverTheBoxIsStderrAlone)
{
    // CI is cleared so that the dummy driver is the one reason left for refusing, also when the
    // tests run in CI.
    ScopedEnvironment ci("CI", nullptr);
    ScopedEnvironment driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    EXPECT_FALSE(platform::AreDesktopMessageBoxesAllowed());
    EXPECT_FALSE(platform::ShowDesktopMessageBox("Fatal Error", "text", nullptr));
    testing::internal::CaptureStderr();
    // With no desktop box, the text still arrives as title, colon, text and a newline.
    platform::ShowMessageBox("Fatal Error", "Corrupt file");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fatal Error: Corrupt file\n");
    // Balances the start above; the other test requires that video isn't running, whichever runs
    // first.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
