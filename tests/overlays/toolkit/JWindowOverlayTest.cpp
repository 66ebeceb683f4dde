/*
 * Compares the pictures that window and button overlays draw with what real toolkit controls draw.
 * The comparison tests draw an overlay through the fixture's m_Context into one frame, draw an
 * equivalent CJFrameWindow or CJButton through DrawInTree into a second, and look for a differing
 * pixel. The rotation and far-placement tests have no reference picture and measure the bounds of
 * the drawn ink instead. Target, substitutions and rotation travel in m_Context and have to be set
 * before Draw, while the editor state reaches the overlays through a registered query that reads a
 * file-level flag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ToolkitOverlayTestSet.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/text/TextSubstitution.h"
#include "overlays/toolkit/FrameOverlayJButtonOverlay.h"
#include "overlays/toolkit/FrameOverlayJWindowOverlay.h"
#include "ui/controls/Button.h"
#include "ui/windows/FrameWindow.h"

using namespace toolkit_overlay_test;

namespace {

// Lives at file level because the query is a plain function without arguments; a test changes what
// the overlays are told by writing this flag before it draws.
bool g_bEditorOpen = false;
bool EditorOpen()
{
    return g_bEditorOpen;
}

class ToolkitPictures : public ToolkitOverlayTest {
protected:
    void SetUp() override
    {
        ToolkitOverlayTest::SetUp();
        g_bEditorOpen = false;
        SetGameEditorOpenQuery(&EditorOpen);
        m_Substitutions.Add("%s[Pilot]", "Ada");
    }
    void TearDown() override
    {
        // The rotation test finishes with the flag true, so it is lowered here before the base
        // class tears down.
        g_bEditorOpen = false;
        ToolkitOverlayTest::TearDown();
    }

    // The window covers (40, 30)..(160, 110), the rectangle the comparison test writes out by
    // hand, so both have to change together. An icon of 0 stands for no icon. The title keeps its
    // raw key, which m_Substitutions turns into "Hi Ada".
    static void SetUpWindow(CFrameOverlayJWindowOverlay& overlay, uint32_t theme, bool transparent, uint32_t icon)
    {
        overlay.m_Theme = theme;
        overlay.m_Position = { 40, 30 };
        overlay.m_Size = { 120, 80 };
        overlay.m_bTransparent = transparent;
        overlay.m_IconSequence = icon;
        overlay.SetTitle(CJString("Hi %s[Pilot]"));
    }

    // m_Context holds just a pointer to this list, so it is a fixture member and outlives the
    // draws of a test.
    CTextSubstitutionList m_Substitutions;
};

// The overlay's picture is the window the toolkit draws for the same theme,
// title (translated, then substituted), size, transparency and icon.
TEST_F(ToolkitPictures, AWindowOverlayDrawsWhatTheWindowTreeDraws)
{
    const struct {
        uint32_t m_Theme;
        bool m_bTransparent;
        bool m_bIcon;
    } cases[] = {
        { kAlphaTheme, false, true },
        { kAlphaTheme, true, false },
        { kFilledTheme, false, true },
        { kNoSuchTheme, false, false },
        { kNoSuchTheme, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << c.m_Theme << " transparent " << c.m_bTransparent << " icon "
                                        << c.m_bIcon);
        CFrameOverlayJWindowOverlay overlay;
        SetUpWindow(overlay, c.m_Theme, c.m_bTransparent, c.m_bIcon ? m_Icon : 0);
        std::unique_ptr<CStandAloneFrame> drawn = NewScreen();
        m_Context.m_pTarget = drawn.get();
        m_Context.m_pSubstitutions = &m_Substitutions;
        overlay.Draw(m_Context);
        // Draw has to hand the context back with the same target it was given.
        EXPECT_EQ(m_Context.m_pTarget, drawn.get());

        std::unique_ptr<CStandAloneFrame> expected = NewScreen();
        CThemeSpecifier themeParent(c.m_Theme);
        // The reference gets the finished text, so an overlay that skipped the substitution would
        // differ in its title pixels.
        auto* window = new CJFrameWindow(&themeParent, "Hi Ada");
        window->SetTransparent(c.m_bTransparent);
        window->SetSkinFrameIndex(c.m_bIcon ? int32_t(m_Icon) : 0);
        // The rectangle is given by its edges: 40 + 120 = 160 and 30 + 80 = 110.
        DrawInTree(window, { 40, 30, 160, 110 }, expected.get());

        // Something of the window shows, and only over its rectangle.
        const CRect ink = InkBounds(*expected);
        // Without this check two empty pictures would compare as equal and the case would pass.
        EXPECT_FALSE(ink.IsEmpty());
        EXPECT_GE(ink.left, 40);
        EXPECT_GE(ink.top, 30);
        EXPECT_LE(ink.right, 160);
        EXPECT_LE(ink.bottom, 110);
        // The whole screen is compared, so a stray pixel outside the window fails too.
        EXPECT_EQ(FirstDifference(*drawn, *expected, WholeScreen()), "");
        // c refers into the array, so the pointer difference is the case's index, 0 to 4, and
        // gives each picture its own name.
        SavePicture(*drawn, "jwindow-overlay-" + std::to_string(&c - cases));
        // Equality with the reference would not notice an icon absent from both pictures, so one
        // pixel at (47, 36), 7 right and 6 down from the window's corner, is checked by colour.
        if (c.m_Theme != kNoSuchTheme && c.m_bIcon) {
            EXPECT_TRUE(Same(PixelOf(*drawn, 44 + 3, 34 + 2), kIconColor));
        }
    }
}

TEST_F(ToolkitPictures, AButtonOverlayDrawsWhatTheWindowTreeDrawsForTheButton)
{
    for (const uint32_t theme : { kAlphaTheme, kNoSuchTheme }) {
        SCOPED_TRACE(theme);
        CFrameOverlayJButtonOverlay overlay;
        overlay.m_Theme = theme;
        overlay.m_Position = { 50, 60 };
        overlay.SetTitle(CJString("Fly %s[Pilot]"));
        std::unique_ptr<CStandAloneFrame> drawn = NewScreen();
        m_Context.m_pTarget = drawn.get();
        m_Context.m_pSubstitutions = &m_Substitutions;
        overlay.Draw(m_Context);

        std::unique_ptr<CStandAloneFrame> expected = NewScreen();
        CThemeSpecifier themeParent(theme);
        auto* button = new CJButton(&themeParent, "Fly Ada", nullptr);
        // At the size the toolkit gives it.
        const CRect rect { 50, 60, 50 + button->GetWidth(), 60 + button->GetHeight() };
        // An empty rectangle would leave the comparison below nothing to compare.
        ASSERT_GT(rect.GetWidth(), 0);
        DrawInTree(button, rect, expected.get());

        // The tree also frames the button one pixel outside its rectangle;
        // the overlay draws the button alone.
        EXPECT_EQ(FirstDifference(*drawn, *expected, rect), "");
        EXPECT_EQ(RectText(InkBounds(*drawn)), RectText(rect));
        SavePicture(*drawn, "jbutton-overlay-" + std::to_string(theme));
    }
}

// Turned by 90 degrees the window's picture keeps its middle and swaps its
// extents: it turned about (x + width / 2, y + height / 2). The button turns
// about its centre the same way. While the game's editor is open neither
// turns. (The filled theme: a tiled texture blit through the turning proxy
// draws a single tile.)
TEST_F(ToolkitPictures, RotationTurnsAboutTheMiddleUnlessTheEditorIsOpen)
{
    CFrameOverlayJWindowOverlay window;
    SetUpWindow(window, kFilledTheme, false, 0);
    window.m_Size = { 121, 61 }; // odd sizes: the middle is (100, 60), halved towards 0
    CFrameOverlayJButtonOverlay button;
    button.m_Theme = kAlphaTheme;
    button.m_Position = { 200, 150 };
    button.SetTitle(CJString("Turn me"));
    CThemeSpecifier themeParent(kAlphaTheme);
    // Built with the overlay's own theme and title, because the button's rectangle comes from them
    // and not from a size set here.
    std::unique_ptr<CJButton> sized(button.BuildButton(&themeParent, CJString("Turn me")));
    const CRect buttonRect = sized->GetRect();

    const struct {
        CFrameOverlay* m_pOverlay;
        CRect m_Plain;
    } cases[] = {
        { &window, { 40, 30, 161, 91 } },
        { &button, buttonRect },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_pOverlay->GetClassInfo()->GetName());
        // Halved as whole numbers, like the middle the overlay turns about: 40 + 121 / 2 = 100 for
        // the window.
        const int32_t middleX = c.m_Plain.left + c.m_Plain.GetWidth() / 2;
        const int32_t middleY = c.m_Plain.top + c.m_Plain.GetHeight() / 2;
        for (const bool editorOpen : { false, true }) {
            g_bEditorOpen = editorOpen;
            std::unique_ptr<CStandAloneFrame> drawn = NewScreen();
            m_Context.m_pTarget = drawn.get();
            m_Context.m_Rotation = 90.0f;
            c.m_pOverlay->Draw(m_Context);
            EXPECT_EQ(m_Context.m_pTarget, drawn.get());
            // The rotation must also survive Draw, since the caller's context may serve further
            // overlays.
            EXPECT_EQ(m_Context.m_Rotation, 90.0f);
            const CRect ink = InkBounds(*drawn);
            SavePicture(*drawn, std::string("turned-") + c.m_pOverlay->GetClassInfo()->GetName()
                    + (editorOpen ? "-editor" : ""));
            if (editorOpen) {
                // With the editor open the ink has to match the unturned rectangle exactly; the
                // tolerances below are for the turned picture.
                EXPECT_EQ(RectText(ink), RectText(c.m_Plain));
                continue;
            }
            // The 121 x 61 window should come out about 61 wide and 121 high, give or take 2
            // pixels.
            EXPECT_LE(std::abs(ink.GetWidth() - c.m_Plain.GetHeight()), 2) << ink.GetWidth();
            EXPECT_LE(std::abs(ink.GetHeight() - c.m_Plain.GetWidth()), 2) << ink.GetHeight();
            EXPECT_LE(std::abs((ink.left + ink.right) / 2 - middleX), 1) << ink.left << ".." << ink.right;
            EXPECT_LE(std::abs((ink.top + ink.bottom) / 2 - middleY), 1) << ink.top << ".." << ink.bottom;
        }
    }
}

// Windows and buttons described, moved, and kept out of frames they
// cannot reach: positions and sizes from files may be any 32-bit value.
TEST_F(ToolkitPictures, DescriptionsMovesAndFarPlacements)
{
    CFrameOverlayJWindowOverlay window;
    SetUpWindow(window, kAlphaTheme, false, 0);
    CFrameOverlayJButtonOverlay button;
    button.SetTitle(CJString("Fly %s[Pilot]"));
    CJString name;
    CJString description;
    window.GetClassInfo()->GetFriendlyName(name);
    // The description shows the title as stored, with its key unsubstituted.
    EXPECT_EQ(std::string(window.GetDescription(description, nullptr).GetCString()),
        std::string(name.GetCString()) + " Hi %s[Pilot]");
    button.GetClassInfo()->GetFriendlyName(name);
    EXPECT_EQ(std::string(button.GetDescription(description, nullptr).GetCString()),
        std::string(name.GetCString()) + " Fly %s[Pilot]");

    window.OffsetBy(-50, 7);
    button.OffsetBy(3, -4);
    EXPECT_EQ(PointText(window.m_Position), "-10,37");
    EXPECT_EQ(PointText(button.m_Position), "3,-4");

    // Far positions for both; sizes for the window.
    for (const CPoint at : { CPoint { INT32_MAX, INT32_MAX }, CPoint { INT32_MIN, 0 }, CPoint { 0, INT32_MIN } }) {
        // At INT32_MAX, adding the window's width of 120 no longer fits in 32 bits, so the edges
        // cannot simply be summed as int32_t.
        window.m_Position = button.m_Position = at;
        window.Draw(m_Context);
        button.Draw(m_Context);
    }
    // Back on the screen, so that the size alone decides whether the window is drawn.
    window.m_Position = { 10, 10 };
    for (const CPoint size : { CPoint { INT32_MAX, INT32_MAX }, CPoint { -50, 20 }, CPoint { 20, INT32_MIN } }) {
        // A width of INT32_MAX from x = 10 overflows, and the other two sizes have a negative
        // extent. All three must draw nothing, even though the corner itself is visible.
        window.m_Size = size;
        window.Draw(m_Context);
    }
    // One check at the end is enough: ink left by any of the draws above would still be on the
    // screen.
    EXPECT_TRUE(InkBounds(*m_pScreen).IsEmpty());
}

} // namespace
