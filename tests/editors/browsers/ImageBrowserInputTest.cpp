// The image browser driven through pushed SDL events: the arrow keys and
// Enter, clicks and double clicks, a picture dragged out of the browser
// window (and presses and releases that must not drag or drop), the context
// menu with its entries as the selection and the game's features allow,
// and a new asset made through it, also one whose file cannot be written.
#include "editors/browsers/ImageBrowserScene.h"

#include <algorithm>

#include "editors/browsers/ImageBrowserItemBridges.h"
#include "editors/browsers/NewFileDialog.h"
#include "foundation/lists/TypedDynamicList.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/messages/Message.h"
#include "objects/support/EditorTestClasses.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/menus/PullDownMenu.h"
#include "ui/controls/menus/TextMenuItem.h"
#include "ui/dialogs/MessageBox.h"

namespace editors_test {
namespace {

// Records the dropped-item messages that reach it through the window tree.
class DropRecorder : public CJWindow {
public:
    DropRecorder()
        : CJWindow(nullptr, "Drop Recorder")
    {
    }
    // The first argument carries a pointer to the message and the second a pointer to the drop
    // point. The type id is compared before the cast, so other messages are not read as drops.
    // Whatever the type, the call ends in the base class, so recording does not stop a message
    // from travelling on.
    bool BroadcastTwoArgs(uintptr_t first, uintptr_t second) override
    {
        const auto* message = reinterpret_cast<const CMessage*>(first);
        if (message && message->GetType() == CBrowserItemDroppedMessage::GetClassTypeId()) {
            const auto* dropped = static_cast<const CBrowserItemDroppedMessage*>(message);
            const auto* point = reinterpret_cast<const CPoint*>(second);
            m_Drops.push_back({ dropped->GetSourceWindow(), dropped->GetX(), dropped->GetY(), *point });
        }
        return CJWindow::BroadcastTwoArgs(first, second);
    }
    // One recorded drop. m_X and m_Y come from the message and are checked against the picture's
    // origin, while m_Point comes from the second argument and is checked against the pointer. The
    // point is copied, so nothing here depends on the sender's storage after the call.
    struct Drop {
        CJWindow* m_pSource;
        int32_t m_X;
        int32_t m_Y;
        CPoint m_Point;
    };
    std::vector<Drop> m_Drops;
};

struct MenuEntry {
    std::string m_Title;
    bool m_bEnabled;
    // Memberwise equality lets whole menus be compared as vectors, so a wrong title, a wrong
    // enabled state, a missing entry or a different order each fails the check.
    bool operator==(const MenuEntry&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in MenuEntry's namespace.
// Without it a failed comparison would not print titles and states in this readable form.
void PrintTo(const MenuEntry& entry, std::ostream* out)
{
    *out << '"' << entry.m_Title << '"' << (entry.m_bEnabled ? "" : " (disabled)");
}

class ImageBrowserInputTest : public ImageBrowserTest {
protected:
    void SetUp() override
    {
        ImageBrowserTest::SetUp();
        m_pRecorder = new DropRecorder();
        // The recorder sits in the top right corner from x = 624, clear of the host, which ends at
        // x = 620. Clicks meant for the browser therefore do not land on it.
        m_pRecorder->SetRect({ 624, 0, 640, 16 });
        Screen()->AddChild(m_pRecorder, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        // Done after the recorder has joined the screen, so that the host is the active child when
        // the key tests send their input.
        Screen()->ActivateChild(m_pHost);
    }
    // "Deck": a folder "Box" and six 30 x 30 cards, so cell 0 is the
    // parent folder, 1 the box and 2..7 the cards.
    void ShowDeck()
    {
        std::vector<TestFrame> pictures;
        // The red value tells the cards apart and stays within a byte: 40 for Card 1 up to 240 for
        // Card 6. The drag test relies on Card 2 having red 80.
        for (int i = 1; i <= 6; ++i)
            pictures.push_back({ "Deck/Card " + std::to_string(i), 30, 30, CColor(uint32_t(40 * i), 90, 200, 255) });
        // This entry exists only to bring the folder "Box" into being. The picture lies one level
        // deeper, so it adds no cell of its own to "Deck".
        pictures.push_back({ "Deck/Box/Inner", 30, 30, CColor(255, 255, 255, 255) });
        Show(Pictures(pictures), "Deck", &MakeFrameBrowserItem);
        // The parent folder, the box and six cards make 8. A failure here leaves only this helper,
        // and the calling test still runs on.
        ASSERT_EQ(m_pBrowser->GetCellCount(), 8u);
    }
    CJPullDownMenu* Menu()
    {
        // An open menu is looked for among the screen's direct children. The first one found is
        // returned, or null when no menu is open, which the tests use to check that it has closed.
        for (CJWindow* w = Screen()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* menu = dynamic_cast<CJPullDownMenu*>(w))
                return menu;
        return nullptr;
    }
    std::vector<MenuEntry> MenuEntries()
    {
        std::vector<MenuEntry> entries;
        CJPullDownMenu* menu = Menu();
        if (!menu)
            return entries;
        std::vector<CJTextMenuItem*> items;
        for (CJWindow* w = menu->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* item = dynamic_cast<CJTextMenuItem*>(w))
                items.push_back(item);
        // The order of the child windows need not be the order on the screen, so the entries are
        // sorted by their top edge and the tests can list them from top to bottom.
        std::sort(items.begin(), items.end(), [](CJWindow* a, CJWindow* b) { return a->GetRect().top < b->GetRect().top; });
        for (CJTextMenuItem* item : items)
            entries.push_back({ item->GetTitleText(), item->IsEnabled() });
        return entries;
    }
    // The whole title must match, so "Create new Frame" is not found by "Create new ". When
    // nothing matches, the failure is recorded without stopping the test and null is returned.
    CJTextMenuItem* MenuItem(const char* title)
    {
        if (CJPullDownMenu* menu = Menu())
            for (CJWindow* w = menu->GetFirstChild(); w; w = w->GetNextSibling())
                if (std::string(w->GetTitleText()) == title)
                    return dynamic_cast<CJTextMenuItem*>(w);
        ADD_FAILURE() << "no menu entry " << title;
        return nullptr;
    }
    void CloseMenu()
    {
        PressKey(SDL_SCANCODE_ESCAPE);
        RunFrame();
        // Menu() returns the first menu it meets, so one left open here could be mistaken for the
        // next one a test opens.
        ASSERT_EQ(Menu(), nullptr);
    }
    std::vector<std::string> ErrorBoxes()
    {
        std::vector<std::string> texts;
        for (CJWindow* w = Screen()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* box = dynamic_cast<CJMessageBox*>(w); box && std::string(box->GetTitleText()) == "Error")
                texts.push_back(box->GetText()->GetTitleText());
        return texts;
    }
    // Where the cell's picture origin is on the screen.
    CPoint PictureOrigin(uint32_t index) const
    {
        const ImageBrowserCell& cell = m_pBrowser->GetCell(index);
        const CRect& screen = m_pBrowser->GetScreenRect();
        // Turns cell coordinates into screen coordinates: the browser's screen position plus the
        // cell and picture offsets, less the scroll position. Vertically the cell's row offset is
        // added as well.
        return { screen.left + cell.m_CellRect.left + cell.m_ImageOffsetX - m_pBrowser->GetScrollX(),
            screen.top + cell.m_CellRect.top + cell.m_RowOffset + cell.m_ImageOffsetY - m_pBrowser->GetScrollY() };
    }

    // A child of the screen from SetUp on, so the fixture only keeps a pointer to it and does not
    // delete it.
    DropRecorder* m_pRecorder = nullptr;
};

TEST_F(ImageBrowserInputTest, ArrowKeysMoveTheSelectionWithinTheCellsAndCountAsHandled)
{
    ShowDeck();
    struct Case {
        int32_t m_From;
        SDL_Scancode m_Key;
        int32_t m_To;
    };
    // From no selection (-1), Up and Left go to the first cell and Down and Right to the last.
    // Otherwise each key moves by one cell, also Up and Down, which do not jump a row, and the
    // ends hold: 7 stays 7 on Down.
    const Case cases[] = {
        { -1, SDL_SCANCODE_UP, 0 },
        { -1, SDL_SCANCODE_LEFT, 0 },
        { -1, SDL_SCANCODE_DOWN, 7 },
        { -1, SDL_SCANCODE_RIGHT, 7 },
        { 0, SDL_SCANCODE_UP, 0 },
        { 0, SDL_SCANCODE_LEFT, 0 },
        { 7, SDL_SCANCODE_DOWN, 7 },
        { 7, SDL_SCANCODE_RIGHT, 7 },
        { 3, SDL_SCANCODE_UP, 2 },
        { 3, SDL_SCANCODE_LEFT, 2 },
        { 3, SDL_SCANCODE_DOWN, 4 },
        { 3, SDL_SCANCODE_RIGHT, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_From) + " key " + std::to_string(int(c.m_Key)));
        m_pBrowser->SetSelection(c.m_From);
        // Keys and notices left from earlier steps are dropped after the selection is set, so that
        // the checks below see only what this key press causes.
        TakeKeysOfferedToPlugIns();
        m_pHost->m_Notices.clear();
        PressKey(c.m_Key);
        RunFrame();
        EXPECT_EQ(m_pBrowser->GetSelection(), c.m_To);
        EXPECT_TRUE(TakeKeysOfferedToPlugIns().empty()) << "handled";
        // One notice is expected even where the selection stays put, as with Up on cell 0.
        EXPECT_EQ(m_pHost->m_Notices, std::vector<uint32_t>({ kCommandChanged }));
    }

    // Enter opens the selected item; without a selection it is not the browser's.
    m_pBrowser->SetSelection(4);
    m_pHost->m_Notices.clear();
    PressKey(SDL_SCANCODE_RETURN);
    RunFrame();
    EXPECT_EQ(m_pHost->m_Notices, std::vector<uint32_t>({ kCommandActivated }));
    m_pBrowser->SetSelection(-1);
    m_pHost->m_Notices.clear();
    TakeKeysOfferedToPlugIns();
    PressKey(SDL_SCANCODE_RETURN);
    RunFrame();
    EXPECT_TRUE(m_pHost->m_Notices.empty());
    EXPECT_EQ(TakeKeysOfferedToPlugIns(), std::vector<uint32_t>({ 13 }));

    // With no cells the arrows are not the browser's either.
    m_pBrowser->ClearItems();
    PressKey(SDL_SCANCODE_UP);
    RunFrame();
    // The check after Enter already took the earlier keys, so the one key counted here is the
    // arrow just pressed.
    EXPECT_EQ(TakeKeysOfferedToPlugIns().size(), 1u);
}

TEST_F(ImageBrowserInputTest, AClickSelectsAndADoubleClickOpens)
{
    ShowDeck();
    const CPoint card = CellCentre(5);
    Click(card.x, card.y);
    EXPECT_EQ(m_pBrowser->GetSelection(), 5);
    EXPECT_EQ(m_pHost->m_Notices, std::vector<uint32_t>({ kCommandChanged }));

    // A click on empty space selects nothing, and says so.
    m_pHost->m_Notices.clear();
    Click(400, 400);
    EXPECT_EQ(m_pBrowser->GetSelection(), -1);
    EXPECT_EQ(m_pHost->m_Notices, std::vector<uint32_t>({ kCommandChanged }));

    m_pHost->m_Notices.clear();
    DoubleClick(card.x, card.y);
    EXPECT_EQ(m_pBrowser->GetSelection(), 5);
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(m_pHost->m_Notices.empty());
    EXPECT_EQ(m_pHost->m_Notices.back(), kCommandActivated);
    // The double click may also report selection changes, so only the last notice and the number
    // of activations are fixed, not the whole list.
    EXPECT_EQ(std::count(m_pHost->m_Notices.begin(), m_pHost->m_Notices.end(), kCommandActivated), 1);
}

TEST_F(ImageBrowserInputTest, APictureDraggedOutOfTheWindowIsDroppedThere)
{
    // No margin: the cards of the first row touch the window's top edge.
    m_pBrowser->SetMargin(0);
    // The margin has to be set before this call, because showing the folder is what lays out the
    // cells.
    ShowDeck();
    m_pBrowser->SetDragEnabled(true);
    const CRect& host = m_pHost->GetVisibleRect();
    const int32_t x = CellCentre(3).x;
    // Pressing one pixel below the top edge means that even a 3 pixel move ends outside the
    // window, at host.top - 2. The missing drop there is thus due to the short distance alone.
    const int32_t pressY = host.top + 1;
    ASSERT_EQ(m_pBrowser->GetCell(3).m_CellRect.top, 0);

    // Released 3 pixels away, outside the window: below the threshold.
    MoveTo(x, pressY);
    PressButton();
    RunFrame();
    EXPECT_EQ(m_pBrowser->GetSelection(), 3);
    EXPECT_NE(m_pBrowser->GetCapturedButtons(), 0u) << "an item's press starts a drag";
    MoveTo(x, pressY - 3);
    RunFrame();
    ReleaseButton();
    RunFrame();
    EXPECT_TRUE(m_pRecorder->m_Drops.empty());

    // Moved 5 pixels up and out: one message with the picture's new origin.
    const CPoint origin = PictureOrigin(3);
    MoveTo(x, pressY);
    PressButton();
    RunFrame();
    MoveTo(x, pressY - 5);
    RunFrame();
    ReleaseButton();
    RunFrame();
    ASSERT_EQ(m_pRecorder->m_Drops.size(), 1u);
    // The message names the browser's parent window as its source, not the browser itself.
    EXPECT_EQ(m_pRecorder->m_Drops[0].m_pSource, m_pHost);
    EXPECT_EQ(m_pRecorder->m_Drops[0].m_X, origin.x);
    // The origin was taken before the drag. The picture moves as far as the pointer, so x is
    // unchanged and y is 5 less.
    EXPECT_EQ(m_pRecorder->m_Drops[0].m_Y, origin.y - 5);
    EXPECT_EQ(m_pRecorder->m_Drops[0].m_Point.y, pressY - 5);

    // Far, but released inside the window: nothing. On the way the faded
    // picture follows the pointer, and no cell shows the hover bevel.
    MoveTo(x, pressY);
    PressButton();
    RunFrame();
    MoveTo(x, pressY + 280);
    RunFrame();
    // Samples the middle of the 30 x 30 picture, 15 pixels in from its origin, after it has moved
    // down by 280 with the pointer.
    const uint32_t dragged = Pixel(origin.x + 15, origin.y + 280 + 15);
    const CColor card(80, 90, 200, 255); // Card 2
    // 65 percent picture over 35 percent background, with 50 added to round to nearest. Red gives
    // (80 * 65 + 10 * 35 + 50) / 100 = 56 and blue (200 * 65 + 30 * 35 + 50) / 100 = 141.
    const auto blend = [](uint32_t over, uint32_t under) { return (over * 65 + under * 35 + 50) / 100; };
    EXPECT_NEAR(int((dragged >> 16) & 0xFF), int(blend(card.GetRed(), 0x0A)), 2);
    EXPECT_NEAR(int(dragged & 0xFF), int(blend(card.GetBlue(), 0x1E)), 2);
    EXPECT_EQ(m_pBrowser->GetHovered(), -1);
    ReleaseButton();
    RunFrame();
    // Still the one drop from the previous drag.
    EXPECT_EQ(m_pRecorder->m_Drops.size(), 1u);
}

TEST_F(ImageBrowserInputTest, NoDragStartsOnAFolderOnEmptySpaceOrWhileDraggingIsOff)
{
    m_pBrowser->SetMargin(0);
    ShowDeck();
    const CRect& host = m_pHost->GetVisibleRect();
    struct Case {
        const char* m_What;
        int32_t m_X;
        bool m_bDragEnabled;
    };
    const Case cases[] = {
        { "the parent folder", CellCentre(0).x, true },
        { "a folder", CellCentre(1).x, true },
        { "empty space", host.right - 20, true },
        { "a card, dragging off", CellCentre(3).x, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_What);
        m_pBrowser->SetDragEnabled(c.m_bDragEnabled);
        // The x value also marks the empty space case, which is pressed near the bottom right
        // corner. The other cases press in the first row, so none of them may use that same x.
        const int32_t y = c.m_X == host.right - 20 ? host.bottom - 20 : host.top + 1;
        MoveTo(c.m_X, y);
        PressButton();
        RunFrame();
        EXPECT_EQ(m_pBrowser->GetCapturedButtons(), 0u);
        // This is 11 pixels from a press in the first row and outside the window, more than the 5
        // that sufficed for a drop in the drag test. Distance cannot be what prevents the drop.
        MoveTo(c.m_X, host.top - 10);
        RunFrame();
        ReleaseButton();
        RunFrame();
        EXPECT_TRUE(m_pRecorder->m_Drops.empty());
    }
}

TEST_F(ImageBrowserInputTest, TheContextMenuOffersWhatTheSelectionAndTheFeaturesAllow)
{
    ShowDeck();
    const CPoint card = CellCentre(4);
    // The right button selects the cell under it before the menu is read, and the entries' states
    // depend on that selection.
    Click(card.x, card.y, SDL_BUTTON_RIGHT);
    EXPECT_EQ(m_pBrowser->GetSelection(), 4);
    const std::vector<MenuEntry> full = {
        { "Open", true }, { "Brows Asset Dependencies", true }, { "Create new Frame", true } };
    EXPECT_EQ(MenuEntries(), full);

    // "Open" tells the parent to open the selected item.
    m_pHost->m_Notices.clear();
    ClickWindow(MenuItem("Open"));
    RunFrame();
    EXPECT_EQ(m_pHost->m_Notices, std::vector<uint32_t>({ kCommandActivated }));
    EXPECT_EQ(Menu(), nullptr);

    // On empty space nothing is selected: only "Create new " can run.
    Click(400, 400, SDL_BUTTON_RIGHT);
    EXPECT_EQ(m_pBrowser->GetSelection(), -1);
    EXPECT_EQ(MenuEntries(), (std::vector<MenuEntry> {
        { "Open", false }, { "Brows Asset Dependencies", false }, { "Create new Frame", true } }));
    CloseMenu();

    // Ctrl+R opens it too; without the game's features only "Open" is left.
    m_Game.m_bFeaturesOn = false;
    m_pBrowser->SetSelection(2);
    PressKey(SDL_SCANCODE_R, ui_test::kModCtrl);
    RunFrame();
    // FeatureGame gives the same answer for every feature name, so switching it off removes both
    // other entries at once. They disappear instead of being shown disabled.
    EXPECT_EQ(MenuEntries(), std::vector<MenuEntry>({ { "Open", true } }));
    CloseMenu();

    // A list that makes no files has no "Create new ".
    m_Game.m_bFeaturesOn = true;
    CTypedDynamicList<uint32_t> plain;
    plain.Add("Loose", 0);
    m_pBrowser->SetSource(&plain);
    EXPECT_EQ(m_pBrowser->GetNewFileOptions(), nullptr);
    PressKey(SDL_SCANCODE_R, ui_test::kModCtrl);
    RunFrame();
    EXPECT_EQ(MenuEntries(), (std::vector<MenuEntry> { { "Open", false }, { "Brows Asset Dependencies", false } }));
    CloseMenu();
    // The list is a local of this test, while the browser lives until TearDown. Letting go of it
    // here keeps the browser from holding a pointer to a destroyed list.
    m_pBrowser->SetSource(nullptr);
}

TEST_F(ImageBrowserInputTest, CreateNewOpensTheDialogOnTheShownFolderAndShowsTheNewItem)
{
    Show(*m_pLibrary, "Ships", &CreateNoImageBrowserItemBridge);
    // The first label belongs to the parent folder's cell, and "Scout" is the only item in the
    // folder.
    EXPECT_EQ(Labels(), std::vector<std::string>({ "Editor Test Things", "Scout" }));
    Click(400, 400, SDL_BUTTON_RIGHT);
    ClickWindow(MenuItem("Create new EditorTestObject"));
    RunFrame();
    auto* dialog = dynamic_cast<CNewFileDialog*>(m_pBrowser->GetNewFileDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::string(dialog->GetTitleText()), "Create new EditorTestObject");
    EXPECT_EQ(std::string(dialog->GetLocationField()->GetTitleText()), "Ships");

    // Typed without clicking a field first, so this also relies on the name field having the focus
    // when the dialog opens.
    TypeText("Fresh");
    RunFrame();
    PressKey(SDL_SCANCODE_RETURN);
    RunFrames(2);
    EXPECT_EQ(m_pBrowser->GetNewFileDialog(), nullptr);
    EXPECT_TRUE(ErrorBoxes().empty());
    // rfind with position 0 matches only at the start, so a result of 0 means the file begins with
    // the class name.
    EXPECT_EQ(ReadWorkFile("Data/Things/Ships/Fresh.EDITEST").rfind("CEditorTestObject", 0), 0u);
    ASSERT_EQ(m_pLibrary->GetCount(), 3u);
    // The order matters: the tree is shown again first, and only then is the new item's folder
    // shown and its cell looked up by handle.
    EXPECT_EQ(m_pHost->m_Log, std::vector<std::string>({ "tree", "item Fresh" }));
    EXPECT_EQ(Labels(), std::vector<std::string>({ "Editor Test Things", "Scout", "Fresh" }));
    // Must hold before the cast below, where -1 would turn into a huge cell index.
    ASSERT_GE(m_pBrowser->GetSelection(), 0);
    EXPECT_EQ(m_pBrowser->GetCell(uint32_t(m_pBrowser->GetSelection())).m_Label.GetCString(), std::string("Fresh"));
    EXPECT_NE(m_pBrowser->GetNewFileOptions(), nullptr) << "the options of the list shown again";
}

TEST_F(ImageBrowserInputTest, ANewFileThatCannotBeWrittenIsReportedAndNothingIsSelected)
{
    Show(*m_pLibrary, "Ships", &CreateNoImageBrowserItemBridge);
    m_pBrowser->CreateNewAsset();
    RunFrame();
    auto* dialog = dynamic_cast<CNewFileDialog*>(m_pBrowser->GetNewFileDialog());
    ASSERT_NE(dialog, nullptr);
    // A file stands where the new file's folder would be.
    dialog->GetLocationField()->SetTitle(CJString("Ships/Scout.EDITEST"));
    dialog->GetNameField()->SetTitle(CJString("Fresh"));
    ClickWindow(dialog->GetSaveButton());
    RunFrame();
    // The path in the message is built from the list's folder, the location field, the name and
    // the extension. Scout.EDITEST is a file, so no folder of that name can hold Fresh.EDITEST.
    EXPECT_EQ(ErrorBoxes(),
        std::vector<std::string>({ "Could not save the new file \"Things/Ships/Scout.EDITEST/Fresh.EDITEST\"" }));
    EXPECT_EQ(m_pLibrary->GetCount(), 2u);
    // An empty log shows that the host was asked neither to show a changed tree nor to show an
    // item.
    EXPECT_TRUE(m_pHost->m_Log.empty());
    EXPECT_EQ(m_pBrowser->GetSelection(), -1);
    EXPECT_EQ(Labels(), std::vector<std::string>({ "Editor Test Things", "Scout" }));
}

} // namespace
} // namespace editors_test
