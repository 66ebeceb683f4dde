// The live pictures of skin themes and screen layouts in the image browser,
// over in-memory libraries: what they show, when they are built anew, and
// that a theme's window is drawn without joining the screen's windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editors/browsers/BrowserHooks.h"
#include "editors/browsers/SkinThemeBrowserItem.h"
#include "editors/support/EditorScene.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/libraries/SkinThemeList.h"
#include "overlays/base/FrameOverlayBrowserItem.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "overlays/toolkit/FrameOverlayPositionMarker.h"
#include "ui/windows/FrameWindow.h"

namespace {

// Gives a rectangle as "left,top,right,bottom", so that EXPECT_EQ compares two rectangles as
// strings and a failure prints all four edges.
std::string Text(const CRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + ","
        + std::to_string(r.bottom);
}

// Packs a pixel as 0xRRGGBB and leaves the alpha out, so (20, 40, 200) reads as 0x1428C8 and black
// reads as 0 at any opacity.
uint32_t PixelOf(const CFrame& frame, int32_t x, int32_t y)
{
    CColor color;
    frame.GetPixelColor(x, y, color);
    return uint32_t(color.GetRed()) << 16 | uint32_t(color.GetGreen()) << 8 | color.GetBlue();
}

// A frame the window is drawn into that notes, at every drawing call, the
// screen's children and the parent the drawn window answers.
class WatchingFrame : public CStandAloneFrame {
public:
    // Takes the address of the caller's window pointer, not the pointer itself, so Note() reads
    // its value at the moment of each call. Both the screen and that pointer variable must outlive
    // the frame.
    WatchingFrame(const CJWindow* screen, const CJWindow* const* window)
        : m_pScreen(screen)
        , m_ppWindow(window)
    {
        Create(400, 300, 32);
    }
    // Notes first and then forwards to the base class, so the state is the one in force when the
    // call arrives and the picture comes out as in a plain CStandAloneFrame. Of the drawing calls,
    // only Blit and FillRect are watched.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override
    {
        Note();
        return CStandAloneFrame::Blit(source, sourceRect, destRect, type);
    }
    void FillRect(const CRect& rect, const CColor& color) override
    {
        Note();
        CStandAloneFrame::FillRect(rect, color);
    }
    // Adds one entry to each of the two lists per call, so the same index in both means the same
    // drawing call. A null window is noted with a null parent.
    void Note()
    {
        std::vector<const CJWindow*> children;
        for (const CJWindow* child = m_pScreen->GetFirstChild(); child; child = child->GetNextSibling())
            children.push_back(child);
        m_Children.push_back(children);
        m_Parents.push_back(*m_ppWindow ? (*m_ppWindow)->GetParent() : nullptr);
    }

    const CJWindow* m_pScreen;
    const CJWindow* const* m_ppWindow;
    // Runs in step with m_Parents. Each entry is the screen's child list in sibling order, so a
    // changed order would show as well as an added window.
    std::vector<std::vector<const CJWindow*>> m_Children;
    std::vector<const CJWindow*> m_Parents;
};

class SkinThemeBrowserItemTest : public editors_test::EditorSceneTest {};

TEST_F(SkinThemeBrowserItemTest, AWindowInTheThemeHoldingTheFourControlsWithAMarginOfFifty)
{
    CSkinThemeBrowserItem item(nullptr, 0);
    CJFrameWindow* window = item.GetPreviewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->GetTitleText(), "Window");
    std::vector<std::string> titles;
    // The titles are gathered first and searched afterwards, so neither the order of the controls
    // nor further children of the window matter to the test.
    for (CJWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling())
        titles.push_back(child->GetTitleText());
    for (const char* control : { "Button", "Check Box", "Static Text", "Text Edit" })
        EXPECT_NE(std::find(titles.begin(), titles.end(), control), titles.end()) << control;
    EXPECT_EQ(window->GetParent(), nullptr);
    CRect rect;
    item.GetRect(rect);
    // The item's rectangle is the window's size grown by 50 on every side, with the window's own
    // corner at (0, 0): a 200 x 100 window would give -50,-50,250,150.
    EXPECT_EQ(Text(rect), Text({ -50, -50, window->GetWidth() + 50, window->GetHeight() + 50 }));
}

TEST_F(SkinThemeBrowserItemTest, ALongFrameRebuildsOnceAndTheCountdownStartsAgain)
{
    CSkinThemeBrowserItem item(nullptr, 0);
    // Read after construction, so that builds made while the item is set up do not count.
    const uint32_t built = item.GetBuildCount();
    item.Update(0.1f);
    EXPECT_EQ(item.GetBuildCount(), built);
    // The two updates add up to 0.7 seconds. Only the second may build, just once, and the
    // countdown then has to equal the full period, with no overshoot taken off it.
    item.Update(0.6f);
    EXPECT_EQ(item.GetBuildCount(), built + 1);
    EXPECT_EQ(item.GetCountdown(), CSkinThemeBrowserItem::kRebuildPeriod);
}

TEST_F(SkinThemeBrowserItemTest, DrawingLendsTheScreenToTheWindowWithoutJoiningItsChildren)
{
    // A window already on the screen gives the child list something to hold, so the comparisons
    // below would notice a lost or reordered sibling too.
    auto* other = new CJWindow(Screen(), "Other");
    Place(other, { 5, 5, 50, 50 });
    std::vector<const CJWindow*> before;
    for (const CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
        before.push_back(child);

    CSkinThemeBrowserItem item(nullptr, 0);
    CJWindow* window = item.GetPreviewWindow();
    const CJWindow* watched = window;
    WatchingFrame target(Screen(), &watched);
    item.Draw(&target, { 60, 70 });
    // Without at least one noted call the loop below would check nothing and pass, so an empty
    // record ends the test here.
    ASSERT_FALSE(target.m_Children.empty());
    for (size_t i = 0; i < target.m_Children.size(); ++i) {
        EXPECT_EQ(target.m_Children[i], before) << "call " << i;
        // Together with the line above this pins the lending: while it is drawn the window answers
        // the screen as its parent, yet the screen's child list does not contain it.
        EXPECT_EQ(target.m_Parents[i], Screen()) << "call " << i;
    }
    // The loan has to end with the drawing: the parent is null again, as it was before, and the
    // window has not taken the focus.
    EXPECT_EQ(window->GetParent(), nullptr);
    EXPECT_FALSE(window->HasFocus());
    std::vector<const CJWindow*> after;
    for (const CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
        after.push_back(child);
    EXPECT_EQ(after, before);
    // The window is drawn from its top-left corner at the position on.
    uint32_t inside = 0, outside = 0;
    // Counts the pixels that are not black on either side of the window's rectangle at (60, 70).
    // Pixel (59, 70) counts as outside, (60, 70) as inside. Parts of the window may be black, so
    // inside only has to exceed zero, while a single coloured pixel outside fails.
    for (int32_t y = 0; y < target.GetHeight(); ++y)
        for (int32_t x = 0; x < target.GetWidth(); ++x) {
            const bool within = x >= 60 && y >= 70 && x < 60 + window->GetWidth() && y < 70 + window->GetHeight();
            (within ? inside : outside) += PixelOf(target, x, y) != 0 ? 1 : 0;
        }
    EXPECT_GT(inside, 0u);
    EXPECT_EQ(outside, 0u);
}

// Layouts over the scene's frame library with two frames of its own: "Sky"
// (30 x 20, blue) and "Pictures/Logo" (16 x 12, orange).
class FrameOverlayBrowserItemTest : public editors_test::EditorSceneTest {
protected:
    // The order matters: the scene comes first, then the frames, because the "Pinned" layout
    // stores the index that adding the logo returned.
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        InstallBrowserHooks();
        m_Sky = GetFrameList().AddEntry(skins_test::SolidFrame(30, 20, CColor(20, 40, 200, 255)), "Sky");
        m_Logo = GetFrameList().AddEntry(
            skins_test::SolidFrame(16, 12, CColor(240, 140, 20, 255), 3, 3), "Pictures/Logo");
        CFrameOverlayOptionsList& layouts = GetFrameOverlayOptionsList();
        layouts.RemoveAll();
        // The three layouts cover the three ways to a background: a frame of its own, no frame but
        // a name that a frame shares, and neither of the two.
        Add("Pinned", m_Logo, false);
        Add("Sky", 0, true);
        Add("Nowhere", 0, false);
    }
    // The layouts are emptied before the base class takes the scene down, in the reverse order of
    // SetUp().
    void TearDown() override
    {
        GetFrameOverlayOptionsList().RemoveAll();
        EditorSceneTest::TearDown();
    }
    // Builds a layout from its defaults and hands it to the library under the given name. A
    // previewFrame of 0 stands for no frame of its own. The marker's position and size are set
    // after its reset, so that the defaults do not replace them.
    void Add(const char* name, uint32_t previewFrame, bool withMarker)
    {
        auto* options = new CFrameOverlayOptions();
        options->ResetToDefaults();
        options->m_PreviewFrame = previewFrame;
        if (withMarker) {
            auto* marker = new CFrameOverlayPositionMarker();
            marker->ResetToDefaults();
            marker->m_Position = { 4, 5 };
            marker->m_Size = { 6, 3 };
            options->AddOverlay(marker);
        }
        GetFrameOverlayOptionsList().AddEntry(options, name);
    }
    // Makes a fresh item for the layout of that name. Find() answers -1 for an unknown name, which
    // fails the expectation, so the name has to be one that SetUp() added.
    std::unique_ptr<CFrameOverlayBrowserItem> Item(const char* name)
    {
        CFrameOverlayOptionsList& layouts = GetFrameOverlayOptionsList();
        const int32_t index = layouts.Find(name, -1);
        EXPECT_GE(index, 0) << name;
        return std::make_unique<CFrameOverlayBrowserItem>(layouts.GetTree(), uint32_t(index));
    }

    // Indices into the frame library, valid once SetUp() has run. The tests compare them with the
    // background index an item reports.
    uint32_t m_Sky = 0;
    uint32_t m_Logo = 0;
};

TEST_F(FrameOverlayBrowserItemTest, TheLayoutPreviewsOnItsFrameElseTheFrameOfItsNameElseFrameZero)
{
    // Holds because SetUp() installs the browser hooks before any layout is added.
    EXPECT_EQ(GetFrameOverlayOptionsList().GetBrowserHook(), &CreateFrameOverlayBrowserItem);
    struct Case {
        const char* m_Layout;
        int32_t m_Background;
        CRect m_Rect;
        uint32_t m_Colour;
    };
    // The colours are the frames' fills in hexadecimal: 240, 140, 20 is 0xF08C14 and 20, 40, 200
    // is 0x1428C8. "Nowhere" falls back to frame 0, which is 1 x 1 and reads as black.
    const Case cases[] = {
        { "Pinned", int32_t(m_Logo), { 0, 0, 16, 12 }, 0xF08C14 },
        { "Sky", int32_t(m_Sky), { 0, 0, 30, 20 }, 0x1428C8 },
        { "Nowhere", 0, { 0, 0, 1, 1 }, 0x000000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Layout);
        std::unique_ptr<CFrameOverlayBrowserItem> item = Item(c.m_Layout);
        EXPECT_EQ(item->GetBackgroundIndex(), c.m_Background);
        CRect rect;
        item->GetRect(rect);
        EXPECT_EQ(Text(rect), Text(c.m_Rect));
        // The background's top-left corner at (0, 0), whatever its hot spot.
        EXPECT_EQ(PixelOf(*item->GetPreview(), 0, 0), c.m_Colour);
    }
    // The marker's editing box is drawn: the overlays are in editing mode.
    std::unique_ptr<CFrameOverlayBrowserItem> sky = Item("Sky");
    // (5, 6) lies one pixel right of and below the marker's position (4, 5), while (20, 15) is
    // well clear of the 6 x 3 marker and keeps the blue of the background.
    EXPECT_EQ(PixelOf(*sky->GetPreview(), 5, 6), 0x7F7F7Fu);
    EXPECT_EQ(PixelOf(*sky->GetPreview(), 20, 15), 0x1428C8u);

    // Drawn with its top-left corner at the position.
    CStandAloneFrame target;
    target.Create(60, 40, 32);
    target.FillWithColor(CColor(0, 0, 0, 255));
    sky->Draw(&target, { 10, 12 });
    EXPECT_EQ(PixelOf(target, 10, 12), 0x1428C8u);
    // The pixel just left of the position keeps the black fill, so the drawing does not start a
    // column early.
    EXPECT_EQ(PixelOf(target, 9, 12), 0u);
}

TEST_F(FrameOverlayBrowserItemTest, AnUpdateOfHalfASecondRebuildsOnceAndRestartsTheFullPeriod)
{
    std::unique_ptr<CFrameOverlayBrowserItem> item = Item("Sky");
    const uint32_t built = item->GetBuildCount();
    // This update is too short to build. The layout is edited after it, so the new background can
    // only come from the build that the next update sets off.
    item->Update(0.2f);
    EXPECT_EQ(item->GetBuildCount(), built);
    // Edits show at the next build.
    GetFrameOverlayOptionsList().GetAt(uint32_t(GetFrameOverlayOptionsList().Find("Sky", -1)))->m_PreviewFrame
        = m_Logo;
    item->Update(0.5f);
    EXPECT_EQ(item->GetBuildCount(), built + 1);
    EXPECT_EQ(item->GetCountdown(), CFrameOverlayBrowserItem::kRebuildPeriod);
    // The layout now names a frame of its own, and that wins over the "Sky" frame which shares its
    // name.
    EXPECT_EQ(item->GetBackgroundIndex(), int32_t(m_Logo));
}

TEST_F(FrameOverlayBrowserItemTest, AnEmptyFrameLibraryGivesAnEmptyPreviewThatDrawsNothing)
{
    // With no frames left, neither the name nor the fallback to frame 0 finds anything, and the
    // background index becomes -1.
    GetFrameList().RemoveAll();
    std::unique_ptr<CFrameOverlayBrowserItem> item = Item("Sky");
    EXPECT_EQ(item->GetBackgroundIndex(), -1);
    CRect rect;
    item->GetRect(rect);
    EXPECT_TRUE(rect.IsEmpty());
    CStandAloneFrame target;
    target.Create(8, 8, 32);
    // The fill is neither black nor a colour of the fixture's frames, so a stray drawing of those
    // would change the pixel read below.
    target.FillWithColor(CColor(1, 2, 3, 255));
    item->Draw(&target, { 0, 0 });
    EXPECT_EQ(PixelOf(target, 0, 0), 0x010203u);
}

} // namespace
