// The list box's drawing on the headless screen: a tree under a two-column
// header with icons, tree lines, the selection bar, a type-ahead highlight
// and a row hint (checked by pixel from the metrics, and as a golden), a
// one-column header drawing the text whole, and disabled rows faded.
#include "ui/controls/list/ListBox.h"

#include <string>
#include <vector>

#include "foundation/lists/DirectoryTree.h"
#include "graphics/frames/FrameList.h"
#include "ui/controls/Header.h"
#include "ui/controls/list/ListBoxTestSupport.h"
#include "ui/support/UiScene.h"
#include "ui/windows/ScreenWindow.h"

namespace ui_test {
namespace {

using list_test::NameArray;

// Line height 10: u = 2, rows 14 high, text inset 3, indent 8; icons 8 wide.
constexpr uint32_t kPaperRgb = kScenePaperRgb;
constexpr uint32_t kInk = 0xF0F0F0;
constexpr uint32_t kTreeLine = 0xBABABA; // colour 1
constexpr uint32_t kHighlight = 0x3F9AFF; // colour 2
constexpr uint32_t kSelectionBar = 0x655B55; // colour 4
constexpr uint32_t kOpenFolder = 0xFAC828;
constexpr uint32_t kFile = 0x78DC78;

class ListBoxDraw : public UiSceneTest {
protected:
    ListBoxDraw()
    {
        m_SceneOptions.m_Width = 240;
        m_SceneOptions.m_Height = 180;
    }
    void SetUp() override
    {
        UiSceneTest::SetUp();
        list_test::AddListIcons(GetFrameList());
    }
    // A point of the list given in its own coordinates.
    uint32_t ListPixel(int32_t x, int32_t y) { return Pixel(m_ListX + x, m_ListY + y); }

    int32_t m_ListX = 10;
    int32_t m_ListY = 21;
};

TEST_F(ListBoxDraw, TreeWithHeaderIconsLinesSelectionHighlightAndHint)
{
    NameArray array({ "Art/Alpha.tga\t12", "Art/Bravo.tga\t9", "Art/Foxtrot Uniform Victor.tga\t140",
        "Art/Golf.tga\t7", "Sound/Boom.wav\t30", "Sound/Hum.wav\t2", "Sound/Loops/Rain.wav\t51",
        "Sound/Loops/Wind.wav\t48", "Readme.txt\t1" });
    CDirectoryTree tree(&array);
    auto* header = new CJHeader(Screen());
    header->AddColumn("Name", 130, nullptr, 0, 1);
    header->AddColumn("Size", 55, nullptr, 0, 0);
    Place(header, { 10, 10, 210, 21 });
    auto* list = new CJListBox(Screen(), &tree, nullptr, CJListBox::kWidthOfWidestItem, 1);
    list->AttachHeader(header);
    Place(list, { 10, 21, 210, 21 + 8 * 14 + 6 });
    ASSERT_EQ(list->GetRowCount(), 12u);
    ASSERT_NE(list->GetScrollBar(), nullptr);
    EXPECT_EQ(list->GetIconWidth(), 8);

    // "lf" is in Golf (row 4) at offset 2.
    TypeKey('l');
    TypeKey('f');
    RunFrame();
    ASSERT_EQ(list->GetSelectedIndex(), 4);
    ASSERT_EQ(list->GetMatchOffset(), 2u);

    // Selection bar: rows' inset to the scroll bar's left less the inset,
    // one row high (row 4's top is 4 x 14 + 3 = 59).
    const int32_t barRight = list->GetWidth() - 15 - 3;
    EXPECT_EQ(ListPixel(3, 60), kSelectionBar);
    EXPECT_EQ(ListPixel(barRight - 1, 60), kSelectionBar);
    EXPECT_EQ(ListPixel(barRight - 1, 72), kSelectionBar);
    EXPECT_NE(ListPixel(barRight, 60), kSelectionBar);
    EXPECT_NE(ListPixel(barRight - 1, 73), kSelectionBar);
    EXPECT_NE(ListPixel(2, 60), kSelectionBar);
    // Highlight: from x1 = 3 + 8 + 8 plus "Go", "lf" wide, over the bar;
    // the columns move the text by the header's margin (3), and so it.
    EXPECT_EQ(ListPixel(22 + 12, 60), kHighlight);
    EXPECT_EQ(ListPixel(22 + 23, 60), kHighlight);
    EXPECT_EQ(ListPixel(22 + 24, 60), kSelectionBar);
    EXPECT_EQ(ListPixel(22 + 11, 60), kSelectionBar);
    EXPECT_EQ(ListPixel(22 + 12, 64), kInk);

    // Tree lines at level 1: x = 3 + 8 / 2. Alpha (row 1, top 17) has a
    // sibling below: the line runs through, with the joint at the middle.
    EXPECT_EQ(ListPixel(7, 17), kTreeLine);
    EXPECT_EQ(ListPixel(7, 30), kTreeLine);
    EXPECT_EQ(ListPixel(9, 24), kTreeLine);
    EXPECT_EQ(ListPixel(11, 24), kTreeLine);
    EXPECT_NE(ListPixel(9, 23), kTreeLine);
    // Golf ends Art: its line stops at the middle, over the selection bar.
    EXPECT_EQ(ListPixel(7, 62), kTreeLine);
    EXPECT_EQ(ListPixel(7, 66), kTreeLine);
    EXPECT_EQ(ListPixel(7, 69), kSelectionBar);
    // Readme (row 5) is on the first level: no line.
    EXPECT_EQ(ListPixel(7, 74), kPaperRgb);

    // Icons centred at (3 + depth x 8 + 4, row top + 7), the corner masked.
    EXPECT_EQ(ListPixel(8, 11), kOpenFolder);
    EXPECT_EQ(ListPixel(3, 6), kPaperRgb);
    EXPECT_EQ(ListPixel(16, 24), kFile);

    // Column fields: the name (from 19 + the margin) is clipped at its
    // column's edge, 130, where its 19th character would start; the size
    // field starts at the text's x plus the column's left and margin.
    EXPECT_EQ(ListPixel(22 + 17 * 6 + 1, 52), kInk);
    EXPECT_EQ(ListPixel(22 + 18 * 6, 52), kPaperRgb);
    EXPECT_EQ(ListPixel(134, 52), kPaperRgb);
    EXPECT_EQ(ListPixel(19 + 130 + 3, 52), kInk);

    // Over Foxtrot's name the whole field shows as a hint at its text origin.
    MoveTo(m_ListX + 40, m_ListY + 3 + 3 * 14 + 7);
    RunFrame();
    EXPECT_EQ(std::string(Screen()->GetHintText().GetCString()), "Foxtrot Uniform Victor.tga");
    SavePicture("list_tree");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "ui/list_tree"));
}

TEST_F(ListBoxDraw, AOneColumnHeaderDrawsTheTextWholeAndDisabledRowsFade)
{
    NameArray array({ "9 kb\tZed", "10 kb\tAda" });
    array.m_Disabled = { 1 };
    auto* header = new CJHeader(Screen());
    header->AddColumn("Size", 40, nullptr, 0, 0);
    auto* list = new CJListBox(Screen(), &array, nullptr, CJListBox::kWidthOfWidestItem, 1);
    list->AttachHeader(header);
    list->SortAll();
    Place(list, { 10, 21, 130, 21 + 2 * 14 + 6 });
    RunFrame();
    CJString text;
    ASSERT_EQ(std::string(list->GetItemText(text, 0).GetCString()), "9 kb\tZed");
    // "Zed" follows the tab, past the column's 40 pixels: drawn all the same
    // (the glyph stand-ins advance over the tab).
    const int32_t glyphY = 3 + 2 + 4;
    EXPECT_EQ(ListPixel(3 + 5 * 6 + 1, glyphY), kInk);
    EXPECT_EQ(ListPixel(3 + 7 * 6 + 1, glyphY), kInk);
    // The disabled row's glyphs are drawn at half opacity over the paper.
    const uint32_t faded = ListPixel(3 + 1, 14 + glyphY);
    EXPECT_NE(faded, kInk);
    EXPECT_NE(faded, kPaperRgb);
    // No hint: the row's text fits the box.
    MoveTo(m_ListX + 10, m_ListY + 3 + 7);
    RunFrame();
    EXPECT_TRUE(Screen()->GetHintText().IsEmpty());
    delete header;
}

} // namespace
} // namespace ui_test
