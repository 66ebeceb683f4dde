// Drawing the window tree: layers, visibility, opacity, focus frames, titles
// and bevels, and the golden picture of a whole tree.
#include "WindowTestSupport.h"

#include <cstdlib>

#include "graphics/blit/BlitBlackBias.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/Frame.h"
#include "support/GoldenImage.h"
#include "WindowSceneSupport.h"

namespace windows_test {
namespace {

class DrawTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_Frame.Create(200, 150, 32);
        m_Frame.FillWithColor(CColor(20, 20, 20, 255));
        m_pRoot = new PaintedWindow("", 20, 20, 20, Rect(0, 0, 200, 150));
    }
    void TearDown() override
    {
        delete m_pRoot;
        WindowTest::TearDown();
    }
    void DrawTree()
    {
        COffsetClippedProxyFrame proxy(&m_Frame);
        m_pRoot->SetDrawOffsetAndClip(&proxy);
        m_pRoot->Draw(&proxy);
    }
    CColor Pixel(int32_t x, int32_t y)
    {
        CColor color;
        m_Frame.GetPixelColor(x, y, color);
        return color;
    }
    static std::string Rgb(const CColor& c)
    {
        return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue());
    }

    CFrame m_Frame;
    PaintedWindow* m_pRoot = nullptr;
};

// The red channel after blending over (0 or 255) onto base with alpha,
// allowing one level of rounding either way.
void ExpectBlend(const CColor& actual, uint32_t base, uint32_t over, uint32_t alpha, const char* where)
{
    const int expected = int(base) + (int(over) - int(base)) * int(alpha) / 255;
    EXPECT_NEAR(actual.GetRed(), expected, 1) << where;
}

TEST(BevelBoxTest, LinesFollowTheLineHeightAndTheBlendColours)
{
    ResetToolkitState();
    struct Case {
        int32_t lineHeight;
        bool raised, strong;
        int rings;
        uint32_t light, dark;
    };
    const Case cases[] = {
        { 9, true, false, 1, 24, 128 },
        { 10, true, false, 2, 24, 128 },
        { 14, false, false, 2, 24, 128 },
        { 15, true, true, 3, 48, 160 },
        { 4, true, false, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line height " + std::to_string(c.lineHeight));
        CFrame frame;
        frame.Create(30, 30, 32);
        frame.FillWithColor(CColor(100, 100, 100, 255));
        DrawBevelBoxLines(c.lineHeight, &frame, CRect { 2, 2, 22, 22 }, c.raised, 15, c.strong);
        for (int ring = 0; ring < 4; ++ring) {
            const int32_t lo = 2 + ring;
            const int32_t hi = 21 - ring;
            CColor top, left, right, bottom, bottomLeft;
            frame.GetPixelColor(10, lo, top);
            frame.GetPixelColor(lo, 10, left);
            frame.GetPixelColor(hi, 10, right);
            frame.GetPixelColor(10, hi, bottom);
            frame.GetPixelColor(lo, hi, bottomLeft);
            if (ring >= c.rings) {
                EXPECT_EQ(top.GetRed(), 100) << ring;
                EXPECT_EQ(right.GetRed(), 100) << ring;
                continue;
            }
            const uint32_t topColour = c.raised ? 255 : 0;
            const uint32_t topAlpha = c.raised ? c.light : c.dark;
            const uint32_t bottomColour = c.raised ? 0 : 255;
            const uint32_t bottomAlpha = c.raised ? c.dark : c.light;
            ExpectBlend(top, 100, topColour, topAlpha, "top");
            ExpectBlend(left, 100, topColour, topAlpha, "left");
            ExpectBlend(right, 100, bottomColour, bottomAlpha, "right");
            ExpectBlend(bottom, 100, bottomColour, bottomAlpha, "bottom");
            // The bottom line starts one right of the left column, which ends
            // one above it: the bottom-left corner is left alone.
            EXPECT_EQ(bottomLeft.GetRed(), 100) << ring;
        }
    }
    // Narrower than 4 pixels: nothing at all.
    CFrame frame;
    frame.Create(8, 8, 32);
    frame.FillWithColor(CColor(100, 100, 100, 255));
    DrawBevelBoxLines(20, &frame, CRect { 1, 1, 4, 7 }, true, 15, false);
    CColor pixel;
    frame.GetPixelColor(1, 1, pixel);
    EXPECT_EQ(pixel.GetRed(), 100);
}

TEST_F(DrawTest, LayersVisibilityAndTheFirstShownNotification)
{
    std::vector<std::string>& log = m_Log;
    PaintedWindow* front = new PaintedWindow("", 200, 0, 0, Rect(10, 10, 60, 60));
    PaintedWindow* behindOnLayer1 = new PaintedWindow("", 0, 200, 0, Rect(40, 40, 90, 90));
    behindOnLayer1->SetDrawLayer(1);
    m_pRoot->AddChild(front, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    m_pRoot->AddChild(behindOnLayer1, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    ProbeWindow* clippedAway = new ProbeWindow(&log, "clipped");
    clippedAway->SetRect(Rect(-50, 10, -10, 40));
    ProbeWindow* grandChild = new ProbeWindow(&log, "grandchild");
    clippedAway->AddChild(grandChild);
    m_pRoot->AddChild(clippedAway, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    PaintedWindow* hidden = new PaintedWindow("", 0, 0, 200, Rect(100, 100, 120, 120));
    hidden->Show(false, false);
    m_pRoot->AddChild(hidden, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    DrawTree();
    DrawTree();
    EXPECT_EQ(Rgb(Pixel(50, 50)), "0,200,0");  // layer 1 over the front layer-0 window
    EXPECT_EQ(Rgb(Pixel(20, 20)), "200,0,0");
    EXPECT_EQ(Rgb(Pixel(110, 110)), "20,20,20");
    EXPECT_EQ(hidden->m_Draws, 0);
    EXPECT_TRUE(hidden->WasFirstShownSent());
    EXPECT_EQ(log, std::vector<std::string>({ "clipped first shown" }));  // once, children not visited
}

TEST_F(DrawTest, TranslucentSubtreeAndScrolledChildrenStayInTheirWindow)
{
    PaintedWindow* faded = new PaintedWindow("", 220, 220, 220, Rect(10, 10, 110, 110));
    faded->SetOpacity(0.5f);
    PaintedWindow* inner = new PaintedWindow("", 20, 220, 20, Rect(10, 10, 30, 30));
    faded->AddChild(inner, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    PaintedWindow* opaque = new PaintedWindow("", 0, 0, 200, Rect(150, 10, 190, 50));
    m_pRoot->AddChild(opaque, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    m_pRoot->AddChild(faded, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    // Scrolled content: a child partly outside is clipped to the window.
    PaintedWindow* scroller = new PaintedWindow("", 90, 90, 90, Rect(120, 80, 180, 140));
    PaintedWindow* content = new PaintedWindow("", 250, 250, 0, Rect(40, 40, 200, 200));
    scroller->AddChild(content, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    scroller->SetContentSize(200, 200);
    scroller->SetScrollPosition(30, 30);
    m_pRoot->AddChild(scroller, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    DrawTree();
    const CColor outer = Pixel(15, 15);
    EXPECT_NEAR(outer.GetRed(), 120, 1);  // 220 over 20 at one half
    const CColor innerPixel = Pixel(25, 25);
    EXPECT_NEAR(innerPixel.GetRed(), 70, 1);   // 20 over the faded parent (120)
    EXPECT_NEAR(innerPixel.GetGreen(), 170, 1);
    EXPECT_EQ(Rgb(Pixel(170, 30)), "0,0,200");  // the sibling after it is opaque again
    EXPECT_EQ(Rgb(Pixel(125, 85)), "90,90,90");  // content starts at 40 - 30 = 10 inside
    EXPECT_EQ(Rgb(Pixel(135, 95)), "250,250,0");
    EXPECT_EQ(Rgb(Pixel(185, 95)), "20,20,20");  // clipped at the scroller's right edge
}

TEST_F(DrawTest, FocusFrameOnlyAfterKeyboardNavigation)
{
    m_pRoot->SetActive(true);
    PaintedWindow* first = new PaintedWindow("", 100, 100, 100, Rect(20, 20, 60, 40));
    PaintedWindow* second = new PaintedWindow("", 100, 100, 100, Rect(20, 60, 60, 80));
    PaintedWindow* framed = new PaintedWindow("", 100, 100, 100, Rect(100, 20, 140, 40));
    first->SetTabStop(true);
    second->SetTabStop(true);
    framed->SetAlwaysFramed(true);
    m_pRoot->SetColor5RGB(250, 0, 250);
    for (CJWindow* w : { static_cast<CJWindow*>(first), static_cast<CJWindow*>(second),
             static_cast<CJWindow*>(framed) })
        m_pRoot->AddChild(w, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    DrawTree();
    EXPECT_EQ(Rgb(Pixel(19, 19)), "20,20,20");
    EXPECT_EQ(Rgb(Pixel(99, 19)), "250,0,250");

    EXPECT_TRUE(m_pRoot->OnKeyDown(9));
    EXPECT_TRUE(second->HasFocus());
    DrawTree();
    EXPECT_EQ(Rgb(Pixel(19, 59)), "96,86,79");
    EXPECT_EQ(Rgb(Pixel(60, 80)), "96,86,79");
    EXPECT_EQ(Rgb(Pixel(19, 19)), "20,20,20");
}

TEST_F(DrawTest, TitlesUnderlineTheirShortcutUnlessDimmed)
{
    // Glyphs 6 wide, text height 10, line gap 4: "&Go" underlines x 5..8 at y 3 + 10 + 2.
    PaintedWindow* enabled = new PaintedWindow("&Go", 0, 0, 0, Rect(0, 0, 40, 30));
    PaintedWindow* disabled = new PaintedWindow("&Go", 0, 0, 0, Rect(50, 0, 90, 30));
    disabled->SetEnabled(false);
    PaintedWindow* arrow = new PaintedWindow("/\\", 0, 0, 0, Rect(100, 0, 140, 30));
    PaintedWindow* cross = new PaintedWindow("><", 0, 0, 0, Rect(150, 0, 190, 30));
    for (CJWindow* w : { static_cast<CJWindow*>(enabled), static_cast<CJWindow*>(disabled),
             static_cast<CJWindow*>(arrow), static_cast<CJWindow*>(cross) })
        m_pRoot->AddChild(w, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    DrawTree();
    EXPECT_EQ(Rgb(Pixel(5, 15)), "63,154,255");
    EXPECT_EQ(Rgb(Pixel(8, 15)), "63,154,255");
    EXPECT_EQ(Rgb(Pixel(9, 15)), "0,0,0");
    EXPECT_EQ(Rgb(Pixel(55, 15)), "0,0,0");  // dimmed: no underline
    EXPECT_NEAR(Pixel(5, 8).GetRed(), 240, 1);  // the glyph block, full strength
    EXPECT_NEAR(Pixel(55, 8).GetRed(), 96, 1);  // dimmed to 0.4
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
    EXPECT_EQ(CBlitBlackBias::GetInstance().GetOpacity(), 1.0f);
    // The up arrow: a stem of four pixels and two side pixels, in colour 2.
    for (const CPoint p : { CPoint { 104, 1 }, CPoint { 104, 4 }, CPoint { 103, 2 }, CPoint { 105, 2 } })
        EXPECT_EQ(Rgb(Pixel(p.x, p.y)), "63,154,255") << p.x << "," << p.y;
    EXPECT_EQ(Rgb(Pixel(103, 3)), "0,0,0");
    // The cross: (x - 3, y - 2) to (x + 1, y + 2) and back, at (154, 3).
    for (const CPoint p : { CPoint { 151, 1 }, CPoint { 155, 5 }, CPoint { 155, 1 }, CPoint { 151, 5 }, CPoint { 153, 3 } })
        EXPECT_EQ(Rgb(Pixel(p.x, p.y)), "63,154,255") << p.x << "," << p.y;
    EXPECT_EQ(Rgb(Pixel(153, 1)), "0,0,0");
}

TEST_F(DrawTest, ATitleOfSeveralLinesIsDrawnLineUnderLine)
{
    // Text height 10 and 2 between lines: "ab" at y 3, "c" at y 15, both from x 4.
    PaintedWindow* window = new PaintedWindow("ab\nc", 0, 0, 0, Rect(0, 0, 60, 40));
    m_pRoot->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    DrawTree();
    EXPECT_NEAR(Pixel(5, 8).GetRed(), 240, 1);
    EXPECT_NEAR(Pixel(11, 8).GetRed(), 240, 1);
    EXPECT_EQ(Rgb(Pixel(17, 8)), "0,0,0") << "nothing of the second line on the first";
    EXPECT_NEAR(Pixel(5, 20).GetRed(), 240, 1);
    EXPECT_EQ(Rgb(Pixel(11, 20)), "0,0,0");
}

// The golden scene drawn into a memory frame matches the picture drawn on the
// screen (see WindowScreenGoldenTest), and its bevels and focus frame are
// checked by number.
TEST_F(DrawTest, WindowTreeGolden)
{
    FixedFont small { 9, 5 };
    const GoldenScene scene = BuildGoldenScene(m_pRoot, small);
    CJWindow* dialog = scene.m_pDialog;
    CJWindow* thin = scene.m_pThin;
    EXPECT_EQ(m_pRoot->GetFirstChild(), dialog);
    EXPECT_TRUE(thin->HasFocus());
    DrawTree();
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
    EXPECT_EQ(CBlitBlackBias::GetInstance().GetOpacity(), 1.0f);
    // Bevels: the 10-pixel font gives two lines, the 9-pixel font one.
    ExpectBlend(Pixel(8 + 30, 8 + 20 + 1), 90, 255, 24, "button second line");
    EXPECT_EQ(Rgb(Pixel(8 + 30, 8 + 46 + 1)), "90,100,120");
    EXPECT_EQ(Rgb(Pixel(8 + 7, 8 + 45)), "96,86,79");  // focus frame around thin
    // The screen keeps no alpha; translucent fills leave some in a frame.
    golden::Picture picture = golden::PictureOfFrame(m_Frame);
    for (uint32_t& pixel : picture.pixels)
        pixel |= 0xFF000000u;
    EXPECT_TRUE(golden::MatchesGolden(picture, "ui/window_tree"));
}

} // namespace
} // namespace windows_test
