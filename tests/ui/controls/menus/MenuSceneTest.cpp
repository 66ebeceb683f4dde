// A menu bar driven by pushed SDL events: a command chosen two menus deep,
// Escape in a sub-menu, the flips of pop-ups at the screen's edges, and an
// item whose command cannot run (dimmed; its shortcut plays the error
// sound). With the scene font the bar items are 32 x 18, the File menu is
// 48 x 80 and the Recent menu 42 x 40.
#include "ui/support/UiScene.h"

#include "ui/controls/menus/MenuTestSupport.h"

namespace ui_test {
namespace {

using menus_test::MenuSet;
using menus_test::MenuSetLogs;
using windows_test::RectText;

class JMenuSceneTest : public UiSceneTest {
protected:
    // The menu set with its 68 x 22 bar at (x, y).
    MenuSet AddMenuBar(int32_t x, int32_t y)
    {
        MenuSet set = menus_test::BuildMenuSet(Screen(), m_Logs);
        Place(set.m_pBar, { x, y, x + 68, y + 22 });
        RunFrame();
        return set;
    }
    bool IsOpen(const CJWindow* menu) const { return menu->GetParent() == Screen(); }
    std::string ScreenRectOf(const CJWindow* window) const { return RectText(window->GetScreenRect()); }

    MenuSetLogs m_Logs;
};

TEST_F(JMenuSceneTest, ChoosingASubMenuItemRunsItsCommandAndClosesBothMenusWhileTheBarStays)
{
    MenuSet set = AddMenuBar(10, 10);
    // The press on File opens its menu; the release over File chooses nothing.
    Click(20, 20);
    ASSERT_TRUE(IsOpen(set.m_pFileMenu));
    EXPECT_EQ(ScreenRectOf(set.m_pFileMenu), "12,30,60,110");

    MoveTo(20, 55);
    RunFrame();
    EXPECT_TRUE(set.m_pRecent->IsHovered());
    Click(20, 55);
    ASSERT_TRUE(IsOpen(set.m_pRecentMenu));
    EXPECT_EQ(ScreenRectOf(set.m_pRecentMenu), "58,50,100,90");
    EXPECT_TRUE(IsOpen(set.m_pFileMenu));

    MoveTo(70, 58);
    RunFrame();
    Click(70, 58);
    EXPECT_EQ(m_Logs.m_RecentA.m_Runs, 1);
    EXPECT_FALSE(IsOpen(set.m_pRecentMenu));
    EXPECT_FALSE(IsOpen(set.m_pFileMenu));
    EXPECT_EQ(set.m_pFile->GetPopUpMenu(), set.m_pFileMenu);
    EXPECT_EQ(set.m_pRecent->GetPopUpMenu(), set.m_pRecentMenu);
    EXPECT_EQ(Screen()->GetFirstChild(), set.m_pBar);
    EXPECT_EQ(Screen()->CountChildren(), 1u);
    RunFrame();
    EXPECT_EQ(m_Logs.m_Open.m_Runs + m_Logs.m_Save.m_Runs, 0);
}

TEST_F(JMenuSceneTest, EscapeInASubMenuClosesOnlyItAndItsItemOpensItAgain)
{
    MenuSet set = AddMenuBar(10, 10);
    Click(20, 20);
    Click(20, 55);
    ASSERT_TRUE(IsOpen(set.m_pRecentMenu));
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    EXPECT_FALSE(IsOpen(set.m_pRecentMenu));
    EXPECT_TRUE(IsOpen(set.m_pFileMenu));
    EXPECT_EQ(Screen()->GetFirstChild(), set.m_pFileMenu);

    Click(20, 55);
    EXPECT_TRUE(IsOpen(set.m_pRecentMenu));
    EXPECT_EQ(ScreenRectOf(set.m_pRecentMenu), "58,50,100,90");
    EXPECT_EQ(m_Logs.m_Open.m_Runs + m_Logs.m_RecentA.m_Runs, 0);
}

TEST_F(JMenuSceneTest, AtTheScreensEdgesSubMenusOpenLeftAndBarMenusAbove)
{
    // Bar at the bottom right of 640 x 480: File is (562, 452, 594, 470).
    MenuSet set = AddMenuBar(560, 450);
    Click(570, 460);
    ASSERT_TRUE(IsOpen(set.m_pFileMenu));
    EXPECT_EQ(ScreenRectOf(set.m_pFileMenu), "562,372,610,452");
    // Recent is (564, 392, 608, 410); 32 pixels are left on its right.
    Click(570, 400);
    ASSERT_TRUE(IsOpen(set.m_pRecentMenu));
    EXPECT_EQ(ScreenRectOf(set.m_pRecentMenu), "518,392,560,432");
}

TEST_F(JMenuSceneTest, AnItemWhoseCommandCannotRunIsDimmedAndItsShortcutPlaysTheErrorSound)
{
    MenuSet set = AddMenuBar(10, 10);
    Click(20, 20);
    ASSERT_TRUE(IsOpen(set.m_pFileMenu));
    EXPECT_FALSE(set.m_pSave->IsEnabled());
    // The first glyph block of "Save" and of "Quit" (rows at y 72 and 90).
    const uint32_t saveInk = Pixel(12 + 2 + 4 + 2, 30 + 42 + 4 + 5);
    const uint32_t quitInk = Pixel(12 + 2 + 4 + 2, 30 + 60 + 4 + 5);
    EXPECT_EQ(quitInk, 0xF0F0F0u);
    EXPECT_NE(saveInk, quitInk);
    EXPECT_NE(saveInk, Pixel(12 + 2 + 4 + 5, 30 + 42 + 4 + 5));

    TypeKey('s');
    RunFrame();
    EXPECT_EQ(TakeSounds(), Sounds({ "Player Error.wav" }));
    EXPECT_EQ(m_Logs.m_Save.m_Runs, 0);
    EXPECT_TRUE(IsOpen(set.m_pFileMenu));

    // From the bar, into the closed menu: the same, until Save can run.
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    ASSERT_FALSE(IsOpen(set.m_pFileMenu));
    TypeKey('s');
    RunFrame();
    EXPECT_EQ(TakeSounds(), Sounds({ "Player Error.wav" }));
    m_Logs.m_bCanSave = true;
    TypeKey('s');
    RunFrame();
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(m_Logs.m_Save.m_Runs, 1);
}

} // namespace
} // namespace ui_test
