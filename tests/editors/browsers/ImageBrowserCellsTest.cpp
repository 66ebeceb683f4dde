// The image browser's cells and their flow by the numbers: a cell's size
// from its picture and its name, rows that break before the client width,
// a cell too wide for any row alone in its own, the cells of a row ending on
// one line, the selection's fill, the one-line name of a 1,000-wide cell;
// and the golden picture of a folder of fifty frames.
#include "editors/browsers/ImageBrowserScene.h"

#include <cstdio>

#include "editors/browsers/ImageBrowserItemBridges.h"
#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/TypedDynamicList.h"
#include "ui/windows/ToolkitFont.h"

namespace editors_test {
namespace {

// A picture of a given rectangle in a tree of names.
class RectBridge : public CImageBrowserItemBridge {
public:
    RectBridge(const CRect& rect, CVirtualTree* tree = nullptr, uint32_t handle = 0)
        : CImageBrowserItemBridge(tree, handle)
        , m_Rect(rect)
    {
    }
    void Draw(CFrameInterface*, const CPoint&) override { }
    void Update(float) override { }
    void GetRect(CRect& out) override { out = m_Rect; }

private:
    CRect m_Rect;
};

class ImageBrowserCellsTest : public ImageBrowserTest {
protected:
    CFont* SceneFont() { return windows_test::AsFont(m_SceneFont); }
    // The scene font is 10 high (its point size) and 6 wide per character.
    static constexpr int32_t kLine = 10;
};

TEST_F(ImageBrowserCellsTest, ACellIsItsPictureWidenedToEightyPlusTwoAroundAndItsNameBelow)
{
    CTypedDynamicList<uint32_t> names;
    names.Add("Ships/Dart", 0);
    names.Add("Ships/A name long enough to wrap", 0);
    CDirectoryTree tree(&names);

    struct Case {
        CRect m_Picture;
        uint32_t m_Item;
        uint32_t m_Width;
        uint32_t m_Height;
        int32_t m_OffsetX;
        int32_t m_OffsetY;
        uint32_t m_Lines;
    };
    const Case cases[] = {
        { { 0, 0, 30, 20 }, 0, 84, 24 + kLine, 27, 2, 1 }, // widened by 25 on each side
        { { 0, 0, 79, 20 }, 0, 83, 24 + kLine, 2, 2, 1 }, // (80 - 79) / 2 rounds to 0
        { { 0, 0, 80, 20 }, 0, 84, 24 + kLine, 2, 2, 1 },
        { { 0, 0, 81, 20 }, 0, 85, 24 + kLine, 2, 2, 1 },
        { { 5, 0, 5, 20 }, 0, 84, 4 + kLine, 42, 2, 1 }, // empty: left >= right
        { { 9, 9, 3, 3 }, 0, 84, 4 + kLine, 42, 2, 1 },
        { { -10, -5, 20, 15 }, 0, 84, 24 + kLine, 37, 7, 1 }, // around a hot spot
        { { 0, 0, 30, 20 }, 1, 84, 24 + 3 * kLine, 27, 2, 3 }, // 14 characters a line
        { { 0, 0, 30, 20 }, CVirtualTree::kNoHandle, 84, 24, 27, 2, 0 }, // no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_Picture.left) + "," + std::to_string(c.m_Picture.right) + " item "
            + std::to_string(c.m_Item));
        ImageBrowserCell cell(SceneFont(), new RectBridge(c.m_Picture, &tree, c.m_Item), false);
        EXPECT_EQ(cell.m_Width, c.m_Width);
        EXPECT_EQ(cell.m_Height, c.m_Height);
        EXPECT_EQ(cell.m_ImageOffsetX, c.m_OffsetX);
        EXPECT_EQ(cell.m_ImageOffsetY, c.m_OffsetY);
        EXPECT_EQ(cell.m_LabelLines, c.m_Lines);
        EXPECT_EQ(cell.m_RowOffset, 0);
    }
    ImageBrowserCell named(SceneFont(), new RectBridge({ 0, 0, 30, 20 }, &tree, 1), false);
    EXPECT_EQ(std::string(named.m_Label.GetCString()), "A name long enough to wrap") << "without its folder";
}

TEST_F(ImageBrowserCellsTest, RowsBreakBeforeTheLimitAndEndOnOneLine)
{
    // Client 600 wide, margin 8: a row may reach 592.
    const int32_t m = m_pBrowser->GetMargin();
    ASSERT_EQ(m, 8);
    CFrameList& pictures = Pictures({
        { "a1", 100, 40, CColor(200, 40, 40, 255) }, // 104 x (44 + 10), at 8
        { "a2", 200, 10, CColor(40, 200, 40, 255) }, // 204 x (14 + 10), at 112
        { "a3", 270, 60, CColor(40, 40, 200, 255) }, // 274 x (64 + 10), at 316: ends at 590
        { "b1", 700, 20, CColor(200, 200, 40, 255) }, // 704 x 34: wider than any row
        { "c1", 30, 20, CColor(200, 40, 200, 255) }, // 84 x 34
        { "c2", 30, 50, CColor(40, 200, 200, 255) }, // 84 x 64
    });
    Show(pictures, "", &MakeFrameBrowserItem);
    ASSERT_EQ(m_pBrowser->GetClientWidth(), 600);
    ASSERT_EQ(m_pBrowser->GetCellCount(), 6u);
    struct Expected {
        CRect m_Rect;
        int32_t m_RowOffset;
    };
    const Expected expected[] = {
        { { 8, 8, 112, 82 }, 20 }, // row 1 is 74 high: every cell ends at 82
        { { 112, 8, 316, 82 }, 50 },
        { { 316, 8, 590, 82 }, 0 },
        { { 8, 82, 712, 116 }, 0 }, // alone in its row
        { { 8, 116, 92, 180 }, 30 }, // the next cell starts a new row
        { { 92, 116, 176, 180 }, 0 },
    };
    for (uint32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const ImageBrowserCell& cell = m_pBrowser->GetCell(i);
        EXPECT_EQ(cell.m_CellRect.left, expected[i].m_Rect.left);
        EXPECT_EQ(cell.m_CellRect.top, expected[i].m_Rect.top);
        EXPECT_EQ(cell.m_CellRect.right, expected[i].m_Rect.right);
        EXPECT_EQ(cell.m_CellRect.bottom, expected[i].m_Rect.bottom);
        EXPECT_EQ(cell.m_RowOffset, expected[i].m_RowOffset);
    }
    // The content: the widest right edge; the last row's bottom plus the margin.
    EXPECT_EQ(m_pBrowser->GetContentSize().x, 712);
    EXPECT_EQ(m_pBrowser->GetContentSize().y, 188);

    // A shorter picture stands on the row's base: a2's (10 high, at 2 in
    // its cell) is pushed down by 50.
    const CRect& screen = m_pBrowser->GetScreenRect();
    EXPECT_EQ(Pixel(screen.left + 112 + 50, screen.top + 8 + 50 + 2 + 5), 0x28C828u);
    EXPECT_EQ(Pixel(screen.left + 112 + 50, screen.top + 8 + 2 + 5), ui_test::kScenePaperRgb);
}

TEST_F(ImageBrowserCellsTest, AWindowNarrowerThanItsMarginsKeepsEveryCellInOneRow)
{
    CFrameList& pictures = Pictures({ { "a", 10, 10, CColor(255, 0, 0, 255) }, { "b", 10, 10, CColor(0, 255, 0, 255) } });
    m_pBrowser->EnableScrolling(false);
    m_pBrowser->SetSize(6, 200);
    Show(pictures, "", &MakeFrameBrowserItem);
    ASSERT_EQ(m_pBrowser->GetCellCount(), 2u);
    EXPECT_EQ(m_pBrowser->GetCell(1).m_CellRect.top, m_pBrowser->GetCell(0).m_CellRect.top)
        << "the limit is negative, and unsigned it is never passed";
    EXPECT_EQ(m_pBrowser->GetCell(1).m_CellRect.left, m_pBrowser->GetCell(0).m_CellRect.right);
}

TEST_F(ImageBrowserCellsTest, TheSelectedCellsInsetIsFilledWithTheFifthColour)
{
    CFrameList& pictures = Pictures({ { "a", 30, 30, CColor(255, 0, 0, 255) }, { "b", 30, 30, CColor(0, 255, 0, 255) } });
    Show(pictures, "", &MakeFrameBrowserItem);
    MoveTo(5, 5);
    m_pBrowser->SetSelection(1);
    RunFrame();
    const CRect& screen = m_pBrowser->GetScreenRect();
    const CRect& cell = m_pBrowser->GetCell(1).m_CellRect;
    // The inset is the font's line height / 5 = 2; the picture starts 27 in.
    EXPECT_EQ(Pixel(screen.left + cell.left + 3, screen.top + cell.top + 3), 0x655B55u);
    EXPECT_EQ(Pixel(screen.left + cell.right - 3, screen.top + cell.top + 3), 0x655B55u);
    EXPECT_EQ(Pixel(screen.left + cell.left + 1, screen.top + cell.top + 3), ui_test::kScenePaperRgb) << "outside the inset";
    EXPECT_EQ(Pixel(screen.left + cell.left + 40, screen.top + cell.top + 10), 0x00FF00u) << "the picture over it";
    const CRect& other = m_pBrowser->GetCell(0).m_CellRect;
    EXPECT_EQ(Pixel(screen.left + other.left + 3, screen.top + other.top + 3), ui_test::kScenePaperRgb);
    EXPECT_EQ(m_pHost->m_Notices, std::vector<uint32_t>({ kCommandChanged }));
}

TEST_F(ImageBrowserCellsTest, ACellAThousandWideDrawsItsNameOnOneLine)
{
    // 170 characters: 1,020 pixels, two lines at the cell's width of 1,004.
    const std::string name(170, 'W');
    CTypedDynamicList<uint32_t> names;
    names.Add(("Rows/" + name).c_str(), 0);
    CDirectoryTree tree(&names);
    m_pBrowser->AddLeafItems(&CreateNoImageBrowserItemBridge, &tree, tree.GetChild(tree.GetRoot(), 0), false);
    MoveTo(5, 5);
    RunFrame();
    ASSERT_EQ(m_pBrowser->GetCellCount(), 1u);
    const ImageBrowserCell& cell = m_pBrowser->GetCell(0);
    EXPECT_EQ(cell.m_Width, 1004u);
    EXPECT_EQ(cell.m_LabelLines, 2u);
    EXPECT_EQ(cell.m_Height, 4u + 2 * kLine);

    // One line at bottom - 10 - 2; its glyph blocks fill rows 2..8 of it.
    const CRect& screen = m_pBrowser->GetScreenRect();
    const int32_t lineTop = screen.top + cell.m_CellRect.bottom - kLine - 2;
    const int32_t x = screen.left + cell.m_CellRect.left + 2;
    EXPECT_NE(Pixel(x, lineTop + 5), ui_test::kScenePaperRgb);
    EXPECT_EQ(Pixel(x, lineTop - kLine + 5), ui_test::kScenePaperRgb) << "no second line above";
    EXPECT_NE(Pixel(screen.left + 560, lineTop + 5), ui_test::kScenePaperRgb) << "the line runs on to the clip";
}

TEST_F(ImageBrowserCellsTest, AMissingFolderPictureIsAFatalDataError)
{
    CFrameList& pictures = Pictures({ { "Art/Sub/a", 10, 10, CColor(255, 0, 0, 255) } });
    m_pBrowser->SetSource(&pictures);
    CVirtualTree* tree = pictures.GetTree();
    const CVirtualTree::Handle art = FindFolder(*tree, "Art");
    const auto without = [](const char* missing) {
        GetFrameList().RemoveAll();
        for (const char* name : { "Parent Folder", "Large Folder" })
            if (std::string(name) != missing)
                GetFrameList().AddEntry(skins_test::SolidFrame(4, 4, CColor(0, 0, 0, 255)), name);
    };
    EXPECT_EXIT(
        {
            without("Parent Folder");
            m_pBrowser->AddFolderItems(tree, art);
        },
        testing::ExitedWithCode(255), "Parent Folder");
    EXPECT_EXIT(
        {
            without("Large Folder");
            m_pBrowser->AddFolderItems(tree, tree->GetRoot());
        },
        testing::ExitedWithCode(255), "Large Folder");
}

TEST_F(ImageBrowserCellsTest, GoldenFolderOfFiftyFrames)
{
    // Fifty frames of many sizes and colours in "Art", a sub-folder, one
    // item not loaded yet; the folder shown below the root, so it has a
    // parent-folder cell and a folder cell.
    std::vector<TestFrame> pictures;
    for (int i = 0; i < 50; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Art/Frame %02d", i + 1);
        const int32_t width = 8 + (i * 37) % 110;
        const int32_t height = 8 + (i * 23) % 56;
        const CColor color(uint32_t(60 + (i * 41) % 190), uint32_t(60 + (i * 67) % 190), uint32_t(60 + (i * 97) % 190), 255);
        pictures.push_back({ name, width, height, color });
    }
    pictures.push_back({ "Art/Sub/Inside", 20, 20, CColor(255, 255, 255, 255) });
    pictures.push_back({ "Art/Unloaded", 0, 0, CColor() });
    CFrameList& library = Pictures(pictures);
    m_pBrowser->SetAutoLoad(false);
    Show(library, "Art", &MakeFrameBrowserItem);
    ASSERT_EQ(m_pBrowser->GetCellCount(), 53u);
    EXPECT_TRUE(m_pBrowser->GetCell(0).m_bFolder) << "the parent folder";
    EXPECT_TRUE(m_pBrowser->GetCell(1).m_bFolder) << "Sub";
    EXPECT_TRUE(m_pBrowser->GetCell(2).m_bPending) << "Unloaded";

    m_pBrowser->SetSelection(3);
    const CPoint hovered = CellCentre(6);
    MoveTo(hovered.x, hovered.y);
    RunFrames(2);
    EXPECT_EQ(m_pBrowser->GetHovered(), 6);
    SavePicture("image_browser");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "editors/image_browser"));
}

} // namespace
} // namespace editors_test
