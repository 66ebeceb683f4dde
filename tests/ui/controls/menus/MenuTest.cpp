// Menus driven by direct calls: construction and sizes, separators, layout,
// where pop-ups open, who owns a pop-up, keys, shortcuts reaching into closed
// pop-ups, command state and the close notification.
#include <string>
#include <vector>

#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/controls/menus/CloseNotification.h"
#include "ui/controls/menus/MenuTestSupport.h"
#include "ui/controls/menus/SeparatorMenuItem.h"
#include "ui/windows/ToolkitState.h"
#include "ui/windows/WindowTestSupport.h"

namespace menus_test {
namespace {

using windows_test::Rect;
using windows_test::RectText;

// Builds menus over a window that plays the screen, drives them with plain calls for activation,
// keys, shortcuts and mouse presses, then checks rectangles, parents and counters. The fixture
// deletes the screen after a test, and the tree under it goes too; a closed pop-up goes with the
// item that holds it, and a window never put in either place has to be deleted by the test itself.
// Several checks read sibling order as state: the first child of the screen is the topmost menu,
// and the first child of a menu is the item that has the focus.
constexpr uint32_t kEnter = 13;
constexpr uint32_t kEscape = 27;
constexpr uint32_t kUp = 6;
constexpr uint32_t kDown = 10;
constexpr uint32_t kLeft = 11;
constexpr uint32_t kRight = 12;

// Records the names of played sounds in the order they arrive. Other message types are ignored,
// yet they also get true as the answer.
class SoundListener : public CGamePlugIn {
public:
    bool HandleMessage(const CMessage& message) override
    {
        // The type id has to match before the cast, because static_cast does no check at run time.
        if (message.GetType() == CPlaySoundMessage::GetClassTypeId())
            m_Sounds.push_back(static_cast<const CPlaySoundMessage&>(message).GetSoundName().GetCString());
        return true;
    }
    std::vector<std::string> m_Sounds;
};

// Stands for the screen window: the room pop-ups open in; it never grows.
class TestScreen : public CJWindow {
public:
    TestScreen(int32_t width, int32_t height)
        : CJWindow(nullptr)
    {
        SetRect(Rect(0, 0, width, height));
        SetActive(true);
    }
    bool IsScreenWindow() const override { return true; }
    // The empty body keeps the size given to the constructor whatever is added, so the edge cases
    // can count on exact screen limits.
    void ExpandToFitChild(CJWindow*, int32_t) override { }
};

// Closes a window from inside a menu item's command.
class CloseWindowCommand : public CCommand {
public:
    // The window is borrowed, not owned, and must still exist when the command runs.
    explicit CloseWindowCommand(CJWindow* window)
        : m_pWindow(window)
    {
    }
    // The window may be the menu whose item is running this command, so nothing is read from the
    // object after Close.
    void Execute() override { m_pWindow->Close(); }

private:
    CJWindow* m_pWindow;
};

class JMenuTest : public windows_test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pScreen = new TestScreen(300, 200);
    }
    // The screen goes first, while the base fixture is still set up. A test that deleted the
    // screen itself must leave m_pScreen null, which makes this delete do nothing.
    void TearDown() override
    {
        delete m_pScreen;
        WindowTest::TearDown();
    }
    // The menu set with its bar at (x, y) on the screen.
    MenuSet AddMenuSet(int32_t x, int32_t y)
    {
        MenuSet set = BuildMenuSet(m_pScreen, m_Logs);
        set.m_pBar->MoveTo(x, y);
        // Just the bar enters the tree. The File menu stays with its item, and the Recent menu
        // with an item inside the File menu, until each is activated. kPlaceNone leaves the bar
        // where MoveTo put it.
        m_pScreen->AddChild(set.m_pBar, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return set;
    }
    // A pull-down at (x, y) with one item "Recent" that opens a 42 x 40
    // sub-menu; the pull-down is 48 x 22.
    CJTextMenuItem* AddSideMenu(int32_t x, int32_t y, CJPullDownMenu** subMenu)
    {
        // The size follows from the one item: "Recent" is 6 x 6 + 8 = 44 wide and 18 high, and a
        // margin of 2 on each side makes 48 x 22.
        auto* menu = new CJPullDownMenu(m_pScreen);
        auto* recent = new CJTextMenuItem(m_pScreen, "Recent", nullptr);
        menu->AddItem(recent);
        *subMenu = new CJPullDownMenu(m_pScreen);
        (*subMenu)->AddItem(new CJTextMenuItem(m_pScreen, "a.txt", nullptr));
        (*subMenu)->AddItem(new CJTextMenuItem(m_pScreen, "b.txt", nullptr));
        // From here the sub-menu belongs to the item; the pointer handed back through subMenu is
        // for looking at it and must not be deleted by the caller.
        recent->SetPopUpMenu(*subMenu, true);
        menu->MoveTo(x, y);
        m_pScreen->AddChildOnTop(menu, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return recent;
    }
    // Deletes the old screen with its tree, so pointers from an earlier AddMenuSet or AddSideMenu
    // are dangling afterwards and must be fetched anew.
    void ReplaceScreen(int32_t width, int32_t height)
    {
        delete m_pScreen;
        m_pScreen = new TestScreen(width, height);
    }
    // Open means being a direct child of the screen, so this also holds for the bar. The menu must
    // still be alive, since its parent is read.
    bool IsOpen(const CJWindow* menu) const { return menu->GetParent() == m_pScreen; }

    TestScreen* m_pScreen = nullptr;
    // Destructors of commands and menus write here. As a fixture member it outlives TearDown,
    // where the last of them may run.
    MenuSetLogs m_Logs;
    SoundListener m_Listener;
};

TEST_F(JMenuTest, MenusAreTitledSolidWindowsWithTheirOwnZeroGap)
{
    // Makes sure the toolkit's gap differs from 0; otherwise the zero gap of the menu below would
    // prove nothing.
    ASSERT_EQ(GetToolkitState().m_TitleLineGap, 4);
    auto* menu = new CJPullDownMenu(m_pScreen);
    auto* bar = new CJMenuBar(m_pScreen);
    EXPECT_STREQ(menu->GetTitleText(), "Menu");
    EXPECT_EQ(menu->GetMargin(), 2);
    EXPECT_EQ(menu->GetHorizontalSpacing(), 0);
    EXPECT_EQ(menu->GetVerticalSpacing(), 0);
    EXPECT_EQ(menu->GetTitleLineGap(), 0);
    EXPECT_TRUE(menu->IsModal());
    EXPECT_FALSE(bar->IsModal());
    EXPECT_EQ(menu->GetOwnerItem(), nullptr);
    // Items built after a menu still pad their titles by the toolkit's gap.
    EXPECT_EQ(GetToolkitState().m_TitleLineGap, 4);
    // The menu is passed to the constructor but the item is never added to it, so the item needs
    // its own delete.
    auto* item = new CJTextMenuItem(menu, "Open", nullptr);
    EXPECT_EQ(item->GetTitleLineGap(), 4);
    delete item;
    delete bar;
    delete menu;
}

TEST_F(JMenuTest, TextItemsSizeToTheirTitlePaddedByTheGapWithTheKeyNamed)
{
    // m_Key is the key handed to the constructor, 0 for none. m_Underline is the expected index of
    // the underlined character in the final title, 255 for none. A key found in the text is
    // underlined there; otherwise its name is added in brackets. "Cut" with 'x' becomes "Cut (x)",
    // 7 x 6 + 8 = 50 wide, underlined at index 5.
    struct Case {
        const char* m_Text;
        uint32_t m_Key;
        const char* m_Title;
        int32_t m_Width;
        uint32_t m_Shortcut;
        uint8_t m_Underline;
    };
    // Advance 6, gap 4: width = 6 x characters + 8, height 10 + 8.
    const Case cases[] = {
        { "Open", 0, "Open", 32, 0, 255 },
        { "&Open", 0, "Open", 32, 'o', 0 },
        { "Save", 's', "Save", 32, 's', 0 },
        { "Cut", 'x', "Cut (x)", 50, 'x', 5 },
        { "Remove", 17, "Remove (Delete)", 98, 17, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Text);
        auto* item = new CJTextMenuItem(m_pScreen, c.m_Text, nullptr, c.m_Key);
        EXPECT_STREQ(item->GetTitleText(), c.m_Title);
        EXPECT_EQ(item->GetWidth(), c.m_Width);
        EXPECT_EQ(item->GetHeight(), 18);
        EXPECT_EQ(item->GetShortcutChar(), c.m_Shortcut);
        EXPECT_EQ(item->GetShortcutIndex(), c.m_Underline);
        EXPECT_TRUE(item->IsTabStop());
        EXPECT_FALSE(item->IsSeparator());
        delete item;
    }
    auto* item = new CJTextMenuItem(m_pScreen, "Open", nullptr);
    item->SetTitleText("Open File");
    // A new title resizes the item at once: 9 characters x 6 + 8 = 62.
    EXPECT_EQ(item->GetWidth(), 62);
    delete item;

    auto* separator = new CSeparatorMenuItem(m_pScreen);
    // A separator starts 1 pixel wide; the menu it is added to stretches it to the width of the
    // items.
    EXPECT_EQ(RectText(separator->GetRect()), "0,0,1,4");
    EXPECT_FALSE(separator->IsEnabled());
    EXPECT_FALSE(separator->IsTabStop());
    EXPECT_TRUE(separator->IsSeparator());
    delete separator;
}

TEST_F(JMenuTest, SeparatorsAreAddedOnlyAfterAnItem)
{
    auto* menu = new CJPullDownMenu(m_pScreen);
    menu->AddSeparator();
    EXPECT_EQ(menu->CountChildren(), 0u);

    menu->AddItem(new CJTextMenuItem(menu, "Open", nullptr));
    menu->AddSeparator();
    menu->AddSeparator();
    // The item and one separator: the call on the empty menu and the second call in a row added
    // nothing.
    ASSERT_EQ(menu->CountChildren(), 2u);
    // The separator starts under the item, at 2 + 18 = 20, and is as wide as the item, 32. With
    // the lower margin the menu ends at 24 + 2 = 26.
    EXPECT_EQ(RectText(menu->GetLastChild()->GetRect()), "2,20,34,24");
    EXPECT_EQ(RectText(menu->GetRect()), "0,0,36,26");

    // A child that is no item (the edit box's close notification) does not
    // hide the separator before it.
    menu->AddChild(new CCloseNotification(nullptr));
    menu->AddSeparator();
    // Item, separator and notification. The last call added nothing, although the last child was
    // not a separator.
    EXPECT_EQ(menu->CountChildren(), 3u);
    delete menu;
}

TEST_F(JMenuTest, PullDownMenusStackEqualWidthItemsAndBarsRowThem)
{
    MenuSet set = BuildMenuSet(m_pScreen, m_Logs);
    std::vector<std::string> rects;
    // The walk relies on the order in which the items were added, which holds while no item has
    // taken the focus.
    for (CJWindow* item = set.m_pFileMenu->GetFirstChild(); item; item = item->GetNextSibling())
        rects.push_back(RectText(item->GetRect()));
    // "Recent" is the widest title, 44 pixels, so every row runs from 2 to 46. Rows are 18 high
    // and the separator 4, which gives 4 x 18 + 4 + 2 x 2 = 80 for the menu.
    EXPECT_EQ(rects,
        std::vector<std::string>({ "2,2,46,20", "2,20,46,38", "2,38,46,42", "2,42,46,60", "2,60,46,78" }));
    EXPECT_EQ(RectText(set.m_pFileMenu->GetRect()), "0,0,48,80");
    EXPECT_EQ(RectText(set.m_pFile->GetRect()), "2,2,34,20");
    EXPECT_EQ(RectText(set.m_pFile->GetNextSibling()->GetRect()), "34,2,66,20");
    EXPECT_EQ(RectText(set.m_pBar->GetRect()), "0,0,68,22");

    // The bar's items delete their closed pop-ups and their commands.
    delete set.m_pBar;
    // Deletion runs down the chain: bar, File item, File menu, Recent item, Recent menu. Neither
    // menu was ever in a window tree.
    EXPECT_EQ(m_Logs.m_MenuDeletions, 2);
    EXPECT_EQ(m_Logs.m_Open.m_Deletions, 1);
    EXPECT_EQ(m_Logs.m_RecentA.m_Deletions, 1);
}

TEST_F(JMenuTest, APopUpBelongsToItsItemWhileClosedAndToTheTreeWhileOpen)
{
    MenuSet set = AddMenuSet(10, 10);
    set.m_pFile->Activate();
    // While the menu is open the item gives up ownership, so GetPopUpMenu is null and
    // GetOpenPopUpMenu names the menu instead. Closing reverses this, which keeps one owner at a
    // time.
    EXPECT_EQ(set.m_pFile->GetPopUpMenu(), nullptr);
    EXPECT_EQ(set.m_pFile->GetOpenPopUpMenu(), set.m_pFileMenu);
    EXPECT_EQ(set.m_pFileMenu->GetOwnerItem(), set.m_pFile);
    EXPECT_EQ(m_pScreen->GetFirstChild(), set.m_pFileMenu);
    EXPECT_TRUE(set.m_pFileMenu->HasFocus());
    // The File item is at (12, 12, 44, 30) on the screen; the menu takes its left edge and starts
    // at its bottom edge.
    EXPECT_EQ(RectText(set.m_pFileMenu->GetScreenRect()), "12,30,60,110");

    set.m_pRecent->Activate();
    EXPECT_EQ(m_pScreen->GetFirstChild(), set.m_pRecentMenu);
    EXPECT_EQ(RectText(set.m_pRecentMenu->GetScreenRect()), "58,50,100,90");

    // Escape closes the sub-menu only; it goes back to its item and opens again.
    EXPECT_TRUE(m_pScreen->OnKeyDown(kEscape));
    EXPECT_FALSE(IsOpen(set.m_pRecentMenu));
    EXPECT_EQ(set.m_pRecent->GetPopUpMenu(), set.m_pRecentMenu);
    EXPECT_EQ(set.m_pRecent->GetOpenPopUpMenu(), nullptr);
    EXPECT_EQ(set.m_pRecentMenu->GetOwnerItem(), nullptr);
    EXPECT_EQ(m_pScreen->GetFirstChild(), set.m_pFileMenu);
    EXPECT_TRUE(set.m_pFileMenu->HasFocus());
    set.m_pRecent->Activate();
    EXPECT_EQ(m_pScreen->GetFirstChild(), set.m_pRecentMenu);

    // An item deleted while its pop-up is open leaves the pop-up to the
    // tree, which then closes it for good.
    delete set.m_pRecent;
    EXPECT_EQ(set.m_pRecentMenu->GetOwnerItem(), nullptr);
    EXPECT_EQ(m_Logs.m_MenuDeletions, 0);
    // With no owner item to go back to, closing deletes the menu. The pointer is dead after this
    // call, so the next check reads the log.
    EXPECT_TRUE(set.m_pRecentMenu->ProcessClose());
    EXPECT_EQ(m_Logs.m_MenuDeletions, 1);

    // The open File menu goes with the tree.
    delete m_pScreen;
    // Keeps TearDown from deleting the screen a second time.
    m_pScreen = nullptr;
    EXPECT_EQ(m_Logs.m_MenuDeletions, 2);
}

TEST_F(JMenuTest, ReplacingAClosedPopUpDeletesIt)
{
    MenuSet set = AddMenuSet(10, 10);
    // This counter is a local variable, so the replacement has to be deleted before the test
    // returns; the SetPopUpMenu call with null does that.
    int replacementDeletions = 0;
    set.m_pRecent->SetPopUpMenu(new CountedPullDown(m_pScreen, &replacementDeletions), false);
    EXPECT_EQ(m_Logs.m_MenuDeletions, 1);
    EXPECT_FALSE(set.m_pRecent->ShowsArrow());
    // Setting the same menu again must not count as a replacement, or the item would keep a
    // pointer to a menu it had just deleted.
    set.m_pRecent->SetPopUpMenu(set.m_pRecent->GetPopUpMenu(), true);
    EXPECT_EQ(replacementDeletions, 0);
    set.m_pRecent->SetPopUpMenu(nullptr, false);
    EXPECT_EQ(replacementDeletions, 1);
}

TEST_F(JMenuTest, SubMenusOpenBesideTheItemWhereTheScreenHasRoom)
{
    struct Case {
        const char* m_Name;
        int32_t m_ScreenWidth;
        int32_t m_ScreenHeight;
        int32_t m_MenuX;
        int32_t m_MenuY;
        const char* m_SubMenu;
    };
    // The item is (x + 2, y + 2, x + 46, y + 20) on the screen.
    const Case cases[] = {
        { "right of the item", 300, 200, 100, 20, "146,22,188,62" },
        { "left of the menu", 180, 200, 100, 20, "56,22,98,62" },
        { "no room left either: kept inside", 120, 200, 40, 20, "78,22,120,62" },
        { "bottom edges aligned", 300, 200, 100, 170, "146,150,188,190" },
        { "no room above either: kept inside", 300, 50, 100, 10, "146,10,188,50" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        ReplaceScreen(c.m_ScreenWidth, c.m_ScreenHeight);
        CJPullDownMenu* subMenu = nullptr;
        // The new pull-down goes with its screen, when the next case replaces it or in TearDown.
        CJTextMenuItem* recent = AddSideMenu(c.m_MenuX, c.m_MenuY, &subMenu);
        recent->Activate();
        ASSERT_TRUE(IsOpen(subMenu));
        EXPECT_EQ(RectText(subMenu->GetScreenRect()), c.m_SubMenu);
    }
}

TEST_F(JMenuTest, BarMenusOpenBelowTheBarOrAboveItWhenTheyDoNotFit)
{
    MenuSet set = AddMenuSet(10, 10);
    set.m_pFile->Activate();
    EXPECT_EQ(RectText(set.m_pFileMenu->GetScreenRect()), "12,30,60,110");

    ReplaceScreen(300, 120);
    // The set must be built again, because the old bar and the open File menu went with the old
    // screen.
    set = AddMenuSet(10, 95);
    set.m_pFile->Activate();
    // The File item is now (12, 97, 44, 115). Below it the menu would end at 115 + 80 = 195, past
    // 120, so it ends at the item's top instead: 97 - 80 = 17.
    EXPECT_EQ(RectText(set.m_pFileMenu->GetScreenRect()), "12,17,60,97");
}

TEST_F(JMenuTest, KeysMoveTheFocusChooseAndClose)
{
    MenuSet set = AddMenuSet(10, 10);
    // Fetched before any key is sent, because moving the focus makes the focused item the first
    // child and changes the sibling order.
    CJWindow* edit = set.m_pFile->GetNextSibling();
    EXPECT_TRUE(m_pScreen->OnKeyDown(kRight));
    EXPECT_EQ(set.m_pBar->GetFirstChild(), edit);
    EXPECT_TRUE(m_pScreen->OnKeyDown(kLeft));
    EXPECT_EQ(set.m_pBar->GetFirstChild(), set.m_pFile);
    EXPECT_TRUE(m_pScreen->OnKeyDown(kEnter));
    ASSERT_TRUE(IsOpen(set.m_pFileMenu));

    // Down skips the separator; Up comes back.
    EXPECT_TRUE(m_pScreen->OnKeyDown(kDown));
    EXPECT_TRUE(m_pScreen->OnKeyDown(kDown));
    EXPECT_EQ(set.m_pFileMenu->GetFirstChild(), set.m_pSave);
    EXPECT_TRUE(m_pScreen->OnKeyDown(kUp));
    EXPECT_EQ(set.m_pFileMenu->GetFirstChild(), set.m_pRecent);
    EXPECT_TRUE(m_pScreen->OnKeyDown(kEnter));
    EXPECT_TRUE(IsOpen(set.m_pRecentMenu));
    EXPECT_TRUE(m_pScreen->OnKeyDown(kEscape));
    EXPECT_FALSE(IsOpen(set.m_pRecentMenu));

    // Save cannot run: Enter leaves it and the menu alone.
    EXPECT_TRUE(m_pScreen->OnKeyDown(kDown));
    EXPECT_FALSE(set.m_pSave->IsEnabled());
    // The key is still reported as handled, though no command runs and the menu stays open.
    EXPECT_TRUE(m_pScreen->OnKeyDown(kEnter));
    EXPECT_EQ(m_Logs.m_Save.m_Runs, 0);
    EXPECT_TRUE(IsOpen(set.m_pFileMenu));

    EXPECT_TRUE(m_pScreen->OnKeyDown(kUp));
    EXPECT_TRUE(m_pScreen->OnKeyDown(kUp));
    EXPECT_TRUE(m_pScreen->OnKeyDown(kEnter));
    EXPECT_EQ(m_Logs.m_Open.m_Runs, 1);
    EXPECT_FALSE(IsOpen(set.m_pFileMenu));
    EXPECT_EQ(m_pScreen->GetFirstChild(), set.m_pBar);
    // The chosen command closed the menu, leaving the bar as the screen's one child.
    EXPECT_EQ(m_pScreen->CountChildren(), 1u);
}

TEST_F(JMenuTest, ShortcutsReachIntoClosedPopUpsAndADisabledMatchPlaysTheErrorSound)
{
    MenuSet set = AddMenuSet(10, 10);
    // Enabled by hand, so the false two lines down must come from the command: the shortcut asks
    // CanExecute again, gets m_bCanSave, which is false, and updates the item.
    set.m_pSave->SetEnabled(true);
    EXPECT_TRUE(m_pScreen->HandleShortcutKey('s'));
    EXPECT_FALSE(set.m_pSave->IsEnabled());
    EXPECT_EQ(m_Logs.m_Save.m_Runs, 0);
    EXPECT_EQ(m_Listener.m_Sounds, std::vector<std::string>({ "Player Error.wav" }));

    m_Logs.m_bCanSave = true;
    // Upper case matches too, and the item is enabled again because the query now gives true.
    EXPECT_TRUE(m_pScreen->HandleShortcutKey('S'));
    EXPECT_TRUE(set.m_pSave->IsEnabled());
    EXPECT_EQ(m_Logs.m_Save.m_Runs, 1);
    // Two levels down.
    EXPECT_TRUE(m_pScreen->HandleShortcutKey('a'));
    EXPECT_EQ(m_Logs.m_RecentA.m_Runs, 1);
    // Still the one sound from the refused Save; the shortcuts that ran added none.
    EXPECT_EQ(m_Listener.m_Sounds.size(), 1u);
    // A key that no item claims is reported as not handled and plays nothing.
    EXPECT_FALSE(m_pScreen->HandleShortcutKey('z'));
    EXPECT_EQ(m_pScreen->CountChildren(), 1u);

    // The menus their commands hid show again when opened.
    set.m_pFile->Activate();
    set.m_pRecent->Activate();
    EXPECT_TRUE(set.m_pFileMenu->IsVisible());
    EXPECT_TRUE(set.m_pRecentMenu->IsVisible());
}

TEST_F(JMenuTest, APressOutsideTheMenusClosesTheChainAndTheBarTakesEveryPress)
{
    MenuSet set = AddMenuSet(10, 10);
    set.m_pFile->Activate();
    set.m_pRecent->Activate();
    // The press is consumed while it closes both menus; it lands on no item, so no command runs.
    EXPECT_TRUE(m_pScreen->OnMouseDown(0, CPoint { 250, 150 }));
    EXPECT_FALSE(IsOpen(set.m_pRecentMenu));
    EXPECT_FALSE(IsOpen(set.m_pFileMenu));
    EXPECT_TRUE(IsOpen(set.m_pBar));
    EXPECT_EQ(m_Logs.m_Open.m_Runs + m_Logs.m_RecentA.m_Runs, 0);

    // The bar's right margin, beside the Edit item.
    EXPECT_TRUE(m_pScreen->OnMouseDown(0, CPoint { 76, 31 }));
    // The same point as before, but with no menu open to close the press is left unhandled.
    EXPECT_FALSE(m_pScreen->OnMouseDown(0, CPoint { 250, 150 }));
}

TEST_F(JMenuTest, TheCloseNotificationRunsItsCommandWhenAContextMenuClosesFromItsItem)
{
    auto* menu = new CJPullDownMenu(m_pScreen);
    auto* open = new CJTextMenuItem(menu, "Open", new CountingCommand(&m_Logs.m_Open));
    menu->AddItem(open);
    CommandLog closed;
    auto* notification = new CCloseNotification(new CountingCommand(&closed));
    EXPECT_FALSE(notification->IsVisible());
    menu->AddChild(notification);
    // Opened straight on the screen, the menu has no owner item, so closing it deletes it along
    // with its items and the notification.
    m_pScreen->OpenOnTop(menu, kPlaceTopLeft);

    open->Activate();
    EXPECT_EQ(m_Logs.m_Open.m_Runs, 1);
    EXPECT_EQ(closed.m_Runs, 1);
    // The notification owns its command, which therefore goes when the menu is deleted. Both
    // counts are already final when Activate returns.
    EXPECT_EQ(closed.m_Deletions, 1);
    EXPECT_EQ(m_pScreen->CountChildren(), 0u);
}

TEST_F(JMenuTest, AnItemWhoseCommandClosesItsMenuIsDeletedAfterItsHandler)
{
    auto* menu = new CJPullDownMenu(m_pScreen);
    auto* item = new CJTextMenuItem(menu, "Close", new CloseWindowCommand(menu));
    menu->AddItem(item);
    m_pScreen->OpenOnTop(menu, kPlaceTopLeft);
    // The command closes the menu while its own item is still inside Activate, so deleting the
    // item at once would pull it from under its running handler.
    item->Activate();
    EXPECT_EQ(m_pScreen->CountChildren(), 0u);
    // The list of closed windows waiting for deletion is empty again, so the menu was really
    // deleted by the time Activate returned, not just taken out of the tree.
    EXPECT_TRUE(GetToolkitState().m_ClosedWindows.empty());
}

} // namespace
} // namespace menus_test
