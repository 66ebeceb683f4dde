// The list box's rows over a folder tree and a plain array: what is listed
// and expanded by itself, filters, the selection following its item through
// expansion, sorting by the header's column, the selection kept by
// SetContents, scroll clamping, the scroll bar and the hit tests.
#include "ui/controls/list/ListBox.h"

#include <string>
#include <vector>

#include "foundation/lists/DirectoryTree.h"
#include "objects/properties/ListFilter.h"
#include "ui/controls/Header.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/list/ListBoxTestSupport.h"
#include "ui/windows/WindowTestSupport.h"

namespace {

using list_test::NameArray;

// Gives 14 names, or 15 with the hotel, one on each side of the count at which a tree stops
// opening every folder. Seven files lie in Art and seven under Sound, two of those in each of its
// subfolders. Sound's files are out of alphabetical order, so a sorted listing can be told from
// source order.
std::vector<std::string> AssetNames(bool withHotel)
{
    std::vector<std::string> names = { "Art/Alpha.tga", "Art/Bravo.tga", "Art/Charlie.tga", "Art/Delta.tga",
        "Art/Echo.tga", "Art/Foxtrot.tga", "Art/Golf.tga", "Sound/Hum.wav", "Sound/Boom.wav",
        "Sound/Hiss.wav", "Sound/Loops/Wind.wav", "Sound/Loops/Rain.wav", "Sound/Voices/Hello.wav",
        "Sound/Voices/Bye.wav" };
    // Added at the end, so the index of every other name is the same in both variants.
    if (withHotel)
        names.push_back("Art/Hotel.tga");
    return names;
}

// "name/depth/+" for an expanded folder, "-" for a closed one.
std::vector<std::string> Listing(const CJListBox& list)
{
    std::vector<std::string> rows;
    CJString text;
    for (int32_t row = 0; row < int32_t(list.GetRowCount()); ++row) {
        const JListRow* record = list.GetRow(row);
        // Copied into a std::string at once, because the same buffer takes the next row's text.
        std::string line = list.GetItemText(text, row).GetCString();
        line += "/" + std::to_string(record->m_Depth);
        if (record->m_bExpandable)
            line += record->m_bExpanded ? "+" : "-";
        rows.push_back(line);
    }
    return rows;
}

std::string SelectedText(const CJListBox& list)
{
    CJString text;
    return list.GetSelectedText(text).GetCString();
}

// Owns the list and header of a test, both made without a parent window. Further lists are freed
// by the test that makes them.
class ListBoxTest : public windows_test::WindowTest {
protected:
    // Call only one of the two Make functions, once per test: each overwrites m_pList, and
    // TearDown frees only the last pointer.
    CJListBox* MakeTreeList(CVirtualTree* tree, CListFilter* filter = nullptr)
    {
        m_pList = new CJListBox(nullptr, tree, filter, CJListBox::kWidthOfWidestItem, 1);
        return m_pList;
    }
    CJListBox* MakeArrayList(CVirtualArray* array, int32_t sort = 1)
    {
        m_pList = new CJListBox(nullptr, array, nullptr, CJListBox::kWidthOfWidestItem, sort);
        return m_pList;
    }
    // Deletes the list before the header; either may be null. The arrays and trees are locals of
    // the test body and already gone here, so deleting a list must not need its source.
    void TearDown() override
    {
        delete m_pList;
        delete m_pHeader;
        windows_test::WindowTest::TearDown();
    }

    CJListBox* m_pList = nullptr;
    CJHeader* m_pHeader = nullptr;
};

TEST_F(ListBoxTest, FewerThanFifteenItemsAreListedWithEveryFolderExpanded)
{
    NameArray array(AssetNames(false));
    CDirectoryTree tree(&array);
    CJListBox* list = MakeTreeList(&tree);
    // 18 rows: the 14 items and the four folders Art, Sound, Loops and Voices.
    EXPECT_EQ(Listing(*list),
        (std::vector<std::string> { "Art/0+", "Alpha.tga/1", "Bravo.tga/1", "Charlie.tga/1", "Delta.tga/1",
            "Echo.tga/1", "Foxtrot.tga/1", "Golf.tga/1", "Sound/0+", "Boom.wav/1", "Hiss.wav/1", "Hum.wav/1",
            "Loops/1+", "Rain.wav/2", "Wind.wav/2", "Voices/1+", "Bye.wav/2", "Hello.wav/2" }));
    EXPECT_TRUE(list->HasFolders());

    // Last-child bits: a row carries its parent's, plus its own at its depth
    // when it ends its run.
    auto maskOf = [list](const char* name) {
        CJString text;
        for (int32_t row = 0; row < int32_t(list->GetRowCount()); ++row)
            if (list->GetItemText(text, row) == name)
                return list->GetRow(row)->m_LastChildMask;
        // No mask checked below has all bits set, so a name that is not listed fails its check
        // instead of passing as 0.
        return 0xFFFFFFFFu;
    };
    EXPECT_EQ(maskOf("Art"), 0u);
    // Sound ends the root level at depth 0, which sets bit 0: 1.
    EXPECT_EQ(maskOf("Sound"), 1u);
    // Golf.tga ends Art's run at depth 1, which sets bit 1. Art itself adds nothing, as Sound
    // follows it: 0 + 2 = 2.
    EXPECT_EQ(maskOf("Golf.tga"), 2u);
    EXPECT_EQ(maskOf("Echo.tga"), 0u);
    // Neither Rain.wav nor its folder Loops ends a run, so only Sound's bit comes down: 1.
    EXPECT_EQ(maskOf("Rain.wav"), 1u);
    EXPECT_EQ(maskOf("Voices"), 3u);
    // Each ancestor is a last child here: Sound gives 1, Voices 2 and the file itself 4, together
    // 7.
    EXPECT_EQ(maskOf("Hello.wav"), 7u);
}

// Covers trees of fifteen items: what opens at first, what opens along with an expanded folder,
// and what a selection opens.
TEST_F(ListBoxTest, FifteenItemsListTheFirstLevelAndOpenOnlyShortLevels)
{
    NameArray array(AssetNames(true));
    CDirectoryTree tree(&array);
    CJListBox* list = MakeTreeList(&tree);
    // The root has exactly two children: the second opens at once; Sound's
    // five children are too many to open further.
    EXPECT_EQ(Listing(*list),
        (std::vector<std::string> {
            "Art/0-", "Sound/0+", "Boom.wav/1", "Hiss.wav/1", "Hum.wav/1", "Loops/1-", "Voices/1-" }));

    // A level of one entry opens by itself, down to the first longer level.
    NameArray deep(
        { "A.txt", "B.txt", "C.txt", "Deep/Inner/One.txt", "Deep/Inner/Two.txt", "Deep/Inner/Three.txt",
            "E.txt", "F.txt", "G.txt", "H.txt", "I.txt", "J.txt", "K.txt", "L.txt", "M.txt" });
    CDirectoryTree deepTree(&deep);
    CJListBox* deepList = new CJListBox(nullptr, &deepTree, nullptr, CJListBox::kWidthOfWidestItem, 1);
    // Twelve files and the closed folder Deep make 13 rows.
    EXPECT_EQ(deepList->GetRowCount(), 13u);
    // The tree's child number and the list's row differ: Deep is the root's child 12 but is listed
    // as row 3 after sorting. The row is therefore looked up by id.
    deepList->ExpandRow(deepList->FindRowById(deepTree.GetChild(deepTree.GetRoot(), 12)));
    const std::vector<std::string> deepRows = Listing(*deepList);
    EXPECT_EQ(deepRows[3], "Deep/0+");
    // Only Deep was expanded. Inner is the single entry of its level, so it opened too.
    EXPECT_EQ(deepRows[4], "Inner/1+");
    EXPECT_EQ(deepRows[7], "Two.txt/2");
    // 13 rows plus Inner and its three files. Sorted, these are One, Three and Two, which puts
    // Two.txt at row 7.
    EXPECT_EQ(deepList->GetRowCount(), 17u);
    // This list is not in m_pList, so TearDown would not free it.
    delete deepList;

    // Selecting an item that is not listed opens its folders.
    list->SelectItemById(uint32_t(array.Find("Sound/Loops/Wind.wav", -1)), true);
    EXPECT_EQ(SelectedText(*list), "Wind.wav");
    EXPECT_EQ(Listing(*list)[5], "Loops/1+");

    list->ExpandAll();
    // 15 items and four folders.
    EXPECT_EQ(list->GetRowCount(), 19u);
    list->CollapseAll();
    EXPECT_EQ(Listing(*list), (std::vector<std::string> { "Art/0-", "Sound/0-" }));
}

// Folding rows above the selection changes its index but not its item, so both the text and the
// index are checked at each step.
TEST_F(ListBoxTest, TheSelectionFollowsItsItemThroughExpandAndCollapse)
{
    NameArray array(AssetNames(false));
    CDirectoryTree tree(&array);
    CJListBox* list = MakeTreeList(&tree);
    list->SelectItemById(uint32_t(array.Find("Sound/Hum.wav", -1)), true);
    // Art and its seven files fill rows 0 to 7, Sound is row 8, then come Boom, Hiss and Hum.
    ASSERT_EQ(list->GetSelectedIndex(), 11);

    list->CollapseRow(0); // Art, above the selection
    EXPECT_EQ(SelectedText(*list), "Hum.wav");
    // Closing Art takes seven rows away above the selection: 11 - 7 = 4.
    EXPECT_EQ(list->GetSelectedIndex(), 4);
    list->ExpandRow(0);
    EXPECT_EQ(SelectedText(*list), "Hum.wav");
    EXPECT_EQ(list->GetSelectedIndex(), 11);

    // Collapsing the folder that holds it clears the selection.
    list->CollapseRow(8);
    // Sound is row 8 again once Art is reopened. Its closing removes the selected row, and the
    // selection does not move to the folder.
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(list->GetSelectedId(), CJListBox::kNoId);
}

// Accepts names holding a letter; may hide folders left empty.
class LetterFilter : public CListFilter {
public:
    LetterFilter(char letter, bool hideEmpty)
        : m_Letter(letter)
        , m_bHideEmpty(hideEmpty)
    {
    }
    bool AcceptsItem(const CVirtualArray& array, uint32_t index) override
    {
        // Searches the full name with its folder path and minds case: 'T' is found in
        // "Art/Tree.tga" but not in "Art/Rock.tga" or "Zebra.txt". The index must be a valid one,
        // since a std::string cannot be made from a null name.
        return std::string(array.GetItemName(index)).find(m_Letter) != std::string::npos;
    }
    bool HidesEmptyFolders() override { return m_bHideEmpty; }
    char m_Letter;
    bool m_bHideEmpty;
};

TEST_F(ListBoxTest, FiltersKeepTheNoneEntryAndMayHideEmptyFolders)
{
    NameArray array({ "None", "Art/Rock.tga", "Art/Tree.tga", "Sound/Boom.wav", "Zebra.txt" });
    CDirectoryTree tree(&array);
    struct Case {
        bool m_bHideEmpty;
        std::vector<std::string> m_Rows;
    };
    // "None" has no 'T' but is never filtered out; Sound keeps no item, so
    // only hiding empty folders drops it (and the two rows left open Art).
    for (const Case& c : { Case { false, { "None/0", "Art/0+", "Tree.tga/1", "Sound/0+" } },
             Case { true, { "None/0", "Art/0+", "Tree.tga/1" } } }) {
        // Declared before the list, so it is destroyed after the list that was given it.
        LetterFilter filter('T', c.m_bHideEmpty);
        CJListBox list(nullptr, &tree, &filter, CJListBox::kWidthOfWidestItem, 0);
        EXPECT_EQ(Listing(list), c.m_Rows) << "hide empty " << c.m_bHideEmpty;
    }
}

// The header's sort column, field kind and direction decide the order. Setting them is followed
// each time by SortAll or the click command, which does the sorting.
TEST_F(ListBoxTest, HeaderColumnsSortNumericallyTextuallyAndDescending)
{
    // The sizes tell the two kinds of comparison apart: as numbers they run 2, 9, 10, 100, while
    // as text "10 kb" and "100 kb" would come before "2 kb".
    NameArray array({ "Big\t10 kb", "Small\t9 kb", "Mid\t100 kb", "  apple\t2 kb" });
    CJListBox* list = MakeArrayList(&array);
    m_pHeader = new CJHeader(nullptr);
    m_pHeader->AddColumn("Name", 60, nullptr, 0, 1);
    // The last argument picks the comparison: 0 compares the field as a number, 1 as in the Name
    // column compares it as text.
    m_pHeader->AddColumn("Size", 40, nullptr, 2, 0);
    list->AttachHeader(m_pHeader);
    ASSERT_NE(m_pHeader->GetClickCommand(), nullptr);
    list->SelectIndex(0, true);
    // The id is kept rather than the row, as sorting moves the item to another row.
    const CJListBox::Handle selected = list->GetSelectedId();

    auto order = [list]() {
        std::vector<std::string> names;
        CJString text;
        CJString field;
        for (int32_t row = 0; row < int32_t(list->GetRowCount()); ++row)
            names.push_back(GetTabField(field, list->GetItemText(text, row), 0).GetCString());
        return names;
    };
    m_pHeader->SetSortColumn(1);
    // Runs the command that AttachHeader put on the header, so the sort goes the way of a header
    // click without any mouse input.
    m_pHeader->GetClickCommand()->Execute();
    EXPECT_EQ(order(), (std::vector<std::string> { "  apple", "Small", "Big", "Mid" }));
    EXPECT_EQ(list->GetSelectedId(), selected);
    m_pHeader->SetColumnDescending(1, 1);
    list->SortAll();
    EXPECT_EQ(order(), (std::vector<std::string> { "Mid", "Big", "Small", "  apple" }));
    // Text: leading blanks do not count, case does not either.
    m_pHeader->SetSortColumn(0);
    list->SortAll();
    EXPECT_EQ(order(), (std::vector<std::string> { "  apple", "Big", "Mid", "Small" }));

    // Without a header the whole text is compared.
    NameArray plain({ "b", "C", "a" });
    CJListBox plainList(nullptr, &plain, nullptr, CJListBox::kWidthOfWidestItem, 1);
    CJString text;
    EXPECT_EQ(std::string(plainList.GetItemText(text, 0).GetCString()), "a");
    // With case counted, "C" would come before "a" and "b" and be row 0.
    EXPECT_EQ(std::string(plainList.GetItemText(text, 2).GetCString()), "C");
    // Any sort other than 1 keeps the source order.
    CJListBox unsorted(nullptr, &plain, nullptr, CJListBox::kWidthOfWidestItem, 0);
    EXPECT_EQ(std::string(unsorted.GetItemText(text, 0).GetCString()), "b");
}

// A single column is enough for the header to rule the sort, even though the items hold a second
// field.
TEST_F(ListBoxTest, AOneColumnHeaderSortsByItsFieldKindAndOrder)
{
    NameArray array({ "10 kb\tAda", "9 kb\tZed" });
    CJListBox* list = MakeArrayList(&array);
    m_pHeader = new CJHeader(nullptr);
    m_pHeader->AddColumn("Size", 80, nullptr, 0, 0);
    list->AttachHeader(m_pHeader);
    list->SortAll();
    CJString text;
    // As whole text "10 kb" would come first; 9 before 10 shows that the column's number is
    // compared.
    EXPECT_EQ(std::string(list->GetItemText(text, 0).GetCString()), "9 kb\tZed");
    m_pHeader->SetColumnDescending(0, 1);
    list->SortAll();
    EXPECT_EQ(std::string(list->GetItemText(text, 0).GetCString()), "10 kb\tAda");
    // The result already includes the direction: row 1 holds 9 and row 0 holds 10, yet row 1
    // compares greater because the column is descending. A caller must not reverse it again.
    EXPECT_GT(list->CompareRows(*list->GetRow(1), *list->GetRow(0)), 0);
}

// List and header point at each other, so whichever is deleted first has to clear the other's
// link.
TEST_F(ListBoxTest, AHeaderAndItsListMayGoInEitherOrder)
{
    NameArray array({ "b\t2", "a\t1" });
    m_pHeader = new CJHeader(nullptr);
    m_pHeader->AddColumn("Name", 30);
    m_pHeader->AddColumn("Size", 30);
    auto* first = new CJListBox(nullptr, &array, nullptr, CJListBox::kWidthOfWidestItem, 1);
    first->AttachHeader(m_pHeader);
    delete first;
    // The header no longer sorts the deleted list.
    EXPECT_EQ(m_pHeader->GetClickCommand(), nullptr);

    CJListBox* list = MakeArrayList(&array);
    list->AttachHeader(m_pHeader);
    delete m_pHeader;
    // Keeps TearDown from deleting the header a second time.
    m_pHeader = nullptr;
    EXPECT_EQ(list->GetHeader(), nullptr);
    // With the header gone, sorting falls back to the whole text and must not touch the old
    // columns.
    list->SortAll();
    CJString text;
    EXPECT_EQ(std::string(list->GetItemText(text, 0).GetCString()), "a\t1");
}

// The last argument of AddColumn makes the column descending. Each level is reversed within its
// own folder, so Sound comes before Art and Voices leads Sound's children.
TEST_F(ListBoxTest, SortingATreeKeepsChildrenUnderTheirFolders)
{
    NameArray array(AssetNames(false));
    CDirectoryTree tree(&array);
    CJListBox* list = MakeTreeList(&tree);
    m_pHeader = new CJHeader(nullptr);
    m_pHeader->AddColumn("Name", 80, nullptr, 0, 1, 1);
    list->AttachHeader(m_pHeader);
    list->SelectItemById(uint32_t(array.Find("Sound/Hum.wav", -1)), true);
    list->SortAll();
    const std::vector<std::string> rows = Listing(*list);
    EXPECT_EQ(rows.front(), "Sound/0+");
    EXPECT_EQ(rows[1], "Voices/1+");
    EXPECT_EQ(rows[2], "Hello.wav/2");
    EXPECT_EQ(rows.back(), "Alpha.tga/1");
    EXPECT_EQ(SelectedText(*list), "Hum.wav");
    // The last child of each run carries its bit again.
    EXPECT_EQ(list->GetRow(0)->m_LastChildMask, 0u);
    // Alpha.tga now ends Art's run and Art ends the root level: 2 + 1 = 3. Sound had bit 0 before
    // the sort and has lost it, so the masks are worked out anew.
    EXPECT_EQ(list->GetRow(int32_t(list->GetRowCount()) - 1)->m_LastChildMask, 3u);
}

// Id 7 survives when ten rows are set again, since 7 < 10, and is dropped for five. The source
// order is kept here, so a row's index equals its id.
TEST_F(ListBoxTest, SetContentsKeepsTheSelectedIdOnlyBelowTheNewRowCount)
{
    NameArray ten({ "a", "b", "c", "d", "e", "f", "g", "h", "i", "j" });
    NameArray five({ "a", "b", "c", "d", "e" });
    CJListBox* list = MakeArrayList(&ten, 0);
    list->SelectIndex(7, true);
    list->SetArrayContents(&ten, nullptr);
    EXPECT_EQ(list->GetSelectedId(), 7u);
    list->SetArrayContents(&five, nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), -1);

    // A folder's id lies above the item count: it is dropped though still listed.
    NameArray assets(AssetNames(true));
    CDirectoryTree tree(&assets);
    list->SetContents(&tree, nullptr, false);
    // With 15 items Art starts closed, which makes Sound row 1.
    list->SelectIndex(1, true);
    ASSERT_EQ(SelectedText(*list), "Sound");
    list->SetContents(&tree, nullptr, false);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    // With a root entry the root is one expanded row.
    list->SetContents(&tree, nullptr, true);
    EXPECT_EQ(list->GetRow(0)->m_Id, tree.GetRoot());
    EXPECT_TRUE(list->GetRow(0)->m_bExpanded);
    EXPECT_EQ(list->GetRow(1)->m_Depth, 1u);
}

TEST_F(ListBoxTest, SizingScrollingAndTheScrollBar)
{
    // Line height 10: u = 2, rows 14 high, text inset 3.
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("Item " + std::to_string(100 + i));
    NameArray array(names);
    CJListBox* list = MakeArrayList(&array, 0);
    EXPECT_EQ(list->GetRowHeight(), 14);
    EXPECT_EQ(list->GetIndentWidth(), 8);
    // "Item 100" is 8 characters of 6 pixels, plus twice u and one text inset: 48 + 4 + 3 = 55.
    EXPECT_EQ(list->GetWidth(), 8 * 6 + 2 * 2 + 3);
    // One row shows until more are asked for, with an inset of 3 above and below it. No scroll bar
    // exists at this size, although 39 items are hidden.
    EXPECT_EQ(list->GetHeight(), 14 + 6);
    EXPECT_EQ(list->GetScrollBar(), nullptr);

    list->SetVisibleRows(5);
    EXPECT_EQ(list->GetHeight(), 5 * 14 + 6);
    EXPECT_EQ(list->GetShownRows(), 5u);
    CJScrollBar* bar = list->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetParent(), list);
    EXPECT_EQ(bar->GetRect().right, list->GetWidth());
    EXPECT_EQ(bar->GetHeight(), list->GetHeight());
    // 40 items less 5 shown leave 35 hidden rows, so the bar ends at 490 pixels.
    EXPECT_FLOAT_EQ(bar->GetMaximum(), float(14 * 35));
    EXPECT_FLOAT_EQ(bar->GetLineStep(), 14.0f);

    // Targets are clamped into 0 .. row height x hidden rows.
    list->ScrollTo(-20);
    EXPECT_EQ(list->GetScrollTarget(), 0);
    list->ScrollTo(10000);
    EXPECT_EQ(list->GetScrollTarget(), 14 * 35);
    list->SelectIndex(37, true);
    list->CenterSelection();
    // Centring among five rows leaves two above the selection: 37 - 2 = 35, which is also the last
    // allowed position. The position itself is checked, not just the target, as centring does not
    // glide.
    EXPECT_EQ(list->GetScrollPosition(), 35 * 14);
    list->SelectIndex(10, true);
    list->CenterSelection();
    EXPECT_EQ(list->GetScrollPosition(), 8 * 14);
    // The bar's value scrolls the list at once.
    bar->SetValue(28.0f, false);
    EXPECT_EQ(list->GetScrollPosition(), 28);
    // The target moves along with the position; an old target would set the list gliding away from
    // the bar.
    EXPECT_EQ(list->GetScrollTarget(), 28);

    // A new rectangle counts the rows from its height.
    list->SetRect({ 0, 0, list->GetWidth(), 3 * 14 + 6 });
    // (48 - 6) / 14 = 3: both insets come off before the rows are counted.
    EXPECT_EQ(list->GetRequestedRows(), 3u);
    list->SetRect({ 0, 0, list->GetWidth(), 2 });
    EXPECT_EQ(list->GetRequestedRows(), 0u);
    // A height of 2 is less than the two insets, and 2 - 6 must end as 0, not as a negative
    // height.
    EXPECT_EQ(list->GetVisibleHeight(), 0);
    EXPECT_EQ(list->GetScrollBar(), nullptr);
}

TEST_F(ListBoxTest, RowAndColumnHitTests)
{
    NameArray array({ "a\t1", "b\t2", "c\t3", "d\t4" });
    CJListBox* list = MakeArrayList(&array, 0);
    list->SetVisibleRows(4);
    list->SetRect({ 20, 30, 120, 30 + 4 * 14 + 6 });
    // (scroll position + local y - u) / row height.
    EXPECT_EQ(list->RowAtPoint({ 25, 30 + 2 }), 0);
    EXPECT_EQ(list->RowAtPoint({ 25, 30 + 16 }), 1);
    // (72 - 2) / 14 = 5, though the list has only rows 0 to 3. The result is not limited to
    // existing rows, so a caller has to check it against the row count.
    EXPECT_EQ(list->RowAtPoint({ 25, 30 + 2 + 14 * 5 }), 5);
    // Starts at a value the call should not leave, so the 0 checked below must have been written
    // by it.
    int32_t x = -1;
    EXPECT_EQ(list->ColumnAtPoint({ 90, 40 }, x), 0);
    EXPECT_EQ(x, 0);

    m_pHeader = new CJHeader(nullptr);
    m_pHeader->AddColumn("Name", 30);
    m_pHeader->AddColumn("Size", 40);
    list->AttachHeader(m_pHeader);
    // Local x 30 is the edge between the columns and still counts to the left one; 31 is the first
    // pixel of the next.
    EXPECT_EQ(list->ColumnAtPoint({ 20 + 30, 40 }, x), 0);
    EXPECT_EQ(list->ColumnAtPoint({ 20 + 31, 40 }, x), 1);
    // The out value is the left edge of the column that was hit, here the width of the first
    // column.
    EXPECT_EQ(x, 30);
    // The columns end at 30 + 40 = 70, so 71 hits none: the result is -1 and the out value goes
    // back to 0 instead of keeping 30.
    EXPECT_EQ(list->ColumnAtPoint({ 20 + 71, 40 }, x), -1);
    EXPECT_EQ(x, 0);
}

} // namespace
