// The scroll bar: layout and thumb sizes as a table (range 0 included),
// presses, repeats, thumb drags and the wheel, the bound window's scrolling,
// the bars the window tree makes, placement on the parent's client edge,
// cutting rectangles, the drawing of track, arrows and thumb, and presses,
// repeats, drags and the wheel through pushed SDL events.
#include "ui/controls/ScrollBar.h"

#include "ValueControlSupport.h"
#include "ui/support/UiScene.h"

namespace windows_test {
namespace {

class ScrollBarControlTest : public ValueControlTest {
protected:
    // A vertical bar at (100, 0), 15 wide, with a track of the given length.
    CJScrollBar* AddVerticalBar(int32_t trackLength)
    {
        auto* bar = Add(new CJScrollBar(m_pScreen, CJScrollBar::kVertical), 100, 0);
        bar->SetSize(15, trackLength + 30);
        return bar;
    }
    void Press(int32_t x, int32_t y) { m_pScreen->OnMouseDown(0, CPoint { x, y }); }
    void Release(int32_t x, int32_t y) { m_pScreen->OnMouseUp(0, CPoint { x, y }); }
};

TEST_F(ScrollBarControlTest, LayoutAndDefaults)
{
    CJScrollBar vertical(m_pScreen, CJScrollBar::kVertical);
    EXPECT_EQ(RectText(vertical.GetRect()), "0,0,15,415");
    EXPECT_EQ(RectText(vertical.GetFirstArrowRect()), "0,0,15,15");
    EXPECT_EQ(RectText(vertical.GetSecondArrowRect()), "0,400,15,415");
    EXPECT_EQ(RectText(vertical.GetTrackRect()), "0,15,15,400");
    EXPECT_EQ(vertical.GetMaximum(), 1000.0f);
    EXPECT_EQ(vertical.GetLineStep(), 1.0f);
    EXPECT_EQ(vertical.GetPageStep(), 10.0f);
    EXPECT_STREQ(vertical.GetTitleText(), "~CJScrollBar");

    CJScrollBar horizontal(m_pScreen, CJScrollBar::kHorizontal);
    EXPECT_EQ(RectText(horizontal.GetRect()), "0,0,415,15");
    EXPECT_EQ(RectText(horizontal.GetSecondArrowRect()), "400,0,415,15");
    EXPECT_EQ(RectText(horizontal.GetTrackRect()), "15,0,400,15");
    // A new size lays the parts out again.
    horizontal.SetSize(100, 20);
    EXPECT_EQ(RectText(horizontal.GetTrackRect()), "20,0,80,20");
    EXPECT_EQ(RectText(horizontal.GetThumbRect()), "20,0,29,20"); // 60 x 60 / 1060 -> 9
}

TEST_F(ScrollBarControlTest, ThumbLengthPixelsPerUnitAndPlace)
{
    struct Case {
        int32_t track;
        float minimum, maximum, value;
        int32_t thumbTop, thumbLength;
        float pixelsPerUnit;
    };
    const Case cases[] = {
        { 400, 0, 1000, 0, 15, 114, 0.286f },      // 400 x 400 / 1400
        { 400, 0, 1000, 500, 158, 114, 0.286f },   // 143 pixels along
        { 400, -500, 500, 0, 158, 114, 0.286f },   // measured from the minimum
        { 400, 0, 100000, 0, 15, 9, 0.00391f },    // 1 pixel becomes 9
        { 400, 0, 0, 0, 15, 400, 0.0f },          // range 0: the whole track
        { 400, 10, 10, 10, 15, 400, 0.0f },
        { 5, 0, 1000, 1000, 15, 9, 0.0f },         // a thumb longer than its track never moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum) + " track " +
            std::to_string(c.track));
        CJScrollBar* bar = AddVerticalBar(c.track);
        bar->SetRange(c.minimum, c.maximum);
        bar->SetValue(c.value, true);
        EXPECT_EQ(bar->GetThumbRect().top, c.thumbTop);
        EXPECT_EQ(bar->GetThumbRect().GetHeight(), c.thumbLength);
        EXPECT_NEAR(bar->GetPixelsPerUnit(), c.pixelsPerUnit, 0.00001f);
        delete bar;
    }
}

TEST_F(ScrollBarControlTest, PressesStepByLinesAndPagesAndRepeat)
{
    CJScrollBar* bar = AddVerticalBar(400); // 100..115 x 0..430
    bar->SetValue(500, true);               // thumb 158..272
    struct Case {
        int32_t y;
        int32_t part;
        float value;
    };
    const Case cases[] = {
        { 5, CJScrollBar::kPartFirstArrow, 499 },
        { 425, CJScrollBar::kPartSecondArrow, 501 },
        { 20, CJScrollBar::kPartTrackBefore, 490 },
        { 300, CJScrollBar::kPartTrackAfter, 510 },
        { 200, CJScrollBar::kPartThumb, 500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        bar->SetValue(500, true);
        m_pScreen->m_RepeatRequests = 0;
        m_pScreen->m_Codes.clear();
        Press(107, c.y);
        EXPECT_EQ(bar->GetPressedPart(), c.part);
        EXPECT_FLOAT_EQ(bar->GetValue(), c.value);
        EXPECT_EQ(m_pScreen->m_RepeatRequests, c.part == CJScrollBar::kPartThumb ? 0 : 1);
        EXPECT_EQ(m_pScreen->m_Codes.size(), c.part == CJScrollBar::kPartThumb ? 0u : 1u);
        // A repeat is a further press.
        if (c.part != CJScrollBar::kPartThumb) {
            bar->OnMouseRepeat(0, CPoint { 107, c.y });
            EXPECT_FLOAT_EQ(bar->GetValue(), c.value + (c.value - 500));
        }
        Release(107, c.y);
        EXPECT_EQ(bar->GetPressedPart(), CJScrollBar::kPartNone);
    }
    // A repeat at the end of the range still asks to go on, and changes nothing.
    bar->SetValue(0, true);
    m_pScreen->m_RepeatRequests = 0;
    Press(107, 5);
    EXPECT_EQ(bar->GetValue(), 0.0f);
    EXPECT_EQ(m_pScreen->m_RepeatRequests, 1);
    Release(107, 5);
    // Other buttons are swallowed.
    EXPECT_TRUE(m_pScreen->OnMouseDown(1, CPoint { 107, 300 }));
    EXPECT_EQ(bar->GetValue(), 0.0f);
    EXPECT_EQ(bar->GetPressedPart(), CJScrollBar::kPartNone);
}

TEST_F(ScrollBarControlTest, ThumbDragMovesByThePointerOverPixelsPerUnit)
{
    CJScrollBar* bar = AddVerticalBar(400);
    Press(107, 20); // the thumb at the top
    ASSERT_EQ(bar->GetPressedPart(), CJScrollBar::kPartThumb);
    m_pScreen->OnMouseMove(CPoint { 107, 163 }, CPoint { 0, 143 }, nullptr);
    EXPECT_NEAR(bar->GetValue(), 500.0f, 0.01f);
    EXPECT_NEAR(bar->GetThumbRect().top, 158, 1);
    // Sideways moves change nothing; past the end the value stops at the maximum.
    m_pScreen->OnMouseMove(CPoint { 300, 163 }, CPoint { 193, 0 }, nullptr);
    EXPECT_NEAR(bar->GetValue(), 500.0f, 0.01f);
    m_pScreen->OnMouseMove(CPoint { 300, 563 }, CPoint { 0, 400 }, nullptr);
    EXPECT_EQ(bar->GetValue(), 1000.0f);
    Release(300, 563);
    EXPECT_EQ(bar->GetPressedPart(), CJScrollBar::kPartNone);
    m_pScreen->OnMouseMove(CPoint { 107, 20 }, CPoint { 0, -543 }, nullptr);
    EXPECT_EQ(bar->GetValue(), 1000.0f);
}

TEST_F(ScrollBarControlTest, RangeZeroDrawsAndDragsWithoutFault)
{
    CJScrollBar* bar = AddVerticalBar(400);
    bar->SetRange(0, 0);
    EXPECT_EQ(RectText(bar->GetThumbRect()), "0,15,15,415");
    Press(107, 200);
    m_pScreen->OnMouseMove(CPoint { 107, 260 }, CPoint { 0, 60 }, nullptr);
    Release(107, 260);
    Press(107, 425);
    Release(107, 425);
    bar->OnMouseWheel(-3, CPoint { 107, 200 });
    EXPECT_EQ(bar->GetValue(), 0.0f);
    Draw();
}

TEST_F(ScrollBarControlTest, WheelMovesTwelveLinesPerStep)
{
    CJScrollBar* bar = AddVerticalBar(400);
    bar->SetValue(500, true);
    bar->SetLineStep(2);
    EXPECT_TRUE(m_pScreen->OnMouseWheel(1, CPoint { 107, 200 }));
    EXPECT_EQ(bar->GetValue(), 476.0f);
    EXPECT_TRUE(m_pScreen->OnMouseWheel(-2, CPoint { 107, 200 }));
    EXPECT_EQ(bar->GetValue(), 524.0f);
}

TEST_F(ScrollBarControlTest, ValueIsClampedAndScrollsTheBoundWindow)
{
    CJWindow* content = Add(new CJWindow(nullptr), 0, 0);
    content->SetSize(100, 100);
    content->SetContentSize(100, 1000);
    CJScrollBar* bar = AddVerticalBar(400);
    bar->SetBoundWindow(content);
    bar->SetRange(0, 900);
    bar->SetValue(250.7f, false);
    EXPECT_EQ(content->GetScrollY(), 250);
    EXPECT_EQ(m_pScreen->m_Codes, std::vector<uint32_t>({ kCommandChanged }));
    bar->SetValue(5000, false);
    EXPECT_EQ(bar->GetValue(), 900.0f);
    EXPECT_EQ(content->GetScrollY(), 900);
    bar->SetValue(-5, true);
    EXPECT_EQ(bar->GetValue(), 0.0f);
    EXPECT_EQ(content->GetScrollY(), 900);
    // Setting the same value again is nothing at all.
    m_pScreen->m_Codes.clear();
    bar->SetValue(0, false);
    EXPECT_TRUE(m_pScreen->m_Codes.empty());
    // A range that shrinks pulls the value in, silently.
    bar->SetValue(600, false);
    bar->SetRange(0, 300);
    EXPECT_EQ(bar->GetValue(), 300.0f);
    EXPECT_EQ(content->GetScrollY(), 600);
    // The bound window may go first.
    delete content;
    EXPECT_EQ(bar->GetBoundWindow(), nullptr);
    bar->SetValue(100, false);
}

TEST_F(ScrollBarControlTest, UpdateFromWindowTakesRangeStepsAndValue)
{
    CJWindow* window = Add(new CJWindow(nullptr), 0, 0);
    window->SetSize(100, 100);
    CJScrollBar vertical(m_pScreen, CJScrollBar::kVertical);
    CJScrollBar horizontal(m_pScreen, CJScrollBar::kHorizontal);

    // No content size: nothing to scroll; the steps stay as they were.
    vertical.UpdateFromWindow(window);
    EXPECT_EQ(vertical.GetMaximum(), 0.0f);
    EXPECT_EQ(vertical.GetLineStep(), 1.0f);

    window->SetContentSize(250, 300);
    window->SetScrollPosition(30, 40);
    vertical.UpdateFromWindow(window);
    horizontal.UpdateFromWindow(window);
    EXPECT_EQ(vertical.GetMaximum(), 200.0f);
    EXPECT_EQ(vertical.GetValue(), 40.0f);
    EXPECT_EQ(vertical.GetLineStep(), 10.0f);
    EXPECT_EQ(vertical.GetPageStep(), 100.0f);
    EXPECT_EQ(horizontal.GetMaximum(), 150.0f);
    EXPECT_EQ(horizontal.GetValue(), 30.0f);

    // Content that shrank below the scrolled-to place pulls the window back.
    window->SetContentSize(250, 120);
    window->SetScrollPosition(30, 20);
    window->SetContentSize(250, 110);
    vertical.UpdateFromWindow(window);
    EXPECT_EQ(window->GetScrollY(), 10);
    EXPECT_EQ(vertical.GetValue(), 10.0f);
}

TEST_F(ScrollBarControlTest, WindowTreeMakesBarsThatScrollTheirWindow)
{
    CJWindow* window = Add(new CJWindow(nullptr), 10, 10);
    window->SetSize(100, 100);
    window->EnableScrolling(true);
    window->SetContentSize(200, 300);
    const JWindowScrollData* scroll = window->GetScrollData();
    auto* vertical = dynamic_cast<CJScrollBar*>(scroll->m_pVerticalBar);
    auto* horizontal = dynamic_cast<CJScrollBar*>(scroll->m_pHorizontalBar);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_TRUE(vertical->IsVertical());
    EXPECT_FALSE(horizontal->IsVertical());
    EXPECT_EQ(vertical->GetBoundWindow(), window);
    EXPECT_EQ(RectText(vertical->GetRect()), "85,0,100,85");
    EXPECT_EQ(vertical->GetMaximum(), 215.0f); // 300 - client height 85
    EXPECT_EQ(vertical->GetPageStep(), 85.0f);
    EXPECT_EQ(vertical->GetLineStep(), 10.0f);

    // The second arrow (screen rows 80..94) scrolls a line; the bar stays in view.
    Press(102, 90);
    Release(102, 90);
    EXPECT_EQ(window->GetScrollY(), 10);
    EXPECT_EQ(RectText(vertical->GetRect()), "85,10,100,95");
    // The window's wheel goes to its vertical bar: 12 lines of 10 pixels.
    EXPECT_TRUE(m_pScreen->OnMouseWheel(-1, CPoint { 50, 50 }));
    EXPECT_EQ(window->GetScrollY(), 130);
    // Scrolling the window moves the thumb.
    window->SetScrollY(0);
    EXPECT_EQ(vertical->GetValue(), 0.0f);
    window->SetScrollX(100);
    EXPECT_EQ(horizontal->GetValue(), 100.0f);
}

TEST_F(ScrollBarControlTest, BarBoundToItsParentKeepsToTheClientEdge)
{
    CJWindow* parent = Add(new CJWindow(nullptr), 0, 0);
    parent->SetSize(200, 150);
    parent->SetContentSize(0, 400);
    for (int32_t orientation : { CJScrollBar::kVertical, CJScrollBar::kHorizontal }) {
        auto* bar = new CJScrollBar(m_pScreen, orientation);
        bar->SetBoundWindow(parent);
        parent->AddChild(bar, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    auto* vertical = static_cast<CJScrollBar*>(parent->GetFirstChild());
    auto* horizontal = static_cast<CJScrollBar*>(parent->GetLastChild());
    EXPECT_EQ(RectText(vertical->GetRect()), "185,0,200,150");
    EXPECT_EQ(RectText(horizontal->GetRect()), "0,135,200,150");
    EXPECT_EQ(vertical->GetMaximum(), 250.0f);
    // They follow the parent's size and its scroll offset.
    parent->SetSize(300, 200);
    EXPECT_EQ(RectText(vertical->GetRect()), "285,0,300,200");
    vertical->SetValue(50, false);
    EXPECT_EQ(parent->GetScrollY(), 50);
    EXPECT_EQ(RectText(vertical->GetRect()), "285,50,300,250");
    EXPECT_EQ(RectText(horizontal->GetRect()), "0,235,300,250");
}

TEST_F(ScrollBarControlTest, ExcludeFromRectCutsTheEdgeTheBarLiesOn)
{
    struct Case {
        int32_t orientation;
        CRect rect;
        CPoint origin;
        bool changed;
        const char* expected;
    };
    // The horizontal bar covers (0, 85)-(100, 100) on the screen, the
    // vertical one (85, 0)-(100, 100).
    const Case cases[] = {
        { CJScrollBar::kHorizontal, Rect(0, 85, 100, 200), CPoint {}, true, "0,100,100,200" },
        { CJScrollBar::kHorizontal, Rect(0, 0, 100, 100), CPoint {}, true, "0,0,100,85" },
        { CJScrollBar::kHorizontal, Rect(0, 90, 100, 92), CPoint {}, false, "0,90,100,92" },
        { CJScrollBar::kHorizontal, Rect(0, 0, 100, 50), CPoint {}, false, "0,0,100,50" },
        { CJScrollBar::kHorizontal, Rect(0, 80, 50, 200), CPoint { 10, 5 }, true, "0,95,50,200" },
        { CJScrollBar::kHorizontal, Rect(0, 85, 100, 90), CPoint {}, true, "0,90,100,90" },
        { CJScrollBar::kVertical, Rect(90, 0, 200, 100), CPoint {}, true, "100,0,200,100" },
        { CJScrollBar::kVertical, Rect(95, 0, 98, 100), CPoint {}, true, "98,0,98,100" },
        { CJScrollBar::kVertical, Rect(0, 0, 100, 100), CPoint {}, true, "0,0,85,100" },
        { CJScrollBar::kVertical, Rect(0, 0, 120, 100), CPoint {}, false, "0,0,120,100" },
    };
    for (const Case& c : cases) {
        auto* bar = Add(new CJScrollBar(m_pScreen, c.orientation), 0, 0);
        if (c.orientation == CJScrollBar::kHorizontal)
            bar->SetPositionAndSize(0, 85, 100, 15);
        else
            bar->SetPositionAndSize(85, 0, 15, 100);
        CRect rect = c.rect;
        EXPECT_EQ(bar->ExcludeFromRect(rect, c.origin), c.changed) << RectText(c.rect);
        EXPECT_EQ(RectText(rect), c.expected);
        delete bar;
    }
}

TEST_F(ScrollBarControlTest, TrackArrowsAndThumbAreDrawnWhereTheNumbersSay)
{
    // A vertical bar at (100, 0) with a 400-pixel track, value 500: arrows
    // at rows 0..14 and 415..429, the thumb at rows 158..271. Bevels of two
    // one-pixel lines (dialog unit 2), light white 24, dark black 128; the
    // track is darkened with black 128 between its two sunken bevels.
    CJScrollBar* bar = AddVerticalBar(400);
    bar->SetValue(500, true);
    Draw();
    const int trackInside = Under(0, 128);
    struct Probe {
        int32_t x, y;
        int expected;
    };
    const Probe probes[] = {
        { 107, 0, Under(255, 24) },                  // the first arrow's raised top
        { 114, 7, Under(0, 128) },                   // and its right edge
        { 105, 6, 240 },                             // its glyph, 2 pixels below the top
        { 107, 300, trackInside },                   // the darkened track
        { 107, 158, trackInside + (255 - trackInside) * 24 / 255 }, // the thumb's top, over the track
        { 107, 271, trackInside * 127 / 255 },       // and its bottom
        { 107, 429, Under(0, 128) },                 // the second arrow's bottom
        { 116, 300, 200 },                           // beside the bar
    };
    for (const Probe& p : probes)
        EXPECT_NEAR(Pixel(p.x, p.y).GetRed(), p.expected, 1) << p.x << "," << p.y;

    // A pressed arrow is sunken and its glyph one pixel further in.
    Press(107, 5);
    Draw();
    EXPECT_NEAR(Pixel(107, 0).GetRed(), Under(0, 128), 1);
    EXPECT_EQ(Pixel(109, 7).GetRed(), 240);
    EXPECT_NE(Pixel(104, 7).GetRed(), 240);
    Release(107, 5);
    EXPECT_NE(bar->GetPressedPart(), CJScrollBar::kPartFirstArrow);
}

} // namespace
} // namespace windows_test

namespace ui_test {
namespace {

// A 100 x 100 window at (100, 100) showing content 200 x 300: its vertical
// bar is screen x 185..199, rows 100..184 (arrows 15 high).
class ScrollBarScene : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pWindow = new CJWindow(Screen());
        Place(m_pWindow, { 100, 100, 200, 200 });
        m_pWindow->EnableScrolling(true);
        m_pWindow->SetContentSize(200, 300);
        m_pBar = dynamic_cast<CJScrollBar*>(m_pWindow->GetScrollData()->m_pVerticalBar);
        RunFrame();
    }
    CJWindow* m_pWindow = nullptr;
    CJScrollBar* m_pBar = nullptr;
};

TEST_F(ScrollBarScene, ArrowHeldRepeatsAndTheWheelScrollsTheWindow)
{
    ASSERT_NE(m_pBar, nullptr);
    Click(192, 177);
    EXPECT_EQ(m_pWindow->GetScrollY(), 10);

    // Held: one line at the press, then one per repeat until released.
    MoveTo(192, 177);
    PressButton();
    RunFrame();
    EXPECT_EQ(m_pWindow->GetScrollY(), 20);
    RunFrame(0.5f);
    RunFrames(2);
    const int32_t held = m_pWindow->GetScrollY();
    EXPECT_GE(held, 40);
    ReleaseButton();
    RunFrames(3);
    EXPECT_EQ(m_pWindow->GetScrollY(), held);
    EXPECT_EQ(m_pBar->GetPressedPart(), CJScrollBar::kPartNone);

    // Twelve lines of 10 pixels toward the top.
    m_pWindow->SetScrollY(150);
    MoveTo(150, 150);
    Wheel(1);
    RunFrame();
    EXPECT_EQ(m_pWindow->GetScrollY(), 30);
}

TEST_F(ScrollBarScene, ThumbDragScrollsByPointerDistanceOverPixelsPerUnit)
{
    ASSERT_NE(m_pBar, nullptr);
    // Track 55 pixels for a range of 215: the thumb is 11 long.
    ASSERT_EQ(m_pBar->GetThumbRect().GetHeight(), 11);
    const CRect& screen = m_pBar->GetScreenRect();
    const int32_t x = screen.left + 7;
    const int32_t y = screen.top + m_pBar->GetThumbRect().top + 5;
    MoveTo(x, y);
    PressButton();
    RunFrame();
    MoveTo(x + 30, y + 22);
    RunFrame();
    // 22 pixels of the 44 the thumb travels: half the range.
    EXPECT_NEAR(m_pWindow->GetScrollY(), 107, 1);
    SavePicture("scroll_bars");
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(m_pBar->GetPressedPart(), CJScrollBar::kPartNone);
}

} // namespace
} // namespace ui_test
