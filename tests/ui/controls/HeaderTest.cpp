// The column header: column layout and sizing limits, what the parent hears,
// widths kept in the parent's layout section, and through pushed SDL events
// edge drags and sort clicks; one column's drawing checked by pixel.
#include "ui/controls/Header.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/system/IniSettings.h"
#include "objects/messages/Command.h"
#include "platform/IniFile.h"
#include "ui/support/UiScene.h"
#include "ui/windows/ToolkitState.h"
#include "ui/windows/WindowTestSupport.h"

namespace {

using Log = std::vector<std::string>;

// A parent that logs the notices of its children, and a command that logs its runs.
class ListParent : public CJWindow {
public:
    explicit ListParent(Log* log)
        : CJWindow(nullptr, "List")
        , m_pLog(log)
    {
    }
    void OnCommand(CJWindow*, uint32_t code) override
    {
        // The first-shown notice says nothing of the columns.
        if (code != kCommandFirstShown)
            m_pLog->push_back("parent " + std::to_string(code));
    }
    Log* m_pLog;
};

class LogCommand : public CCommand {
public:
    LogCommand(Log* log, const char* name)
        : m_pLog(log)
        , m_Name(name)
    {
    }
    void Execute() override { m_pLog->push_back(m_Name); }
    Log* m_pLog;
    std::string m_Name;
};

std::vector<int32_t> Widths(const CJHeader& header)
{
    std::vector<int32_t> widths;
    for (uint32_t i = 0; i < header.GetColumnCount(); ++i)
        widths.push_back(header.GetColumnWidth(i));
    return widths;
}

void AddColumns(CJHeader& header, std::initializer_list<int32_t> widths)
{
    int n = 0;
    for (int32_t width : widths)
        header.AddColumn(CJString(("Col" + std::to_string(n++)).c_str()), width);
}

} // namespace

namespace windows_test {
namespace {

class HeaderTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pParent = new ListParent(&m_Log);
        m_pParent->SetRect(Rect(0, 0, 600, 200));
        m_pHeader = new CJHeader(m_pParent);
        m_pParent->AddChild(m_pHeader, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    void TearDown() override
    {
        delete m_pParent;
        WindowTest::TearDown();
    }
    ListParent* m_pParent = nullptr;
    CJHeader* m_pHeader = nullptr;
};

TEST_F(HeaderTest, ColumnsFollowEachOtherAndAnswerZeroPastTheEnd)
{
    // Fixed font: the point size falls back to the line height, 10.
    EXPECT_EQ(m_pHeader->GetHeight(), 11);
    EXPECT_EQ(m_pHeader->GetWidth(), 100);
    EXPECT_STREQ(m_pHeader->GetTitleText(), "~CJHeader");

    m_pHeader->AddColumn(CJString("Name"), 50, nullptr, 0, 1, 0, 7);
    m_pHeader->AddColumn(CJString("Size"), 30, nullptr, 2, 0, 1, 0);
    EXPECT_EQ(m_pHeader->GetColumn(1)->m_X, 50u);
    EXPECT_FLOAT_EQ(m_pHeader->GetColumn(0)->m_WidthFraction, 0.5f);
    EXPECT_EQ(m_pHeader->GetColumn(0)->m_pFont, m_pHeader->GetFont());
    EXPECT_EQ(m_pHeader->GetColumn(0)->m_Extra, 7);
    EXPECT_FALSE(m_pHeader->GetColumnCompareKind(0));
    EXPECT_TRUE(m_pHeader->GetColumnCompareKind(1));
    EXPECT_EQ(m_pHeader->IsColumnDescending(1), 1u);

    EXPECT_EQ(m_pHeader->GetColumn(2), nullptr);
    EXPECT_EQ(m_pHeader->GetColumnWidth(2), 0);
    EXPECT_FALSE(m_pHeader->GetColumnCompareKind(2));
    EXPECT_EQ(m_pHeader->IsColumnDescending(2), 0u);
    m_pHeader->SetColumnDescending(2, 1);
    m_pHeader->SetColumnResizable(2, false);
    m_pHeader->SetColumnWidth(2, 40, true);
    EXPECT_TRUE(m_Log.empty());

    // A header of no width gives the fraction 0 instead of dividing by it.
    m_pHeader->SetSize(0, 11);
    m_pHeader->AddColumn(CJString("Date"), 40);
    EXPECT_EQ(m_pHeader->GetColumn(2)->m_WidthFraction, 0.0f);
}

TEST_F(HeaderTest, KeepingInsideHoldsTheMinimumAndTheFillWidth)
{
    struct Case {
        uint32_t m_Fill;
        uint32_t m_Column;
        int32_t m_Asked;
        bool m_bKeepInside;
        std::vector<int32_t> m_Widths;
    };
    const Case cases[] = {
        { 0, 0, 2, true, { 4, 120, 90, 170 } },
        { 0, 0, 2, false, { 2, 120, 90, 170 } },
        // 500 - (120 + 90) - 4: the last column keeps 4 pixels.
        { 500, 0, 300, true, { 286, 120, 90, 4 } },
        { 500, 0, 200, true, { 200, 120, 90, 90 } },
        // Unchecked, the columns may pass the fill width.
        { 500, 0, 300, false, { 300, 120, 90, 170 } },
        // The last column is not limited; the layout then sets it to reach the fill width.
        { 500, 3, 900, true, { 120, 120, 90, 170 } },
        { 0, 3, 900, true, { 120, 120, 90, 900 } },
    };
    for (const Case& c : cases) {
        CJHeader header(nullptr);
        AddColumns(header, { 120, 120, 90, 170 });
        header.SetFillWidth(c.m_Fill);
        header.SetColumnWidth(c.m_Column, c.m_Asked, c.m_bKeepInside);
        EXPECT_EQ(Widths(header), c.m_Widths) << "fill " << c.m_Fill << ", column " << c.m_Column << " to "
                                              << c.m_Asked;
        EXPECT_EQ(header.GetColumn(3)->m_X, uint32_t(c.m_Widths[0] + c.m_Widths[1] + c.m_Widths[2]));
    }
}

TEST_F(HeaderTest, WidthChangeTellsTheParentTwiceThenRunsTheWidthCommand)
{
    AddColumns(*m_pHeader, { 40, 40 });
    m_pHeader->SetWidthCommand(new LogCommand(&m_Log, "width command"));
    m_pHeader->ResizeColumnBy(0, 15, true);
    EXPECT_EQ(m_Log, Log({ "parent 1", "parent 1", "width command" }));
    EXPECT_EQ(Widths(*m_pHeader), std::vector<int32_t>({ 55, 40 }));
    EXPECT_EQ(m_pHeader->GetColumn(1)->m_X, 55u);
}

class HeaderSettingsTest : public HeaderTest {
protected:
    void SetUp() override
    {
        HeaderTest::SetUp();
        m_File = testing::TempDir() + "header_widths.ini";
        std::remove(m_File.c_str());
        platform::ClearProfileCache();
        SetToolkitSettingsFile(m_File.c_str());
        AddColumns(*m_pHeader, { 120, 80, 60 });
        m_pHeader->SetColumnResizable(2, false);
    }
    void TearDown() override
    {
        HeaderTest::TearDown();
        std::remove(m_File.c_str());
        platform::ClearProfileCache();
    }
    std::string m_File;
};

TEST_F(HeaderSettingsTest, WidthsGoToTheParentsLayoutSectionAndComeBack)
{
    m_pParent->LoadLayout("Asset Browser", false);
    m_pHeader->SaveColumnWidths();
    EXPECT_EQ(ReadIniInt(m_File.c_str(), "Asset Browser", "Col0 Column Width", -1), 120);
    EXPECT_EQ(ReadIniInt(m_File.c_str(), "Asset Browser", "Col2 Column Width", -1), 60);

    WriteIniInt(m_File.c_str(), "Asset Browser", "Col0 Column Width", 150);
    platform::ClearProfileCache();
    // A missing key keeps the width.
    CJHeader other(nullptr);
    m_pParent->AddChild(&other, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    AddColumns(other, { 10, 20, 30, 40 });
    other.LoadColumnWidths();
    EXPECT_EQ(Widths(other), std::vector<int32_t>({ 150, 80, 60, 40 }));
    EXPECT_EQ(other.GetColumn(3)->m_X, 290u);
    m_pParent->RemoveChild(&other);
}

TEST_F(HeaderSettingsTest, StoredWidthsAreHeldToWhatTheLayoutCanTake)
{
    m_pParent->LoadLayout("Browser", false);
    WriteIniInt(m_File.c_str(), "Browser", "Col0 Column Width", -50);
    WriteIniInt(m_File.c_str(), "Browser", "Col1 Column Width", 2);
    WriteIniInt(m_File.c_str(), "Browser", "Col2 Column Width", -50);
    platform::ClearProfileCache();
    m_pHeader->LoadColumnWidths();
    // Resizable columns at least 4, the fixed one at least 0.
    EXPECT_EQ(Widths(*m_pHeader), std::vector<int32_t>({ 4, 4, 0 }));
}

TEST_F(HeaderSettingsTest, WithoutALayoutSectionNothingIsKept)
{
    m_pHeader->SaveColumnWidths();
    WriteIniInt(m_File.c_str(), "List", "Col0 Column Width", 10);
    platform::ClearProfileCache();
    m_pHeader->LoadColumnWidths();
    EXPECT_EQ(Widths(*m_pHeader), std::vector<int32_t>({ 120, 80, 60 }));
    EXPECT_EQ(ReadIniInt(m_File.c_str(), "List", "Col1 Column Width", -1), -1);
}

} // namespace
} // namespace windows_test

namespace ui_test {
namespace {

// The header at (20, 40) inside a logging parent that fills the screen.
class HeaderScene : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pParent = new ListParent(&m_Log);
        Place(m_pParent, { 0, 0, 640, 480 });
        m_pHeader = new CJHeader(m_pParent);
        m_pHeader->SetRect({ 20, 40, 540, 51 });
        m_pParent->AddChild(m_pHeader, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        m_pHeader->SetClickCommand(new LogCommand(&m_Log, "click command"));
    }
    // Press at (x, y) of the header, move by dx in steps, release.
    void Drag(int32_t x, int32_t dx, int32_t steps)
    {
        MoveTo(20 + x, 45);
        RunFrame();
        PressButton();
        RunFrame();
        for (int32_t i = 1; i <= steps; ++i) {
            MoveTo(20 + x + dx * i / steps, 45);
            RunFrame();
        }
        ReleaseButton();
        RunFrame();
    }
    ListParent* m_pParent = nullptr;
    CJHeader* m_pHeader = nullptr;
};

TEST_F(HeaderScene, DraggedEdgeStopsAtFourPixels)
{
    AddColumns(*m_pHeader, { 50, 60, 70 });
    // The first edge is at x = 49; grabbed 2 pixels right of it.
    Drag(51, -80, 4);
    EXPECT_EQ(Widths(*m_pHeader), std::vector<int32_t>({ 4, 60, 70 }));
    EXPECT_EQ(m_pHeader->GetColumn(1)->m_X, 4u);
    // Resizing is not a click.
    EXPECT_EQ(m_pHeader->GetSortColumn(), 0u);
    EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "click command"), 0);
}

TEST_F(HeaderScene, WideningStopsWhereTheLastColumnKeepsFourPixels)
{
    AddColumns(*m_pHeader, { 120, 120, 90, 170 });
    m_pHeader->SetFillWidth(500);
    Drag(119, 180, 3);
    EXPECT_EQ(Widths(*m_pHeader), std::vector<int32_t>({ 286, 120, 90, 4 }));
}

TEST_F(HeaderScene, ClicksChooseTheSortColumnAndReverseIt)
{
    AddColumns(*m_pHeader, { 100, 100, 100 });
    m_pHeader->SetColumnDescending(1, 1);
    // Another column: it becomes the sort column with its own order.
    Click(20 + 150, 45);
    EXPECT_EQ(m_pHeader->GetSortColumn(), 1u);
    EXPECT_EQ(m_pHeader->IsColumnDescending(1), 1u);
    EXPECT_EQ(m_Log, Log({ "parent 0", "click command" }));
    // The sort column again: its order flips.
    m_Log.clear();
    Click(20 + 120, 45);
    EXPECT_EQ(m_pHeader->IsColumnDescending(1), 0u);
    EXPECT_EQ(m_Log, Log({ "parent 0", "click command" }));
    Click(20 + 20, 45);
    EXPECT_EQ(m_pHeader->GetSortColumn(), 0u);
    EXPECT_EQ(m_pHeader->IsColumnDescending(0), 0u);
    EXPECT_EQ(m_pHeader->IsColumnDescending(1), 0u);
}

TEST_F(HeaderScene, PressThatLeavesItsColumnSelectsNothing)
{
    AddColumns(*m_pHeader, { 100, 100, 100 });
    Drag(150, 100, 2);
    EXPECT_EQ(m_pHeader->GetSortColumn(), 0u);
    EXPECT_TRUE(m_Log.empty());

    // Leaving and coming back before the release is a click.
    MoveTo(20 + 150, 45);
    RunFrame();
    PressButton();
    RunFrame();
    MoveTo(20 + 250, 45);
    RunFrame();
    MoveTo(20 + 160, 45);
    RunFrame();
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(m_pHeader->GetSortColumn(), 1u);
}

TEST_F(HeaderScene, EscapeDuringAPressSelectsNothingOnTheLaterRelease)
{
    AddColumns(*m_pHeader, { 100, 100, 100 });
    m_pParent->ActivateChild(m_pHeader);
    MoveTo(20 + 150, 45);
    RunFrame();
    PressButton();
    RunFrame();
    PressKey(SDL_SCANCODE_ESCAPE);
    RunFrame();
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(m_pHeader->GetSortColumn(), 0u);
    EXPECT_EQ(m_pHeader->GetPressedColumn(), -1);
    EXPECT_TRUE(m_Log.empty());
}

TEST_F(HeaderScene, DrawsNamesInsideTheirColumnsAndTheEdgeLines)
{
    m_pHeader->AddColumn(CJString("Name"), 60);
    // A name longer than its column is cut at the column's edge.
    m_pHeader->AddColumn(CJString("A very long name"), 40, nullptr, 2);
    m_pHeader->SetColumnResizable(1, false);
    RunFrame();
    SavePicture("header_columns");
    const uint32_t highlight = 0xAF9236; // (175, 146, 54)
    const int32_t top = 40;
    // "Name" from x = 3: 6-pixel glyph blocks, text row from y = 0.
    EXPECT_EQ(Pixel(20 + 3, top + 5), 0xF0F0F0u);
    EXPECT_EQ(Pixel(20 + 2, top + 5), kScenePaperRgb);
    EXPECT_EQ(Pixel(20 + 4 * 6 + 3, top + 5), kScenePaperRgb);
    // The resizable column's edge at x = 59 from top to bottom, the bottom row.
    EXPECT_EQ(Pixel(20 + 59, top), highlight);
    EXPECT_EQ(Pixel(20 + 59, top + 9), highlight);
    EXPECT_EQ(Pixel(20 + 58, top + 5), kScenePaperRgb);
    EXPECT_EQ(Pixel(20 + 30, top + 10), highlight);
    EXPECT_EQ(Pixel(20 + 519, top + 10), highlight);
    EXPECT_EQ(Pixel(20 + 30, top + 11), kScenePaperRgb);
    // Right-aligned at 100 - 3, cut at the column's left edge (60): ink up to
    // x = 96, none left of 60 and none under the fixed column's right edge.
    EXPECT_EQ(Pixel(20 + 95, top + 5), 0xF0F0F0u);
    EXPECT_EQ(Pixel(20 + 98, top + 5), kScenePaperRgb);
    EXPECT_EQ(Pixel(20 + 62, top + 5), 0xF0F0F0u);
    EXPECT_EQ(Pixel(20 + 57, top + 5), kScenePaperRgb);
    EXPECT_EQ(Pixel(20 + 99, top + 5), kScenePaperRgb);
}

} // namespace
} // namespace ui_test
