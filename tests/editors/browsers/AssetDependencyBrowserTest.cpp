// The asset dependency browser over three small libraries that refer to
// each other (DependencyTestClasses.h): the two searches, the window's
// result lists and moves, its settings, and the ways to open it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editors/browsers/AssetDependencyBrowserWindow.h"
#include "editors/browsers/AssetDependencyFinder.h"
#include "editors/browsers/DependencyTestClasses.h"
#include "editors/browsers/ImageBrowserItemBridges.h"
#include "editors/browsers/ImageBrowserScene.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/support/ScopedFileListRegistry.h"
#include "foundation/system/IniSettings.h"
#include "ui/controls/Button.h"
#include "ui/controls/Header.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/controls/menus/MenuItem.h"

namespace {

using namespace dependency_test;
using Rows = std::vector<std::string>;

// Reads a finder's result rows as plain strings, for either search direction. The text buffer is
// used again for each row, so the row is copied into its own string before the next one overwrites
// it.
Rows RowsOf(CAssetDependencyResults& results)
{
    Rows rows;
    CJString text;
    for (uint32_t i = 0; i < results.GetRows().GetCount(); ++i)
        rows.push_back(results.GetRows().GetItemNameString(text, i).GetCString());
    return rows;
}

// The rows a result list shows, in its order.
Rows RowsOf(const CJListBox& list)
{
    // Gives the same tab-separated form as the finder's rows, so one set of expected strings
    // serves both the searches and the window's lists.
    Rows rows;
    CJString text;
    for (int32_t row = 0; row < int32_t(list.GetRowCount()); ++row)
        rows.push_back(list.GetItemText(text, row).GetCString());
    return rows;
}

// A row holds library, item, property and path, parted by tabs. Library, item and path describe
// the asset at the other end of the reference; the property is the one that holds it. In a reverse
// search this row says that Both refers to the searched asset through its own Primary.
const std::string kBothPrimary = "Dependency Users\tBoth\tPrimary\tCrews/Both";
const std::string kBothSecondary = "Dependency Users\tBoth\tSecondary\tCrews/Both";
const std::string kPickTarget = "Dependency Helpers\tPick\tTarget\tTools/Pick";
// This one is read the other way: in a forward search from a user, that user's Helper property
// refers to Pick.
const std::string kPickHelper = "Dependency Helpers\tPick\tHelper\tTools/Pick";

// Runs the two searches without a window.
class AssetDependencyFinders : public testing::Test {
protected:
    void SetUp() override
    {
        // The scoped registry has to exist before Fill sets up the libraries, and it goes last in
        // TearDown, after Empty. The optional is what lets SetUp and TearDown fix these moments.
        m_Registry.emplace();
        Fill();
    }
    void TearDown() override
    {
        Empty();
        m_Registry.reset();
    }
    std::optional<editors_test::ScopedFileListRegistry> m_Registry;
};

// Asks who refers to an asset. Crystal is named once by a helper and twice by one user, which
// shows that rows are listed per property and not per referring item.
TEST_F(AssetDependencyFinders, ReverseSearchListsEachReferringPropertyOfEveryRegisteredLibrary)
{
    CAssetDependencyFinder finder;
    finder.Find(&Targets(), kCrystal);
    EXPECT_EQ(RowsOf(finder), (Rows { kPickTarget, kBothPrimary, kBothSecondary }));
    // Pairs run parallel to the rows: pair 0 belongs to the Pick row and pair 2 to Both's
    // Secondary row. The window needs them to get from a row of text back to a library and item.
    ASSERT_EQ(finder.GetPairCount(), 3u);
    EXPECT_EQ(finder.GetPair(0).m_pList, &Helpers());
    EXPECT_EQ(finder.GetPair(0).m_Item, kPick);
    EXPECT_EQ(finder.GetPair(2).m_pList, &Users());
    EXPECT_EQ(finder.GetPair(2).m_Item, kBoth);

    // Array elements report under the element's name; a new search starts
    // afresh.
    finder.Find(&Targets(), kRock);
    EXPECT_EQ(RowsOf(finder), (Rows { "Dependency Users\tBoth\tChoice\tCrews/Both" }));
    finder.Find(&Users(), kIdle);
    // The finder still held the rock's result, so a count of 0 also shows that a search without
    // matches clears the old pairs.
    EXPECT_EQ(finder.GetPairCount(), 0u);
}

// Asks what an asset refers to. There is no Find call in this direction: the finder is itself the
// visitor and gathers its rows while the item's property tree is walked.
TEST_F(AssetDependencyFinders, ForwardSearchSkipsPlaceholdersUnregisteredListsAndValuesPastTheEnd)
{
    struct Case {
        uint32_t m_Item;
        Rows m_Rows;
    };
    const Case cases[] = {
        // Loose names a list that is not registered, Stale (7) lies past the
        // three targets, Empty names a library without items.
        { kBoth, { "Dependency Targets\tCrystal\tPrimary\tGems/Crystal",
                     "Dependency Targets\tCrystal\tSecondary\tGems/Crystal", kPickHelper,
                     "Dependency Targets\tRock\tChoice\tRock" } },
        // Every 0 of the targets is the placeholder "!None"; the helpers'
        // item 0 is a real one.
        { kIdle, { kPickHelper } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Item);
        // A fresh finder for each case, so that no rows carry over from the item before.
        CAssetForwardDependencyFinder finder;
        Users().GetAt(c.m_Item)->VisitPropertyTree(finder);
        EXPECT_EQ(RowsOf(finder), c.m_Rows);
        // References that are skipped must leave no pair behind either, or the pairs after them
        // would no longer match their rows.
        EXPECT_EQ(finder.GetPairCount(), c.m_Rows.size());
    }
}

// The window over the editors' scene, with a settings file for its layout.
class AssetDependencyBrowserTest : public editors_test::EditorDataFolderTest {
protected:
    // The base class comes first, as it provides the editors' scene that the windows open in;
    // TearDown undoes the steps in the opposite order.
    void SetUp() override
    {
        EditorDataFolderTest::SetUp();
        m_Registry.emplace();
        Fill();
    }
    void TearDown() override
    {
        // Browsers and the object editor show items of the test libraries, so they are closed
        // while those items still exist, before Empty.
        CloseBrowsers();
        if (CObjectEditor* editor = GetCurrentObjectEditor())
            editor->Close();
        Empty();
        m_Registry.reset();
        EditorDataFolderTest::TearDown();
    }
    // Closes browsers until none is found. This relies on Close taking the window off the screen's
    // child list at once; a close put off to a later frame would make the loop endless.
    void CloseBrowsers()
    {
        while (CAssetDependencyBrowserWindow* window = FindBrowser())
            window->Close();
    }
    // Returns the first browser among the screen's direct children, or null if none is open.
    CAssetDependencyBrowserWindow* FindBrowser() const
    {
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            if (auto* window = dynamic_cast<CAssetDependencyBrowserWindow*>(child))
                return window;
        return nullptr;
    }
    // The browser is opened by a library's position in the global registry and not by pointer, so
    // the list has to be registered.
    static uint32_t IndexOf(CVirtualArray& list) { return uint32_t(CFileListList::GetGlobal().IndexOfList(&list)); }
    // Opens the browser on one item and runs a frame before the test looks at it.
    CAssetDependencyBrowserWindow* OpenOn(CVirtualArray& list, uint32_t item)
    {
        CAssetDependencyBrowserWindow* window = OpenAssetDependencyBrowser(Screen(), IndexOf(list), item);
        RunFrame();
        return window;
    }
    // Aims at the middle of a row. With an inset of 3 and rows 16 high, row 2 is hit at 3 + 32 + 8
    // = 43 pixels below the list's top. The row is counted from the top of the shown list, so it
    // must be in view without scrolling.
    void DoubleClickRow(const CJListBox& list, int32_t row)
    {
        const CRect& screen = list.GetScreenRect();
        DoubleClick(screen.left + 30, screen.top + list.GetTextInset() + row * list.GetRowHeight()
                + list.GetRowHeight() / 2);
        RunFrame();
    }
    // The result is a std::string because the text buffer ends with this function.
    static std::string Chosen(const CAssetDependencyBrowserWindow& window)
    {
        CJString text;
        return window.GetListChooser()->GetSelectedText(text).GetCString();
    }
    // A missing key reads as -1, which is no valid width, so a setting that was never written
    // fails the comparison.
    static int ReadSetting(const char* key)
    {
        return ReadIniInt(GetToolkitSettingsFile().c_str(), CAssetDependencyBrowserWindow::kTitle, key, -1);
    }

    std::optional<editors_test::ScopedFileListRegistry> m_Registry;
};

// Follows references from asset to asset: Crystal, then Both, which refers to it, then Pick, which
// Both refers to. After each move the chooser, the item list and the result lists must agree on
// the new asset.
TEST_F(AssetDependencyBrowserTest, ResultsFillFourColumnsAndActivatedRowsMoveTheWindow)
{
    CAssetDependencyBrowserWindow* window = OpenOn(Targets(), kCrystal);
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->GetTitleText(), "Asset Dependency Browser");
    for (CJHeader* header : { window->GetReferencedByHeader(), window->GetRefersToHeader() }) {
        ASSERT_EQ(header->GetColumnCount(), 4u);
        const char* titles[] = { "Type", "Name", "Property", "Path" };
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_EQ(header->GetColumn(i)->m_Name, titles[i]);
        EXPECT_EQ(header->GetColumnWidth(0), 120);
        EXPECT_EQ(header->GetColumnWidth(2), 90);
        // The last column is the only one of the two checked here that can't be resized by hand.
        EXPECT_FALSE(header->GetColumn(3)->m_bResizable);
        EXPECT_TRUE(header->GetColumn(2)->m_bResizable);
    }
    EXPECT_EQ(window->GetReferencedByList()->GetRequestedRows(), 9u);
    EXPECT_EQ(window->GetItemList()->GetRequestedRows(), 7u);
    EXPECT_EQ(RowsOf(*window->GetReferencedByList()), (Rows { kPickTarget, kBothPrimary, kBothSecondary }));
    // Crystal itself refers to nothing, so the lower list stays empty.
    EXPECT_EQ(RowsOf(*window->GetRefersToList()), Rows {});
    EXPECT_EQ(Chosen(*window), "Dependency Targets");
    EXPECT_EQ(window->GetItemList()->GetSelectedId(), kCrystal);

    // "Crews/Both" through Primary: the window moves to it and searches again.
    DoubleClickRow(*window->GetReferencedByList(), 1);
    // Row 1 was Both's Primary row, so the window now stands on the referring item, in another
    // library.
    EXPECT_EQ(Chosen(*window), "Dependency Users");
    EXPECT_EQ(window->GetItemList()->GetSelectedId(), kBoth);
    // No asset names Both, while it has four references of its own: two to Crystal, one to Pick
    // and one to Rock.
    EXPECT_EQ(RowsOf(*window->GetReferencedByList()), Rows {});
    EXPECT_EQ(window->GetRefersToList()->GetRowCount(), 4u);

    // On to what Both refers to: the helper, which both users name.
    DoubleClickRow(*window->GetRefersToList(), 2);
    // Row 2 of the lower list was the Helper row, after the two Crystal rows, and it leads to
    // Pick.
    EXPECT_EQ(Chosen(*window), "Dependency Helpers");
    EXPECT_EQ(window->GetItemList()->GetSelectedId(), kPick);
    EXPECT_EQ(RowsOf(*window->GetReferencedByList()),
        (Rows { "Dependency Users\tBoth\tHelper\tCrews/Both", "Dependency Users\tIdle\tHelper\tCrews/Idle" }));

    // Enter opens the chosen asset's editor; the window stays.
    window->GetParent()->ActivateChild(window);
    // The key press goes to the active window, so the browser is made active in its parent and
    // then the item list within the browser.
    window->ActivateChild(window->GetItemList());
    PressKey(SDL_SCANCODE_RETURN);
    RunFrame();
    ASSERT_NE(GetCurrentObjectEditor(), nullptr);
    EXPECT_EQ(GetCurrentObjectEditor()->GetEditedObject(), Helpers().GetAt(kPick));
    EXPECT_EQ(FindBrowser(), window);
}

// The two headers are given different widths on purpose, so that the saved values show which of
// them was read.
TEST_F(AssetDependencyBrowserTest, ChosenListAndColumnWidthsPersistInTheWindowsSection)
{
    CAssetDependencyBrowserWindow* window = OpenOn(Users(), kBoth);
    ASSERT_NE(window, nullptr);
    window->GetReferencedByHeader()->SetColumnWidth(0, 150, true);
    window->GetRefersToHeader()->SetColumnWidth(1, 60, true);
    // The path column's width is not fixed by the test, so it is read while the window still
    // exists; after Close the pointer must not be used.
    const int32_t path = window->GetReferencedByHeader()->GetColumnWidth(3);
    window->Close();
    RunFrame();
    // Starts empty, so if nothing is read into it the comparison below fails cleanly.
    char chosen[100] = "";
    ReadIniString(GetToolkitSettingsFile().c_str(), CAssetDependencyBrowserWindow::kTitle, "Selected List", chosen,
        sizeof(chosen));
    EXPECT_STREQ(chosen, "Dependency Users");
    // The upper header speaks for both.
    EXPECT_EQ(ReadSetting("Type Column Width"), 150);
    // The lower header's name column was set to 60; finding 120 shows that its widths are not the
    // ones saved.
    EXPECT_EQ(ReadSetting("Name Column Width"), 120);
    EXPECT_EQ(ReadSetting("Property Column Width"), 90);
    EXPECT_EQ(ReadSetting("Path Column Width"), path);

    // A new window starts on the saved list and widths.
    window = new CAssetDependencyBrowserWindow(Screen());
    Place(window, { 10, 10, 20, 20 });
    EXPECT_EQ(Chosen(*window), "Dependency Users");
    // The library is restored but no item is, so the new window starts without a selection.
    EXPECT_EQ(window->GetItemList()->GetSelectedId(), CJListBox::kNoId);
    EXPECT_EQ(window->GetReferencedByHeader()->GetColumnWidth(0), 150);
    // On loading, the single saved set of widths goes to both headers.
    EXPECT_EQ(window->GetRefersToHeader()->GetColumnWidth(0), 150);
}

// Reaches the browser as a user would, by clicks through the menu bar, so the menu item's wiring
// is tested along with the window.
TEST_F(AssetDependencyBrowserTest, TheObjectEditorsEditMenuOpensTheWindowOnItsObject)
{
    CObjectEditor* editor = Open(Users().GetAt(kBoth));
    ASSERT_NE(editor, nullptr);
    CJWindow* edit = nullptr;
    for (CJWindow* item = editor->GetMenuBar()->GetFirstChild(); item; item = item->GetNextSibling())
        if (std::string(item->GetTitleText()) == "Edit")
            edit = item;
    ASSERT_NE(edit, nullptr);
    ClickWindow(edit);
    // The pop-up menu exists only once the click has opened it, so it is asked for afterwards and
    // checked for null.
    CJWindow* menu = static_cast<CJMenuItem*>(edit)->GetOpenPopUpMenu();
    ASSERT_NE(menu, nullptr);
    CJWindow* browse = nullptr;
    for (CJWindow* item = menu->GetFirstChild(); item; item = item->GetNextSibling())
        if (std::string(item->GetTitleText()) == "Brows Asset Dependencies")
            browse = item;
    ASSERT_NE(browse, nullptr);
    // Checked before the click, so that a disabled item shows up as such and not only as a window
    // that failed to open.
    EXPECT_TRUE(browse->IsEnabled());
    ClickWindow(browse);
    RunFrame();
    CAssetDependencyBrowserWindow* window = FindBrowser();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Chosen(*window), "Dependency Users");
    EXPECT_EQ(window->GetItemList()->GetSelectedId(), kBoth);
    EXPECT_EQ(window->GetRefersToList()->GetRowCount(), 4u);
}

// The same three libraries, but over the image browser's scene, which needs a different base class
// from the tests above.
class AssetDependencyFromImageBrowser : public editors_test::ImageBrowserTest {
protected:
    void SetUp() override
    {
        ImageBrowserTest::SetUp();
        m_Registry.emplace();
        Fill();
    }
    void TearDown() override
    {
        for (CJWindow* child = Screen()->GetFirstChild(); child;) {
            // The next sibling is read before Close, which may take the child out of the list
            // being walked.
            CJWindow* next = child->GetNextSibling();
            if (dynamic_cast<CAssetDependencyBrowserWindow*>(child))
                child->Close();
            child = next;
        }
        Empty();
        m_Registry.reset();
        ImageBrowserTest::TearDown();
    }
    std::optional<editors_test::ScopedFileListRegistry> m_Registry;
};

// Covers both outcomes in the image browser: a cell that stands for an asset opens the window on
// it, and the parent folder's cell opens none.
TEST_F(AssetDependencyFromImageBrowser, TheContextMenuOpensTheWindowOnTheSelectedItem)
{
    Show(Helpers(), "Tools", &CreateNoImageBrowserItemBridge);
    // The parent folder's cell, then the pick.
    ASSERT_EQ(m_pBrowser->GetCellCount(), 2u);
    // Cell 0 is the parent folder, so the pick is cell 1.
    const CPoint pick = CellCentre(1);
    Click(pick.x, pick.y, SDL_BUTTON_RIGHT);
    ASSERT_NE(m_pBrowser->GetContextMenu(), nullptr);
    CJWindow* browse = nullptr;
    for (CJWindow* item = m_pBrowser->GetContextMenu()->GetFirstChild(); item; item = item->GetNextSibling())
        if (std::string(item->GetTitleText()) == "Brows Asset Dependencies")
            browse = item;
    ASSERT_NE(browse, nullptr);
    ClickWindow(browse);
    RunFrame();
    CAssetDependencyBrowserWindow* window = nullptr;
    // The loop also ends once a window is found; without that test the next child's failed cast
    // would overwrite the result with null.
    for (CJWindow* child = Screen()->GetFirstChild(); child && !window; child = child->GetNextSibling())
        window = dynamic_cast<CAssetDependencyBrowserWindow*>(child);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetList(), &Helpers());
    EXPECT_EQ(window->GetItemList()->GetSelectedId(), kPick);
    EXPECT_EQ(RowsOf(*window->GetReferencedByList()),
        (Rows { "Dependency Users\tBoth\tHelper\tCrews/Both", "Dependency Users\tIdle\tHelper\tCrews/Idle" }));

    // The parent folder's cell names no asset.
    window->Close();
    // The first window is closed by now, so a browser found below could only come from this call.
    // It is made directly, without the context menu, to test the command's own check of the
    // selection.
    m_pBrowser->SetSelection(0);
    m_pBrowser->OpenDependencyBrowser();
    RunFrame();
    for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
        EXPECT_EQ(dynamic_cast<CAssetDependencyBrowserWindow*>(child), nullptr);
}

} // namespace
