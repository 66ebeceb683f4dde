// The list browser window over the editors' temporary data folder: the
// list it opens on and remembers, the three ways to edit an item, new items
// where the selection points and duplicates, the buttons of lists that make
// no files or hold no objects, and the item list following the window's
// size.
#include "editors/browsers/BrowserWindowScene.h"

#include <filesystem>
#include <memory>

#include "editors/browsers/ListBrowserWindow.h"
#include "editors/browsers/NewFileDialog.h"
#include "foundation/lists/DynamicList.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/reflection/ObjectHooks.h"
#include "sound/SoundList.h"
#include "ui/controls/Button.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/ListBox.h"

namespace editors_test {
namespace {

// These names are the captions the two lists are registered under. ListEntry looks them up in the
// chooser, and the choice is stored under the same text.
constexpr const char* kThings = "Editor Test Things";
constexpr const char* kWords = "Test Words";

class ListBrowserWindowTest : public BrowserWindowTest {
protected:
    // A plain list after the test library: the browser opens on the first
    // list, and a choice of another one is remembered.
    void SetUp() override
    {
        BrowserWindowTest::SetUp();
        m_Words.AddItem("Alpha");
        // The global list keeps the address of this member, so TearDown has to remove it before
        // the fixture is destroyed, or the registry would be left pointing at a dead list.
        CFileListList::GetGlobal().Add(kWords, "", &m_Words, 0, 0);
    }
    void TearDown() override
    {
        CFileListList::GetGlobal().Remove(&m_Words);
        BrowserWindowTest::TearDown();
    }
    // Opens without picking a list, so what it shows follows from the stored setting alone. Tests
    // that need the library use OpenOnThings instead.
    CListBrowserWindow* OpenBrowser()
    {
        auto* browser = new CListBrowserWindow(Screen());
        Screen()->AddChild(browser, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        Screen()->ActivateChild(browser);
        RunFrame();
        return browser;
    }
    // The browser on the test library, as the chooser picks it.
    CListBrowserWindow* OpenOnThings()
    {
        CListBrowserWindow* browser = OpenBrowser();
        browser->GetChooser()->SelectItemById(ListEntry(kThings), false);
        RunFrame();
        EXPECT_EQ(browser->GetList(), m_pLibrary.get());
        return browser;
    }
    // Selects the item or folder at path ("Ships/Scout", "Rocks/Big") in
    // the item list, as a click would.
    void Select(CListBrowserWindow* browser, const char* path)
    {
        // The handle is looked up in the test library's tree, so this works just for a browser
        // that is showing that library. A browser on another list would read the number as one of
        // its own rows.
        CVirtualTree* tree = m_pLibrary->GetTree();
        const CVirtualTree::Handle handle = FindTreeNode(*tree, path);
        browser->GetItemList()->SelectItemById(handle, false);
        RunFrame();
    }
    CNewFileDialog* Dialog(CListBrowserWindow* browser)
    {
        // A missing dialog is reported here but still returned as null, because a helper with a
        // result cannot use ASSERT. Location and SaveAs therefore check for null themselves.
        auto* dialog = dynamic_cast<CNewFileDialog*>(browser->GetNewFileDialog());
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    std::string Location(CListBrowserWindow* browser)
    {
        CNewFileDialog* dialog = Dialog(browser);
        return dialog ? dialog->GetLocationField()->GetTitleText() : "<no dialog>";
    }
    // Names the file in the open dialog and saves.
    void SaveAs(CListBrowserWindow* browser, const char* name)
    {
        CNewFileDialog* dialog = Dialog(browser);
        ASSERT_NE(dialog, nullptr);
        dialog->GetNameField()->SetTitle(CJString(name));
        ClickWindow(dialog->GetSaveButton());
        RunFrame();
    }
    std::string SelectedName(CListBrowserWindow* browser)
    {
        const CJListBox::Handle id = browser->GetItemList()->GetSelectedId();
        return id < m_pLibrary->GetCount() ? m_pLibrary->GetItemName(id) : "<none>";
    }

    CDynamicList m_Words;
};

TEST_F(ListBrowserWindowTest, OpensOnTheFirstListAndThenOnTheOneChosenLast)
{
    CListBrowserWindow* browser = OpenBrowser();
    EXPECT_EQ(std::string(browser->GetTitleText()), "List Browser");
    EXPECT_EQ(browser->GetChooser()->GetSelectedId(), 0u);
    EXPECT_EQ(browser->GetList(), CFileListList::GetGlobal().GetItem(0).m_pList);

    browser->GetChooser()->SelectItemById(ListEntry(kWords), false);
    RunFrame();
    EXPECT_EQ(Setting("List Browser", "Selected List"), kWords);
    EXPECT_EQ(browser->GetList(), &m_Words);
    EXPECT_EQ(browser->GetItemList()->GetRowCount(), 1u) << "a flat list of its items";
    browser->GetChooser()->SelectItemById(ListEntry(kThings), false);
    RunFrame();
    EXPECT_EQ(Setting("List Browser", "Selected List"), kThings);
    // The library is shown through its own tree, whereas the plain word list before it had none
    // and came up as a single flat row.
    EXPECT_EQ(browser->GetItemList()->GetSource(), m_pLibrary->GetTree());
    browser->Close();

    EXPECT_EQ(OpenBrowser()->GetList(), m_pLibrary.get());

    // A name no list has: the first list.
    WriteSetting("List Browser", "Selected List", "No Such List");
    EXPECT_EQ(OpenBrowser()->GetChooser()->GetSelectedId(), 0u);
}

TEST_F(ListBrowserWindowTest, EditEnterAndADoubleClickOpenTheSelectedItem)
{
    CListBrowserWindow* browser = OpenOnThings();
    EXPECT_TRUE(browser->GetEditButton()->IsEnabled());
    // 0 "Edit", 1 Enter, 2 a double click on the row.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // The editor left by the previous way must be closed first, otherwise its object would
        // satisfy the check even if the current way did nothing. The browser is activated again so
        // that Enter reaches it and not another window.
        if (CObjectEditor* editor = GetCurrentObjectEditor())
            editor->Close();
        Screen()->ActivateChild(browser);
        Select(browser, "Ships/Scout");
        CJListBox* list = browser->GetItemList();
        if (way == 0) {
            ClickWindow(browser->GetEditButton());
        } else if (way == 1) {
            PressKey(SDL_SCANCODE_RETURN);
        } else {
            const CRect& box = list->GetScreenRect();
            // Aims 3 pixels into the selected row. With an inset of 2, a row height of 16 and row
            // index 2, that is 2 + 32 + 3 = 37 below the top of the list. Scrolling is not
            // counted, so the row must be visible without it.
            DoubleClick(box.left + 20,
                box.top + list->GetTextInset() + list->GetSelectedIndex() * list->GetRowHeight() + 3);
        }
        RunFrame();
        EXPECT_EQ(EditedObject(), Item("Ships/Scout"));
    }

    // A folder opens nothing.
    GetCurrentObjectEditor()->Close();
    Select(browser, "Rocks");
    ClickWindow(browser->GetEditButton());
    EXPECT_EQ(GetCurrentObjectEditor(), nullptr);
}

TEST_F(ListBrowserWindowTest, NewCreatesADefaultObjectWhereTheSelectionPointsAndSelectsIt)
{
    CListBrowserWindow* browser = OpenOnThings();
    ASSERT_TRUE(browser->GetNewButton()->IsEnabled());
    const struct {
        const char* m_Selected;
        const char* m_Location;
        const char* m_Name;
    } cases[] = {
        { "Rocks/Big", "Rocks/Big", "Pebble" }, // a folder: in it
        { "Ships/Scout", "Ships", "Frigate" }, // an item: in its folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Selected);
        // Saving moves the selection to the new item, so every case selects its own starting
        // point. For the first one the parts join to the item "Rocks/Big/Pebble", which is also
        // its path below Data/Things.
        Select(browser, c.m_Selected);
        ClickWindow(browser->GetNewButton());
        EXPECT_EQ(std::string(Dialog(browser)->GetTitleText()), "Create new EditorTestObject");
        EXPECT_EQ(Location(browser), c.m_Location);
        SaveAs(browser, c.m_Name);
        const std::string item = std::string(c.m_Location) + "/" + c.m_Name;
        EXPECT_EQ(SelectedName(browser), item);
        EXPECT_TRUE(ErrorBoxes().empty());
        CEditorTestObject* made = Item(item.c_str());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->m_Count, 3) << "the class's default";
        // Searching backwards from position 0 can match at the very start and nowhere else, so a
        // result of 0 means that the file begins with the class name.
        EXPECT_EQ(
            ReadWorkFile(("Data/Things/" + item + ".EDITEST").c_str()).rfind("CEditorTestObject", 0), 0u);
    }
}

TEST_F(ListBrowserWindowTest, NewWithNothingSelectedKeepsTheLocationTheOptionsStartedWith)
{
    CListBrowserWindow* browser = OpenOnThings();
    ASSERT_EQ(browser->GetItemList()->GetSelectedId(), CJListBox::kNoId);
    // The location is put straight into the options the browser holds. With no selection to derive
    // a folder from, "New" must leave that value alone instead of clearing it to the root.
    browser->GetNewFileOptions()->m_Location = "Rocks";
    ClickWindow(browser->GetNewButton());
    EXPECT_EQ(Location(browser), "Rocks");
}

TEST_F(ListBrowserWindowTest, DuplicateWritesACopyOfTheSelectedItem)
{
    CListBrowserWindow* browser = OpenOnThings();
    // A count of 7 differs from the class's default of 3, and it is saved before duplicating.
    // Without this an object made from defaults could pass for a copy.
    Item("Rocks/Big/Boulder")->m_Count = 7;
    ASSERT_TRUE(SaveObjectToItsFile(Item("Rocks/Big/Boulder")));
    Select(browser, "Rocks/Big/Boulder");
    ClickWindow(browser->GetDuplicateButton());
    EXPECT_EQ(Location(browser), "Rocks/Big");
    SaveAs(browser, "Twin");
    EXPECT_EQ(SelectedName(browser), "Rocks/Big/Twin");
    const std::string source = ReadWorkFile(kBoulderFile);
    // Proves that the source text was really read and holds the changed value. The comparison
    // after it would also succeed if both files read as empty.
    EXPECT_NE(source.find("Count=7"), std::string::npos);
    EXPECT_EQ(ReadWorkFile("Data/Things/Rocks/Big/Twin.EDITEST"), source);
}

TEST_F(ListBrowserWindowTest, ANewFileThatCannotBeWrittenIsReported)
{
    CListBrowserWindow* browser = OpenOnThings();
    Select(browser, "Ships/Scout");
    ClickWindow(browser->GetNewButton());
    // Names an existing file as the folder. The dialog lets this location through without a
    // question, so the failure comes when the library tries to write below a file. The library
    // must then keep its 2 items and the browser its old selection.
    Dialog(browser)->GetLocationField()->SetTitle(CJString("Ships/Scout.EDITEST"));
    SaveAs(browser, "Fresh");
    EXPECT_EQ(ErrorBoxes(),
        std::vector<std::string>(
            { "Could not save the new file \"Things/Ships/Scout.EDITEST/Fresh.EDITEST\"" }));
    EXPECT_EQ(m_pLibrary->GetCount(), 2u);
    EXPECT_EQ(SelectedName(browser), "Ships/Scout");
}

TEST_F(ListBrowserWindowTest, ListsWithoutFilesOrObjectsDisableTheirButtons)
{
    // The file holds just four bytes and no playable sound, which is enough because the test lists
    // it and never plays it. Enumerate registers the list under "Test Noises", where the chooser
    // finds it.
    m_pWork->Write("Data/Noises/Beep.wav", "RIFF");
    CSoundList sounds;
    sounds.Enumerate("Test Noises", "Noises", ".wav", nullptr);
    CListBrowserWindow* browser = OpenBrowser();
    browser->GetChooser()->SelectItemById(ListEntry("Test Noises"), false);
    RunFrame();
    ASSERT_EQ(browser->GetList(), &sounds);
    EXPECT_FALSE(browser->GetEditButton()->IsEnabled());
    EXPECT_FALSE(browser->GetNewButton()->IsEnabled());
    EXPECT_FALSE(browser->GetDuplicateButton()->IsEnabled());

    // Run anyway (as the buttons' commands would), they do nothing.
    browser->GetItemList()->SelectItemById(0, false);
    // Calling OnCommand directly goes past the disabled buttons to the handlers themselves. Item 0
    // is selected beforehand so that doing nothing cannot be put down to an empty selection.
    browser->OnCommand(browser->GetDuplicateButton(), kCommandActivated);
    browser->OnCommand(browser->GetEditButton(), kCommandActivated);
    RunFrame();
    EXPECT_EQ(browser->GetNewFileDialog(), nullptr);
    EXPECT_EQ(GetCurrentObjectEditor(), nullptr);
    // The sound list is local to this test while the browser belongs to the screen, so the browser
    // must be gone before the list goes out of scope.
    browser->Close();
    RunFrame();
}

TEST_F(ListBrowserWindowTest, TheItemListFollowsTheWindowsSizePastItsThresholds)
{
    CListBrowserWindow* browser = OpenOnThings();
    CJListBox* list = browser->GetItemList();
    // Taken as a copy, since SetRect changes the window's own rectangle and every later size is
    // computed from this starting one.
    const CRect start = browser->GetRect();
    const int32_t listWidth = list->GetWidth();
    const int32_t listHeight = list->GetHeight();
    const int32_t chooserWidth = browser->GetChooser()->GetWidth();
    const int32_t editTop = browser->GetEditButton()->GetRect().top;
    // The spare width and height are what the window needs around the item list. Adding them to a
    // wanted list size gives the window size that asks for exactly that size.
    const int32_t spareWidth = start.GetWidth() - listWidth;
    const int32_t spareHeight = start.GetHeight() - listHeight;

    browser->SetRect({ start.left, start.top, start.right + 40, start.bottom + 30 });
    EXPECT_EQ(list->GetWidth(), listWidth + 40);
    EXPECT_EQ(list->GetHeight(), listHeight + 30);
    EXPECT_EQ(browser->GetChooser()->GetWidth(), chooserWidth + 40);
    EXPECT_EQ(browser->GetEditButton()->GetRect().top, editTop + 30) << "the buttons follow the bottom";

    const struct {
        int32_t m_ListWidth;
        int32_t m_ListHeight;
        int32_t m_ChooserWidth;
    } cases[] = {
        // Too narrow for the list (10 is not above 10), and for the chooser.
        { 10, 30, -1 },
        { 11, 29, -1 },
        { 31, 40, 31 },
    };
    for (const auto& c : cases) {
        // The sizes are read again in each pass, because a refused size means staying at whatever
        // the previous pass left and not at the starting size.
        const int32_t widthBefore = list->GetWidth();
        const int32_t heightBefore = list->GetHeight();
        const int32_t chooserBefore = browser->GetChooser()->GetWidth();
        browser->SetRect({ start.left, start.top, start.left + spareWidth + c.m_ListWidth,
            start.top + spareHeight + c.m_ListHeight });
        EXPECT_EQ(list->GetWidth(), c.m_ListWidth > 10 ? c.m_ListWidth : widthBefore) << c.m_ListWidth;
        EXPECT_EQ(list->GetHeight(), c.m_ListHeight >= 30 ? c.m_ListHeight : heightBefore) << c.m_ListHeight;
        EXPECT_EQ(browser->GetChooser()->GetWidth(), c.m_ChooserWidth > 0 ? c.m_ChooserWidth : chooserBefore);
    }
}

} // namespace
} // namespace editors_test
