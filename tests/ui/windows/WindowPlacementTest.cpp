// Placement codes, growing to fit, and the scroll bars of a window.
#include <functional>

#include "WindowTestSupport.h"

namespace windows_test {
namespace {

// Checks where windows end up: the rectangle a placement code yields, how far parents grow, the
// screen and visible rectangles derived from the tree, a pop-up opened at the pointer, and the
// scroll bars. Most tests add a window to a parent of known size and compare its rectangle, as
// text, with one worked out by hand. Rectangles are relative to the parent, while screen and
// visible rectangles add up the offsets and scroll positions above. Parents own their children, so
// deleting the top window ends a tree.
class ScreenLikeWindow : public CJWindow {
public:
    ScreenLikeWindow()
        : CJWindow(nullptr)
    {
    }
    bool IsScreenWindow() const override { return true; }
};

class PlacementTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(Rect(0, 0, 640, 480));
        m_pParent = new CJWindow(nullptr);
        // 200 wide and 100 high, the size the expected rectangles are calculated from. Its own
        // offset of 20,30 must not show up in them.
        m_pParent->SetRect(Rect(20, 30, 220, 130));
        m_pRoot->AddChild(m_pParent, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        m_pReference = new CJWindow(nullptr, "ref");
        m_pReference->SetRect(Rect(50, 40, 90, 60));
        m_pParent->AddChild(m_pReference, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    void TearDown() override
    {
        delete m_pRoot;
        WindowTest::TearDown();
    }
    // A 30x10 window placed in the 200x100 parent after the reference.
    CRect PlaceProbe(int32_t code, int32_t dx, int32_t dy, uint32_t flags)
    {
        // The window lives for one case only and is deleted before returning, so the next case
        // finds the same siblings, with the same one last in the list.
        CJWindow* window = new CJWindow(nullptr);
        // The start position 3,4 is one that the placing codes don't yield by default, so
        // 3,4,33,14 in the tables means the code left the window alone, as 0 and 28 do.
        window->SetRect(Rect(3, 4, 33, 14));
        // kPlaceNoGrow is always added, because a parent that grew would change the numbers for
        // the cases after it.
        m_pParent->AddChild(window, code, m_pReference, dx, dy, flags | kPlaceNoGrow);
        // Copied by value, as the window is gone by the time the caller looks.
        const CRect placed = window->GetRect();
        delete window;
        return placed;
    }

    CJWindow* m_pRoot = nullptr;
    CJWindow* m_pParent = nullptr;
    CJWindow* m_pReference = nullptr;
};

// The reference is also the last child here, so codes that go by the reference and those that go
// by the previous sibling give equal results; the next test tells them apart. The numbers follow
// from margins and sizes: code 4 gives 200 - 8 - 30 = 162 and 100 - 8 - 10 = 82. Code 19 is the
// one that changes the size, stretching the window to the parent's height of 100 at its right
// edge.
TEST_F(PlacementTest, EveryCodeWithDefaultAndExplicitOffsets)
{
    constexpr int32_t D = kDefaultOffset;
    struct Case {
        int32_t code;
        // Explicit offsets are in dialog units, 2 pixels here, unless kPlacePixelOffsets is set:
        // 3,1 becomes 6,2 with code 1, but stays 3,1 with the flag. Code 6 centres and ignores its
        // offsets of 50.
        int32_t dx, dy;
        // kPlaceKeepInside pulls the result into the parent: -20,300 becomes 0,90, since 100 - 10
        // = 90 is the lowest top that fits.
        uint32_t flags;
        CRect expected;
    };
    // Parent 200x100, margin and spacings 8, dialog unit 2; reference (50,40)-(90,60).
    const Case cases[] = {
        { 0, D, D, 0, Rect(3, 4, 33, 14) },
        { 1, D, D, 0, Rect(8, 8, 38, 18) },
        { 1, 3, 1, 0, Rect(6, 2, 36, 12) },
        { 1, 3, 1, kPlacePixelOffsets, Rect(3, 1, 33, 11) },
        { 2, D, D, 0, Rect(162, 8, 192, 18) },
        { 3, D, D, 0, Rect(162, 8, 192, 18) },
        { 4, D, D, 0, Rect(162, 82, 192, 92) },
        { 5, D, D, 0, Rect(8, 8, 38, 18) },
        { 5, -20, 300, kPlacePixelOffsets, Rect(-20, 300, 10, 310) },
        { 5, -20, 300, kPlacePixelOffsets | kPlaceKeepInside, Rect(0, 90, 30, 100) },
        { 6, 50, 50, 0, Rect(85, 45, 115, 55) },
        { 7, D, D, 0, Rect(50, 68, 80, 78) },
        { 8, D, D, 0, Rect(50, 68, 80, 78) },
        { 9, D, D, 0, Rect(60, 68, 90, 78) },
        { 10, D, 1, 0, Rect(60, 62, 90, 72) },
        { 11, D, D, 0, Rect(85, 68, 115, 78) },
        { 12, D, D, 0, Rect(85, 68, 115, 78) },
        { 13, D, D, 0, Rect(98, 40, 128, 50) },
        { 14, 2, D, kPlacePixelOffsets, Rect(92, 40, 122, 50) },
        { 15, D, D, 0, Rect(98, 45, 128, 55) },
        { 16, D, D, 0, Rect(98, 45, 128, 55) },
        { 17, D, D, 0, Rect(98, 50, 128, 60) },
        { 18, D, D, 0, Rect(98, 50, 128, 60) },
        { 19, D, D, 0, Rect(200, 0, 230, 100) },
        { 20, D, D, 0, Rect(12, 40, 42, 50) },
        { 21, D, D, 0, Rect(12, 40, 42, 50) },
        { 23, D, D, 0, Rect(8, 82, 38, 92) },
        { 24, D, D, 0, Rect(55, 22, 85, 32) },
        { 25, D, D, 0, Rect(55, 22, 85, 32) },
        { 26, D, D, 0, Rect(55, 45, 85, 55) },
        { 27, D, D, 0, Rect(55, 45, 85, 55) },
        { 28, D, D, 0, Rect(3, 4, 33, 14) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code) + " flags " + std::to_string(c.flags));
        EXPECT_EQ(RectText(PlaceProbe(c.code, c.dx, c.dy, c.flags)), RectText(c.expected));
    }
    EXPECT_EQ(RectText(m_pParent->GetRect()), "20,30,220,130");  // flag 1: never grew
}

// Each code with a reference form and a previous form, given the reference
// while another window is the previous sibling: the reference forms (7, 9,
// ... 17, 20, 24, 26) place by the reference, their twins (8, 10, ... 18,
// 21, 25, 27) by the previous sibling. Expected rectangles worked out by
// hand from each code's formula.
TEST_F(PlacementTest, ReferenceAndPreviousFormsPlaceByTheirOwnWindow)
{
    // Added after the reference, so it is the probe's previous sibling:
    // 40x13, so that halvings of (13 - 10) and (10 - 13) show they go toward
    // zero.
    CJWindow* previous = new CJWindow(nullptr, "previous");
    // Shares no edge with the reference, so a code that goes by the wrong window gives a different
    // rectangle.
    previous->SetRect(Rect(120, 10, 160, 23));
    m_pParent->AddChild(previous, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    struct Case {
        int32_t code;
        CRect expected;
    };
    // Probe 30x10 (W, H); default offsets: dx 0 for 9 and 10, else 8; dy 8.
    // R = reference (50,40)-(90,60); S = previous (120,10)-(160,23).
    const Case cases[] = {
        { 7, Rect(50, 68, 80, 78) },     // R.left, R.bottom + 8
        { 8, Rect(120, 31, 150, 41) },   // S.left, S.bottom + 8
        { 9, Rect(60, 68, 90, 78) },     // R.right - 30, R.bottom + 8
        { 10, Rect(130, 31, 160, 41) },  // S.right - 30, S.bottom + 8
        { 11, Rect(85, 68, 115, 78) },   // (200 - 30) / 2, R.bottom + 8
        { 12, Rect(85, 31, 115, 41) },   // (200 - 30) / 2, S.bottom + 8
        { 13, Rect(98, 40, 128, 50) },   // R.right + 8, R.top
        { 14, Rect(168, 10, 198, 20) },  // S.right + 8, S.top
        { 15, Rect(98, 45, 128, 55) },   // R.right + 8, 40 - (10 - 20) / 2
        { 16, Rect(168, 11, 198, 21) },  // S.right + 8, 10 - (10 - 13) / 2 = 10 + 1
        { 17, Rect(98, 50, 128, 60) },   // R.right + 8, R.bottom - 10
        { 18, Rect(168, 13, 198, 23) },  // S.right + 8, S.bottom - 10
        { 20, Rect(12, 40, 42, 50) },    // R.left - 30 - 8, R.top
        { 21, Rect(82, 10, 112, 20) },   // S.left - 30 - 8, S.top
        { 24, Rect(55, 22, 85, 32) },    // R.left + (40 - 30) / 2, R.top - 10 - 8
        { 25, Rect(125, -8, 155, 2) },   // S.left + (40 - 30) / 2, S.top - 10 - 8
        { 26, Rect(55, 45, 85, 55) },    // R.left + 5, R.top + (20 - 10) / 2
        { 27, Rect(125, 11, 155, 21) },  // S.left + 5, S.top + (13 - 10) / 2 = 10 + 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        // The reference is passed for each code, even those that go by the previous sibling, which
        // must then ignore it. Code 25 ends above the parent at 10 - 10 - 8 = -8 and stays there,
        // as kPlaceKeepInside is not set.
        EXPECT_EQ(RectText(PlaceProbe(c.code, kDefaultOffset, kDefaultOffset, 0)), RectText(c.expected));
    }
}

TEST_F(PlacementTest, ParentGrowsWithOrWithoutMarginAndAboveTwentySeven)
{
    struct Case {
        int32_t code;
        uint32_t flags;
        int32_t expectedWidth;
    };
    // The window sits at x 190 (30 wide, right edge 220).
    const Case cases[] = { { 1, 0, 228 }, { 1, kPlaceGrowWithoutMargin, 220 }, { 30, 0, 228 } };
    // The right edge at 220 plus the margin of 8 gives 228, or 220 with kPlaceGrowWithoutMargin.
    // Code 30 lies beyond the placing codes but still makes the parent grow.
    for (const Case& c : cases) {
        // The parent stays grown after the window is deleted, so it is set back to 200 before each
        // case.
        m_pParent->SetSize(200, 100);
        CJWindow* window = new CJWindow(nullptr);
        window->SetRect(Rect(190, 0, 220, 10));
        // Without kPlacePixelOffsets the 190 would be taken as dialog units and doubled.
        m_pParent->AddChild(window, c.code, nullptr, 190, 0, c.flags | kPlacePixelOffsets);
        EXPECT_EQ(m_pParent->GetWidth(), c.expectedWidth) << c.code << " " << c.flags;
        delete window;
    }
}

TEST_F(PlacementTest, CodeEightStacksBelowThePreviousSibling)
{
    CJWindow* column = new CJWindow(nullptr);
    m_pRoot->AddChild(column, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    std::vector<CJWindow*> rows;
    for (int i = 0; i < 3; ++i) {
        CJWindow* row = new CJWindow(nullptr);
        row->SetSize(40, 10);
        // The first row has no previous sibling and falls back to the margins, 8,8. After that a
        // row starts 8 below the last one: 18 + 8 = 26, then 36 + 8 = 44.
        column->AddChild(row, kPlaceBelowPrevious);
        rows.push_back(row);
    }
    EXPECT_EQ(RectText(rows[0]->GetRect()), "8,8,48,18");
    EXPECT_EQ(RectText(rows[1]->GetRect()), "8,26,48,36");
    EXPECT_EQ(RectText(rows[2]->GetRect()), "8,44,48,54");
    // The column starts without a size and grows to the right and bottom edges of its rows plus 8:
    // 48 + 8 = 56 and 54 + 8 = 62.
    EXPECT_EQ(RectText(column->GetRect()), "0,0,56,62");  // grown with its margin
}

TEST_F(PlacementTest, CentredChildTallerThanTheParentIsBottomAligned)
{
    CJWindow* tall = new CJWindow(nullptr);
    tall->SetSize(30, 150);
    m_pParent->AddChild(tall, kPlaceCentred, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    // Plain centring would give a top of (100 - 150) / 2 = -25. Instead the bottom edges meet, 100
    // - 150 = -50, so the overhang is all at the top.
    EXPECT_EQ(RectText(tall->GetRect()), "85,-50,115,100");
}

TEST_F(PlacementTest, GrowthRipplesUpUnlessAWindowHasFlagOne)
{
    for (const bool middleStops : { false, true }) {
        CJWindow* outer = new CJWindow(nullptr);
        outer->SetRect(Rect(0, 0, 100, 100));
        CJWindow* middle = new CJWindow(nullptr);
        middle->SetRect(Rect(0, 0, 60, 60));
        // Set as the window's default, the flag also holds for later growth: middle itself may
        // still grow, but no longer pushes outer.
        if (middleStops)
            middle->SetDefaultPlacementFlags(kPlaceNoGrow);
        CJWindow* inner = new CJWindow(nullptr);
        inner->SetRect(Rect(0, 0, 50, 50));
        outer->AddChild(middle);
        // Given in the call, kPlaceNoGrow holds for this placement only: middle still grows when
        // inner does later on.
        middle->AddChild(inner, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        CJWindow* wide = new CJWindow(nullptr);
        wide->SetSize(120, 10);
        inner->AddChild(wide, kPlaceTopLeft);
        // Each level adds a margin of 8 to the right edge of its child: 8 + 120 + 8 = 136, then
        // 136 + 8 = 144, then 144 + 8 = 152.
        EXPECT_EQ(inner->GetWidth(), 136) << middleStops;
        EXPECT_EQ(middle->GetWidth(), 144) << middleStops;
        EXPECT_EQ(outer->GetWidth(), middleStops ? 100 : 152) << middleStops;
        delete outer;
    }
}

// Every window's screen, visible and inner visible rectangles as worked out
// from the root down, whatever path the last change took.
void ExpectPlacesWorkedOutFromTheRoot(const CJWindow& window, const CJWindow* parent)
{
    CRect screen = window.GetRect();
    CRect visible = screen;
    // The root has no parent: its rectangle is already in screen coordinates and nothing clips it.
    if (parent) {
        // A parent's scroll position moves its children the other way. A child at 8,8 in a window
        // at 25,26 scrolled by 15,25 appears at 25 + 8 - 15 = 18 and 26 + 8 - 25 = 9.
        const int32_t dx = parent->GetScreenRect().left - parent->GetScrollX();
        const int32_t dy = parent->GetScreenRect().top - parent->GetScrollY();
        screen = { screen.left + dx, screen.top + dy, screen.right + dx, screen.bottom + dy };
        // A window entirely outside its parent's visible part must report the plain empty
        // rectangle, not leftover coordinates.
        if (!visible.Intersect(screen, parent->GetVisibleRect()))
            visible = CRect();
    }
    // Turns screen coordinates back into the window's own content coordinates: take off its screen
    // corner, add its scroll position.
    const int32_t dx = window.GetScrollX() - screen.left;
    const int32_t dy = window.GetScrollY() - screen.top;
    const CRect local = { visible.left + dx, visible.top + dy, visible.right + dx, visible.bottom + dy };
    SCOPED_TRACE(window.GetTitle().GetCString());
    EXPECT_EQ(RectText(window.GetScreenRect()), RectText(screen));
    EXPECT_EQ(RectText(window.GetVisibleRect()), RectText(visible));
    EXPECT_EQ(RectText(window.GetLocalVisibleRect()), RectText(local));
    // The parent's own values are compared before its children use them, so a wrong offset is
    // reported first at the window where it starts.
    for (const CJWindow* child = window.GetFirstChild(); child; child = child->GetNextSibling())
        ExpectPlacesWorkedOutFromTheRoot(*child, &window);
}

TEST_F(WindowTest, MovesGrowthClippingScrollingAndNewParentsKeepEveryPlaceTrue)
{
    // root > outer > middle > (inner > leaf, side); middle is moved about
    // inside outer, whole, clipped and hidden; outer grows and shrinks;
    // middle scrolls; side moves to another parent.
    CJWindow root(nullptr, "root");
    root.SetRect(Rect(0, 0, 640, 480));
    auto* outer = new CJWindow(nullptr, "outer");
    outer->SetRect(Rect(40, 30, 340, 230));
    root.AddChild(outer, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    auto* middle = new CJWindow(nullptr, "middle");
    middle->SetRect(Rect(10, 10, 110, 90));
    outer->AddChild(middle, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    auto* inner = new CJWindow(nullptr, "inner");
    inner->SetSize(40, 30);
    middle->AddChild(inner, kPlaceTopLeft);
    auto* leaf = new CJWindow(nullptr, "leaf");
    leaf->SetSize(20, 10);
    inner->AddChild(leaf, kPlaceTopLeft);
    auto* side = new CJWindow(nullptr, "side");
    side->SetSize(30, 20);
    middle->AddChild(side, kPlaceRightOfPrevious);
    // Checks the tree as built, so that a failure further down belongs to a step and not to the
    // set-up.
    ExpectPlacesWorkedOutFromTheRoot(root, nullptr);

    // The steps build on one another: each starts from the tree the last one left, so their order
    // matters. A step added in the middle changes the state for those after it.
    const struct Step {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        { "middle moves inside outer", [&] { middle->MoveTo(60, 40); } },
        { "middle moves half out of outer", [&] { middle->MoveTo(250, 150); } },
        { "middle moves along, still clipped", [&] { middle->MoveTo(260, 170); } },
        { "middle moves out of sight", [&] { middle->MoveTo(400, 300); } },
        { "middle moves on out of sight", [&] { middle->MoveTo(420, 330); } },
        { "middle comes back", [&] { middle->MoveTo(20, 20); } },
        { "outer grows around its children", [&] { outer->SetSize(400, 300); } },
        { "outer shrinks over them", [&] { outer->SetSize(50, 40); } },
        { "outer grows again and moves", [&] { outer->SetRect(Rect(5, 6, 405, 306)); } },
        { "inner grows to fit a child", [&] {
             auto* wide = new CJWindow(nullptr, "wide");
             wide->SetSize(90, 12);
             inner->AddChild(wide, kPlaceBelowPrevious);
         } },
        { "middle scrolls", [&] {
             // Scrolling is enabled and the content made larger than the window before the
             // position is set, because positions are clamped to the content.
             middle->EnableScrolling(true);
             middle->SetContentSize(300, 300);
             middle->SetScrollPosition(15, 25);
         } },
        { "middle moves while scrolled", [&] { middle->MoveTo(30, 35); } },
        { "inner scrolls inside the scrolled middle", [&] {
             // inner gets a content size and a position without EnableScrolling ever being called
             // on it, so its offset has to count all the same.
             inner->SetContentSize(200, 100);
             inner->SetScrollPosition(5, 3);
         } },
        { "middle scrolls on under the scrolled inner", [&] { middle->SetScrollPosition(40, 10); } },
        { "inner's offset is dropped", [&] {
             // The offset is dropped through SetScrollOrigin here, whereas middle goes back
             // through SetScrollPosition; both ways must update the places below.
             inner->SetContentSize(0, 0);
             inner->SetScrollOrigin(0, 0);
         } },
        { "middle stops scrolling", [&] {
             middle->SetScrollPosition(0, 0);
             middle->EnableScrolling(false);
             middle->SetContentSize(0, 0);
         } },
        { "side goes to outer", [&] {
             // RemoveChild only detaches. Until the AddChild that follows, side belongs to no
             // parent and would not be deleted with the tree.
             middle->RemoveChild(side);
             outer->AddChild(side, kPlaceBottomRight);
         } },
        { "side goes back under an unknown code", [&] {
             outer->RemoveChild(side);
             middle->AddChild(side, 30, nullptr, 0, 0, kPlaceNoGrow);
         } },
        { "root moves", [&] { root.MoveTo(7, 9); } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Checked after every step, since a later change could put a stale rectangle right again
        // and hide the step that caused it.
        ExpectPlacesWorkedOutFromTheRoot(root, nullptr);
    }
}

TEST_F(WindowTest, PopUpAtThePointerOpensLeftAndMovesThePointerByTheClamp)
{
    ScreenLikeWindow* screen = new ScreenLikeWindow();
    screen->SetRect(Rect(0, 0, 640, 480));
    CJWindow* host = new CJWindow(nullptr);
    host->SetRect(Rect(0, 0, 600, 480));
    screen->AddChild(host, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    // The pointer is right of the host (600 wide) but still on the 640-wide screen. Opening to the
    // right would reach 630 + 100 = 730, past the screen, so the pop-up goes to the left.
    GetMouseState()->SetPosition(630, 100);
    // Only warps caused by placing the pop-up should be counted below.
    platform::GetRecordingCursorBackend().Clear();

    CJWindow* popUp = new CJWindow(nullptr);
    popUp->SetSize(100, 50);
    host->AddChild(popUp, kPlaceAtPointer, nullptr, kDefaultOffset, 0, kPlaceNoGrow);
    // Left of the pointer (530), then clamped into the 600-wide host.
    EXPECT_EQ(RectText(popUp->GetRect()), "500,100,600,150");
    const auto& warps = platform::GetRecordingCursorBackend().GetWarps();
    ASSERT_EQ(warps.size(), 1u);
    // The clamp moved the pop-up from 530 to 500, so the pointer moves by the same -30, from 630
    // to 600, and keeps its place at the pop-up's edge. The stored mouse position must follow the
    // real cursor.
    EXPECT_EQ(warps[0], std::make_pair(600, 100));
    EXPECT_EQ(GetMouseState()->GetPositionPoint().x, 600);
    delete screen;
}

class ScrollBarTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Plain windows stand in for scroll bars. The update function packs both its numbers into
        // the title as maximum * 1000 + value, so that a test can read back what the bar was told.
        SetScrollBarFactory([](CJWindow*, bool vertical) { return new CJWindow(nullptr, vertical ? "V" : "H"); },
            [](CJWindow* bar, int32_t maximum, int32_t value) { bar->SetTitleFromInt(maximum * 1000 + value); },
            nullptr);
    }
    void TearDown() override
    {
        // The factory is shared, so later tests would otherwise get these bars as well.
        SetScrollBarFactory(nullptr, nullptr, nullptr);
        WindowTest::TearDown();
    }
};

// A bar takes 15 pixels, leaving 85 of 100, and one bar can make the other necessary. In the first
// case the height of 100 fits until the horizontal bar leaves 85, so the vertical one appears too.
// With 300 high content a width of 85 still fits beside the vertical bar, while 86 does not. The
// low windows show the minimum heights.
TEST_F(ScrollBarTest, BarsFollowContentAndRoom)
{
    struct Case {
        int32_t width, height, contentWidth, contentHeight;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        { 100, 100, 200, 100, true, true },   // as high as the window, wider: both
        { 100, 100, 100, 100, false, false },
        { 100, 100, 85, 300, true, false },
        { 100, 100, 86, 300, true, true },    // the vertical bar takes the room
        { 100, 45, 85, 300, false, false },   // 45 high: never a vertical bar
        { 100, 46, 85, 300, true, false },
        { 100, 60, 300, 300, false, true },   // both need H > 60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " content " +
            std::to_string(c.contentWidth) + "x" + std::to_string(c.contentHeight));
        CJWindow* window = new CJWindow(nullptr);
        window->SetSize(c.width, c.height);
        window->EnableScrolling(true);
        window->SetContentSize(c.contentWidth, c.contentHeight);
        const JWindowScrollData* scroll = window->GetScrollData();
        // Stops here if there is no scroll data, as the lines below read through the pointer.
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->m_pVerticalBar != nullptr, c.vertical);
        EXPECT_EQ(scroll->m_pHorizontalBar != nullptr, c.horizontal);
        delete window;
    }
}

TEST_F(ScrollBarTest, BarsSitInContentCoordinatesAndScrollingIsClamped)
{
    CJWindow* window = new CJWindow(nullptr);
    window->SetSize(100, 100);
    window->EnableScrolling(true);
    window->SetContentSize(200, 100);
    const JWindowScrollData* scroll = window->GetScrollData();
    // Both bars end at 85, which leaves the 15x15 corner free, so they don't overlap.
    EXPECT_EQ(RectText(scroll->m_pVerticalBar->GetRect()), "85,0,100,85");
    EXPECT_EQ(RectText(scroll->m_pHorizontalBar->GetRect()), "0,85,85,100");
    EXPECT_EQ(window->GetClientWidth(), 85);

    window->SetScrollPosition(500, -4);
    EXPECT_EQ(window->GetScrollX(), 115);  // content 200 - client 85
    EXPECT_EQ(window->GetScrollY(), 0);
    // Bars are children and would scroll away with the content, so the scroll position is added to
    // their place: 0 + 115 = 115. On the screen that cancels out and the bar stays put.
    EXPECT_EQ(RectText(scroll->m_pHorizontalBar->GetRect()), "115,85,200,100");
    EXPECT_STREQ(scroll->m_pHorizontalBar->GetTitleText(), "115115");  // range 115, value 115

    window->EnableScrolling(false);
    // The bars were the only children, so an empty list shows that switching scrolling off removes
    // them.
    EXPECT_EQ(window->GetFirstChild(), nullptr);
    delete window;
}

} // namespace
} // namespace windows_test
