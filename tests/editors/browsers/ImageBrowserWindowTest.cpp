// The image browser window over the editors' temporary data folder, with a
// library of test objects whose pictures load on demand: where it opens and
// on which list, the folder column and what Ctrl, Alt, Backspace and double
// clicks do with it, the split bar's limits, "Load Now", Enter on an item,
// a new asset shown where it was made, the folded tree, and its settings
// written and read back.
#include "editors/browsers/BrowserWindowScene.h"

#include <memory>

#include "editors/browsers/ImageBrowserFrameWindow.h"
#include "editors/browsers/ImageBrowserItemBridges.h"
#include "editors/browsers/NewFileDialog.h"
#include "editors/browsers/PrunedTree.h"
#include "editors/browsers/SplitBarVertical.h"
#include "objects/support/EditorTestClasses.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/list/ListBox.h"
#include "ui/controls/list/PopUpMenu.h"

namespace editors_test {
namespace {

constexpr const char* kGallery = "Test Gallery";
constexpr const char* kSection = "Image Browser";

// Each item's picture is its loaded object's name in the window's font.
CImageBrowserItemBridge* MakeNameBridge(CVirtualTree* tree, uint32_t handle)
{
    // The tree's name for the handle is read first and goes to the bridge as its text. Loading the
    // object sits inside this factory, so an item's object is fetched when its picture is made,
    // not when the library is listed.
    CJString name;
    tree->GetName(name, handle);
    CImageBrowserItemBridge::LoadItemObject(tree, handle);
    return new CTextImageBrowserItemBridge(tree, handle, name, nullptr);
}

// A library of test objects with pictures.
class CGalleryList : public CEditorTestList {
public:
    // Returning a factory here is what gives this list pictures. The window tests need it because
    // pending cells and "Load Now" are about pictures still to be made.
    BrowserItemFactory GetBrowserHook() const override { return &MakeNameBridge; }
};

class ImageBrowserWindowTest : public BrowserWindowTest {
protected:
    void SetUp() override
    {
        BrowserWindowTest::SetUp();
        // The files must be on disk before Initialise lists the folder, and the count of 5 below
        // confirms that it found them. The layout covers a nested folder (Ships/Small), a flat one
        // (Rocks) and an item directly in the root (Top), and the later tests spell out cells from
        // exactly this set.
        for (const char* file :
            { "Ships/Scout", "Ships/Small/Drone", "Ships/Small/Probe", "Rocks/Boulder", "Top" })
            m_pWork->Write(std::string("Data/Gallery/") + file + ".EDITEST", EditorTestObjectText(1));
        m_Gallery.Initialise(kGallery, "Gallery", 0);
        ASSERT_EQ(m_Gallery.GetCount(), 5u);
    }

    // The initial list is merely a request. Which list appears also depends on the stored
    // "Selected List" setting, so tests that care pass one and then compare the tree they got. The
    // default offsets put the window at 20, 20.
    CImageBrowserFrameWindow* OpenWindow(CVirtualArray* initial = nullptr)
    {
        auto* window = new CImageBrowserFrameWindow(
            Screen(), kSection, CImageBrowserFrameWindow::kWithListChooser, nullptr, nullptr, initial);
        Screen()->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        Screen()->ActivateChild(window);
        RunFrame();
        return window;
    }
    // The window on the gallery, as its chooser picks it.
    CImageBrowserFrameWindow* OpenOnGallery()
    {
        // Goes through the chooser rather than the initial argument, since without a stored
        // setting the window would show the first list instead. Choosing also stores "Selected
        // List", so a window opened later in the same test comes up on the gallery.
        CImageBrowserFrameWindow* window = OpenWindow();
        window->GetListChooser()->SelectItemById(ListEntry(kGallery), false);
        RunFrame();
        EXPECT_EQ(window->GetTree(), m_Gallery.GetTree());
        return window;
    }
    // Handles come from the gallery's own tree, yet ChooseFolder passes them to the folder column,
    // whose source is a pruned tree around it. That works because the pruned tree keeps the inner
    // tree's handles, as the root comparison in the chosen-list test shows.
    CVirtualTree::Handle Folder(const char* path) { return FindTreeNode(*m_Gallery.GetTree(), path); }
    std::string OpenFolder(CImageBrowserFrameWindow* window)
    {
        // The path is relative to the library's root, so the root itself reads as an empty string
        // and a nested folder as "Ships/Small".
        CJString path;
        return window->GetTree()->GetPath(path, window->GetFolderList()->GetSelectedId()).GetCString();
    }
    void ChooseFolder(CImageBrowserFrameWindow* window, const char* path, uint32_t modifiers = 0)
    {
        // The keys go down a frame before the selection, so that they already count as held when
        // the window reacts to it. They are let go afterwards, otherwise the next plain choice in
        // the same test would still add cells or show a whole subtree.
        if (modifiers) {
            HoldModifiers(modifiers);
            RunFrame();
        }
        window->GetFolderList()->SelectItemById(Folder(path), false);
        if (modifiers)
            ReleaseModifiers(modifiers);
        RunFrame();
    }
    // Gives the cells in display order, folder cells marked with "+". The cell leading to the
    // parent is a folder cell too and carries the parent's name, so the contents of Ships start
    // with "+Test Gallery".
    static std::vector<std::string> Labels(CImageBrowserFrameWindow* window)
    {
        std::vector<std::string> labels;
        CImageBrowser* browser = window->GetBrowser();
        for (uint32_t i = 0; i < browser->GetCellCount(); ++i)
            labels.push_back(std::string(browser->GetCell(i).m_bFolder ? "+" : "")
                + browser->GetCell(i).m_Label.GetCString());
        return labels;
    }
    uint32_t PendingCount(CImageBrowserFrameWindow* window)
    {
        uint32_t pending = 0;
        for (uint32_t i = 0; i < window->GetBrowser()->GetCellCount(); ++i)
            pending += window->GetBrowser()->GetCell(i).m_bPending ? 1 : 0;
        return pending;
    }
    // Cell rectangles are in the browser's scrolled content, while clicks need screen positions,
    // so the browser's corner is added and the scroll taken off. With a browser at left 150, a
    // cell from 0 to 100 and a scroll of 40, x is 150 + 50 - 40 = 160.
    CPoint CellCentre(CImageBrowserFrameWindow* window, uint32_t index)
    {
        CImageBrowser* browser = window->GetBrowser();
        const CRect& cell = browser->GetCell(index).m_CellRect;
        const CRect& screen = browser->GetScreenRect();
        return { screen.left + (cell.left + cell.right) / 2 - browser->GetScrollX(),
            screen.top + (cell.top + cell.bottom) / 2 - browser->GetScrollY() };
    }
    // Presses the split bar's middle, moves the pointer by dx and lets go.
    void DragSplitBar(CImageBrowserFrameWindow* window, int32_t dx)
    {
        // The press point is worked out once, before anything moves, so dx counts from there even
        // though the bar travels along. Each step gets its own frame so that press, move and
        // release arrive one after the other. With dx 0 no move is sent at all, which makes a
        // still drag.
        const CRect& bar = window->GetSplitBar()->GetVisibleRect();
        const int32_t x = (bar.left + bar.right) / 2;
        const int32_t y = (bar.top + bar.bottom) / 2;
        MoveTo(x, y);
        RunFrame();
        PressButton();
        RunFrame();
        if (dx != 0) {
            MoveTo(x + dx, y);
            RunFrame();
        }
        ReleaseButton();
        RunFrame();
    }

    CGalleryList m_Gallery;
};

TEST_F(ImageBrowserWindowTest, OpensAtItsPlaceOnTheFirstListWithTheDefaultSettings)
{
    CImageBrowserFrameWindow* window = OpenWindow(&m_Gallery);
    const CRect& rect = window->GetRect();
    // The window is 600 by 400 at an offset of 20, 20. Child rectangles are relative to the
    // window, which is why the browser's right edge is checked further down against 600 less the
    // margin and not against 620.
    EXPECT_EQ(std::vector<int32_t>({ rect.left, rect.top, rect.right, rect.bottom }),
        std::vector<int32_t>({ 20, 20, 620, 420 }));
    // No "Selected List" has been stored yet, and in that case entry 0 wins over the gallery
    // passed in. The next test ends with the other case: a stored name that matches no list leaves
    // the requested list in place.
    EXPECT_EQ(window->GetListChooser()->GetSelectedId(), 0u);
    EXPECT_EQ(window->GetTree(), CFileListList::GetGlobal().GetItem(0).m_pList->GetTree())
        << "the first list replaces the one asked for";
    EXPECT_EQ(window->GetSplitBar()->GetRect().left, 130);
    EXPECT_EQ(std::string(window->GetSplitBar()->GetTitleText()), "Split Bar");
    EXPECT_EQ(std::string(window->GetTreeToggle()->GetTitleText()), "<");
    EXPECT_FALSE(window->IsPopupTree());
    EXPECT_EQ(window->GetAutoLoadBox()->GetChecked(), 1);
    EXPECT_TRUE(window->GetBrowser()->IsAutoLoadOn());
    EXPECT_EQ(window->GetStatusLabel(), nullptr);
    EXPECT_EQ(window->GetActionButton(), nullptr);
    EXPECT_TRUE(window->GetBrowser()->HasFocus());

    // The folder column is as wide as the bar leaves it, the browser the rest.
    EXPECT_EQ(window->GetFolderList()->GetRect().right, 130);
    EXPECT_EQ(window->GetBrowser()->GetRect().left, window->GetSplitBar()->GetRect().right);
    EXPECT_EQ(window->GetBrowser()->GetRect().right, 600 - window->GetMargin());
}

TEST_F(ImageBrowserWindowTest, TheChosenListIsShownFromItsRootAndRemembered)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    auto* pruned = dynamic_cast<CPrunedTree*>(window->GetFolderList()->GetSource());
    ASSERT_NE(pruned, nullptr);
    EXPECT_EQ(pruned->GetInnerTree(), m_Gallery.GetTree());
    EXPECT_EQ(window->GetFolderList()->GetSelectedId(), m_Gallery.GetTree()->GetRoot());
    // The root shows its direct children, folders before items and each group by name, although
    // Ships was written before Rocks. There is no parent cell because the root has no parent, and
    // Small is missing because it lies a level deeper.
    EXPECT_EQ(Labels(window), std::vector<std::string>({ "+Rocks", "+Ships", "Top" }));
    EXPECT_EQ(Setting(kSection, "Selected List"), kGallery);
    window->Close();

    // No list is asked for here, so the gallery can come from nowhere but the stored setting.
    EXPECT_EQ(OpenWindow()->GetTree(), m_Gallery.GetTree());

    // A name no list has is ignored: the list asked for is shown.
    WriteSetting(kSection, "Selected List", "No Such List");
    CImageBrowserFrameWindow* again = OpenWindow(&m_Gallery);
    EXPECT_EQ(again->GetTree(), m_Gallery.GetTree());
}

TEST_F(ImageBrowserWindowTest, CtrlAddsAFoldersCellsAndAltShowsEverythingBelowIt)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    ChooseFolder(window, "Ships");
    // A folder below the root starts with the cell for its parent, then its subfolders, then its
    // own items.
    EXPECT_EQ(Labels(window), std::vector<std::string>({ "+Test Gallery", "+Small", "Scout" }));
    // Ctrl appends the new folder's cells to the 3 already there, including that folder's own
    // parent cell. "+Test Gallery" therefore appears twice among the 5 cells, and duplicates are
    // not merged.
    ChooseFolder(window, "Rocks", ui_test::kModCtrl);
    EXPECT_EQ(Labels(window),
        std::vector<std::string>({ "+Test Gallery", "+Small", "Scout", "+Test Gallery", "Boulder" }));
    // Alt drops the previous cells and lists items from the whole subtree without any folder or
    // parent cells. The folder's own item Scout comes before Drone and Probe from Small.
    ChooseFolder(window, "Ships", ui_test::kModAlt);
    EXPECT_EQ(Labels(window), std::vector<std::string>({ "Scout", "Drone", "Probe" }));
    ChooseFolder(window, "Rocks");
    EXPECT_EQ(Labels(window), std::vector<std::string>({ "+Test Gallery", "Boulder" }));
}

TEST_F(ImageBrowserWindowTest, BackspaceGoesOneFolderUpAndIsTakenAtTheRoot)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    ChooseFolder(window, "Ships/Small");
    PressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(OpenFolder(window), "Ships");
    PressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(OpenFolder(window), "");
    // The third press has nowhere to go, but the window must still swallow it. The empty list of
    // keys offered to plug-ins covers all three presses, so a Backspace passed on at any level
    // would fail the test.
    PressKey(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(OpenFolder(window), "");
    EXPECT_TRUE(TakeKeysOfferedToPlugIns().empty());
}

TEST_F(ImageBrowserWindowTest, DoubleClickingAFolderCellOpensItAndTheParentCellItsParent)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    ChooseFolder(window, "Ships");
    // The click goes by index, so the label is asserted first: cell 0 is the parent and cell 1 is
    // Small. After the folder opens the cells are rebuilt, so the position has to be taken again
    // before the second double click.
    ASSERT_EQ(Labels(window)[1], "+Small");
    CPoint cell = CellCentre(window, 1);
    DoubleClick(cell.x, cell.y);
    EXPECT_EQ(OpenFolder(window), "Ships/Small");
    ASSERT_EQ(Labels(window)[0], "+Ships");
    cell = CellCentre(window, 0);
    DoubleClick(cell.x, cell.y);
    EXPECT_EQ(OpenFolder(window), "Ships");
}

TEST_F(ImageBrowserWindowTest, TheSplitBarStopsAtItsLimitsAndAStillDragWritesNothing)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    DragSplitBar(window, 0);
    EXPECT_EQ(Setting(kSection, "Split Bar Pos"), "<none>");
    EXPECT_EQ(window->GetSplitBar()->GetRect().left, 130);

    // From 130 a move of -400 would end at -270, and the bar stops at 20. From there +900 would
    // reach 920, and it stops at 580, which is the window's width of 600 less 20. The last drag
    // stays within the limits: 580 - 300 = 280.
    DragSplitBar(window, -400);
    EXPECT_EQ(window->GetSplitBar()->GetRect().left, 20);
    EXPECT_EQ(Setting(kSection, "Split Bar Pos"), "20");
    DragSplitBar(window, 900);
    EXPECT_EQ(window->GetSplitBar()->GetRect().left, 580);
    EXPECT_EQ(window->GetBrowser()->GetRect().left, window->GetSplitBar()->GetRect().right);
    DragSplitBar(window, -300);
    EXPECT_EQ(Setting(kSection, "Split Bar Pos"), "280");
}

TEST_F(ImageBrowserWindowTest, LoadNowIsOfferedWhilePicturesWaitAndLoadsThemAll)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    ChooseFolder(window, "Ships", ui_test::kModAlt);
    // Alt on Ships gives three item cells and no folder cells, and all three still wait after the
    // frame in ChooseFolder although automatic loading is on by default.
    EXPECT_EQ(PendingCount(window), 3u);
    EXPECT_TRUE(window->GetLoadNowButton()->IsEnabled());
    ClickWindow(window->GetLoadNowButton());
    EXPECT_EQ(PendingCount(window), 0u);
    // The pictures are already loaded when the click returns, but the button's enabled state is
    // checked after another frame, which gives the window a turn to update it.
    RunFrame();
    EXPECT_FALSE(window->GetLoadNowButton()->IsEnabled());
}

TEST_F(ImageBrowserWindowTest, EnterOnAnItemOpensItsObjectEditor)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    ChooseFolder(window, "Rocks");
    // Cell 0 is the parent cell, so Boulder is cell 1. The click selects it, and the selected
    // handle equals the item's index in the list. Find gives a signed index with -1 for no match,
    // hence the casts.
    const CPoint boulder = CellCentre(window, 1);
    Click(boulder.x, boulder.y);
    EXPECT_EQ(window->GetSelectedHandle(), uint32_t(m_Gallery.Find("Rocks/Boulder", -1)));
    PressKey(SDL_SCANCODE_RETURN);
    RunFrame();
    // The null check must come first, because two null pointers would also compare equal on the
    // next line.
    ASSERT_NE(EditedObject(), nullptr);
    EXPECT_EQ(EditedObject(), m_Gallery.GetAt(uint32_t(m_Gallery.Find("Rocks/Boulder", -1))));
}

TEST_F(ImageBrowserWindowTest, TheSettingsComeBackWhenTheWindowOpensAgain)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    // The bar moves from 130 to 130 + 70 = 200. This has to happen before the tree is folded,
    // since folding hides the bar.
    DragSplitBar(window, 70);
    ClickWindow(window->GetAutoLoadBox());
    EXPECT_FALSE(window->GetBrowser()->IsAutoLoadOn());
    ClickWindow(window->GetTreeToggle());
    EXPECT_TRUE(window->IsPopupTree());
    EXPECT_TRUE(window->GetTreeToggle()->GetTitle() == CJString(u"\u25BC"));
    EXPECT_FALSE(window->GetSplitBar()->IsVisible());
    // Folding shrinks the folder column to a single line as high as the toggle and moves the
    // browser from beside it to below it, one vertical spacing down.
    EXPECT_EQ(window->GetFolderList()->GetHeight(), window->GetTreeToggle()->GetHeight());
    EXPECT_EQ(window->GetBrowser()->GetRect().top,
        window->GetFolderList()->GetRect().bottom + window->GetVerticalSpacing());
    // The three settings are read while the window is still open, so each has to be written when
    // its control changes and not on closing.
    EXPECT_EQ(Setting(kSection, "Split Bar Pos"), "200");
    EXPECT_EQ(Setting(kSection, "Auto Load"), "0");
    EXPECT_EQ(Setting(kSection, "Popup Tree"), "1");
    window->Close();

    window = OpenWindow();
    EXPECT_EQ(window->GetTree(), m_Gallery.GetTree());
    // The bar's position is restored even though the window comes back folded with the tree as a
    // popup, so unfolding it has a place to return to.
    EXPECT_EQ(window->GetSplitBar()->GetRect().left, 200);
    EXPECT_FALSE(window->GetBrowser()->IsAutoLoadOn());
    EXPECT_EQ(window->GetAutoLoadBox()->GetChecked(), 0);
    EXPECT_TRUE(window->IsPopupTree());
    EXPECT_EQ(std::string(window->GetTreeToggle()->GetTitleText()), "<") << "until clicked";
    ClickWindow(window->GetTreeToggle());
    EXPECT_TRUE(window->GetTreeToggle()->GetTitle() == CJString(u"\u25C4"));
    EXPECT_TRUE(window->GetSplitBar()->IsVisible());
}

TEST_F(ImageBrowserWindowTest, ANewAssetOfTheBrowserIsShownInItsFolderAndSelected)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    // The dialog's location field is not touched in this test, so Pebble can end up in Rocks only
    // if the browser passes its open folder on as the location.
    ChooseFolder(window, "Rocks");
    window->GetBrowser()->CreateNewAsset();
    RunFrame();
    auto* dialog = dynamic_cast<CNewFileDialog*>(window->GetBrowser()->GetNewFileDialog());
    ASSERT_NE(dialog, nullptr);
    dialog->GetNameField()->SetTitle(CJString("Pebble"));
    ClickWindow(dialog->GetSaveButton());
    RunFrame();
    const int32_t pebble = m_Gallery.Find("Rocks/Pebble", -1);
    ASSERT_GE(pebble, 0);
    EXPECT_EQ(window->GetTree(), m_Gallery.GetTree());
    EXPECT_EQ(OpenFolder(window), "Rocks");
    EXPECT_EQ(window->GetSelectedHandle(), uint32_t(pebble));
    EXPECT_EQ(Labels(window), std::vector<std::string>({ "+Test Gallery", "Boulder", "Pebble" }));
}

TEST_F(ImageBrowserWindowTest, AWheelTurnOverThePicturesIsNotTheWindowsToTake)
{
    CImageBrowserFrameWindow* window = OpenOnGallery();
    const CRect& pictures = window->GetBrowser()->GetVisibleRect();
    // The point lies 5 pixels inside the browser's visible corner. A false result means that the
    // window leaves the wheel turn unhandled, so its return value is all there is to check.
    EXPECT_FALSE(window->OnMouseWheel(1, { pictures.left + 5, pictures.top + 5 }));
}

} // namespace
} // namespace editors_test
