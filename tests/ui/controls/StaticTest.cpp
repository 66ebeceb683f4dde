// The label: sizing to its title, the hint that shows a cut-off caption over
// itself, and handing its shortcut on to the control that follows it.
#include "ui/controls/Static.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

// A root that stands for the screen window and keeps the hints it is asked to show.
class HintScreen : public CJWindow {
public:
    HintScreen()
        : CJWindow(nullptr)
    {
    }
    bool IsScreenWindow() const override { return true; }
    void PresentHint(
        CJWindow*, uint32_t kind, int32_t, const CJString& text, int32_t x, int32_t y, int32_t) override
    {
        m_Hints.push_back({ kind, text.GetCString(), x, y });
    }
    struct Hint {
        uint32_t m_Kind;
        std::string m_Text;
        int32_t m_X;
        int32_t m_Y;
    };
    std::vector<Hint> m_Hints;
};

class StaticTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pScreen = new HintScreen;
        m_pScreen->SetRect(Rect(0, 0, 400, 300));
        m_pScreen->SetActive(true);
    }
    void TearDown() override
    {
        delete m_pScreen;
        WindowTest::TearDown();
    }
    CJStatic* AddLabel(const char* caption, const CRect& rect)
    {
        CJStatic* label = new CJStatic(m_pScreen, caption);
        label->SetRect(rect);
        m_pScreen->AddChild(label, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return label;
    }
    HintScreen* m_pScreen = nullptr;
};

// Fixed font: text height 10, advance 6; the title line gap is 4.
TEST_F(StaticTest, SizesToItsTitleAndNeverNarrowsForOneLine)
{
    CJStatic label(nullptr, "Hello");
    ASSERT_EQ(label.GetTitleLineGap(), 4);
    EXPECT_EQ(label.GetWidth(), 5 * 6 + 8);
    EXPECT_EQ(label.GetHeight(), 10 + 8 + 2);

    label.SetTitle(CJString("Hi"));
    EXPECT_EQ(label.GetWidth(), 38);
    label.SetTitle(CJString("Much longer"));
    EXPECT_EQ(label.GetWidth(), 11 * 6 + 8);

    CJStatic empty(nullptr, "");
    EXPECT_EQ(empty.GetWidth(), 3 * 6 + 8);
}

TEST_F(StaticTest, MultiLineTitleSizesToItsWidestLineAndEveryLine)
{
    CJStatic label(nullptr, "ab\nlonger\nc");
    EXPECT_TRUE(label.IsMultiLine());
    EXPECT_EQ(label.GetWidth(), 6 * 6 + 8 + 2);
    // Measured with a line spacing of 2 x (line height / 5) = 4.
    EXPECT_EQ(label.GetHeight(), 3 * (10 + 4) + 8 + 2);

    // Multi-line sizing follows the text both ways; a single line after it clears the flag.
    label.SetTitle(CJString("a\nb"));
    EXPECT_EQ(label.GetWidth(), 6 + 10);
    label.SetTitle(CJString("one"));
    EXPECT_FALSE(label.IsMultiLine());
}

TEST_F(StaticTest, NewFontMeasuresTheLabelAnewAndKeepsItsShortcut)
{
    FixedFont narrow { 10, 2 };
    CJStatic label(nullptr, "&Volume");
    EXPECT_EQ(label.GetShortcutChar(), uint32_t('v'));
    label.SetFont(AsFont(narrow));
    EXPECT_EQ(label.GetWidth(), 6 * 2 + 8);
    EXPECT_EQ(label.GetShortcutChar(), uint32_t('v'));

    // Without auto-size the title changes and the size stays.
    label.SetAutoSize(false);
    label.SetTitle(CJString("A much longer caption"));
    EXPECT_EQ(label.GetWidth(), 20);
}

TEST_F(StaticTest, CutOffCaptionShowsWholeInAHintOverItself)
{
    struct Case {
        int32_t m_Alignment;
        int32_t m_X;
    };
    // The label spans 100..130 on screen; "Much too long" is 78 pixels wide.
    const Case cases[] = {
        { 0, 100 + 4 }, { 1, 115 - 39 },
        { 2, 100 }, // right of the caption would start left of the label: clamped
    };
    for (const Case& c : cases) {
        CJStatic* label = AddLabel("Much too long", Rect(0, 0, 10, 10));
        label->SetRect(Rect(100, 50, 130, 70));
        label->SetAlignment(c.m_Alignment);
        m_pScreen->m_Hints.clear();
        EXPECT_TRUE(label->UpdateHint(CPoint(110, 60)));
        ASSERT_EQ(m_pScreen->m_Hints.size(), 1u);
        EXPECT_EQ(m_pScreen->m_Hints[0].m_Text, "Much too long");
        EXPECT_EQ(m_pScreen->m_Hints[0].m_Kind, 1u);
        EXPECT_EQ(m_pScreen->m_Hints[0].m_X, c.m_X) << "alignment " << c.m_Alignment;
        EXPECT_EQ(m_pScreen->m_Hints[0].m_Y, 50 + 4 + 1);
        delete label;
    }
}

TEST_F(StaticTest, ToolTipFollowsTheCaptionOrThePointer)
{
    CJStatic* cut = AddLabel("Much too long", Rect(100, 50, 130, 70));
    cut->SetToolTip(CJString("More"), 3, 0);
    EXPECT_TRUE(cut->UpdateHint(CPoint(110, 60)));
    ASSERT_EQ(m_pScreen->m_Hints.size(), 1u);
    EXPECT_EQ(m_pScreen->m_Hints[0].m_Text, "Much too long\nMore");
    EXPECT_EQ(m_pScreen->m_Hints[0].m_Kind, 3u);

    // A caption that fits: the tool tip alone, at the pointer.
    CJStatic* fits = AddLabel("Ok", Rect(0, 100, 60, 120));
    fits->SetToolTip(CJString("Tip"), 1, 0);
    m_pScreen->m_Hints.clear();
    EXPECT_TRUE(fits->UpdateHint(CPoint(20, 110)));
    ASSERT_EQ(m_pScreen->m_Hints.size(), 1u);
    EXPECT_EQ(m_pScreen->m_Hints[0].m_Text, "Tip");
    EXPECT_EQ(m_pScreen->m_Hints[0].m_X, 19);
    EXPECT_EQ(m_pScreen->m_Hints[0].m_Y, 109);

    // Over the caption when asked to be.
    fits->SetToolTip(CJString("Tip"), 1, 1);
    m_pScreen->m_Hints.clear();
    EXPECT_TRUE(fits->UpdateHint(CPoint(20, 110)));
    ASSERT_EQ(m_pScreen->m_Hints.size(), 1u);
    EXPECT_EQ(m_pScreen->m_Hints[0].m_X, 4);
    EXPECT_EQ(m_pScreen->m_Hints[0].m_Y, 105);

    // Nothing to show: no hint, and the answer is the parent's.
    CJStatic* plain = AddLabel("Ok", Rect(0, 200, 60, 220));
    m_pScreen->m_Hints.clear();
    EXPECT_FALSE(plain->UpdateHint(CPoint(20, 210)));
    EXPECT_TRUE(m_pScreen->m_Hints.empty());
}

TEST_F(StaticTest, OnlyALabelBeforeATabStopWantsAShortcut)
{
    CJStatic* first = AddLabel("Name", Rect(0, 0, 60, 20));
    CJStatic* second = AddLabel("Level", Rect(0, 30, 60, 50));
    ProbeWindow* field = new ProbeWindow(&m_Log, "field");
    field->SetRect(Rect(70, 30, 170, 50));
    field->SetTabStop(true);
    m_pScreen->AddChild(field, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    // The first of two labels in a row does not take a shortcut for the second.
    EXPECT_FALSE(first->WantsAutoShortcut());
    EXPECT_TRUE(second->WantsAutoShortcut());
    field->SetTabStop(false);
    EXPECT_FALSE(second->WantsAutoShortcut());
}

} // namespace
} // namespace windows_test
