// The two looks side by side with the guard pictures: a titled frame
// window holding buttons in each state and a static text, and each border
// kind on its own.
#include <functional>
#include <memory>
#include <vector>

#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "support/GoldenImage.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/AlphaSkins.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicSkinBorder.h"
#include "ui/skins/ClassicSkins.h"
#include "ui/skins/ClassicTheme.h"
#include "ui/skins/SegmentedImageSkinBorder.h"
#include "ui/support/HeadlessScreen.h"
#include "SkinWindowSupport.h"

using namespace skins_test;

namespace {

// Builds both scenes from the same test images and helpers. The helpers draw through m_pProxy and
// never name the target, so a scene can go to the in-memory frame or, once the proxy is exchanged,
// to the headless screen. The toolkit's shared image pointers are set for each test and cleared
// after it.
class SkinGoldenTest : public SkinToolkitTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because it enters the images whose indexes are used below.
        SkinToolkitTest::SetUp();
        ToolkitState& state = GetToolkitState();
        state.m_bSharedImagesLoaded = true;
        // The toolkit state holds plain pointers to library frames, and active and inactive
        // windows share one picture.
        state.m_pWindowTexture = state.m_pInactiveWindowTexture = Image(m_Images.m_Texture);
        // Blue rises from 120 to 120 + 8 * 7 = 176 across the tile, so its repeats are visible. It
        // is not in the frame library, so the fixture owns it.
        m_pTitleTile.reset(MakeFrame(8, 8, [](int32_t x, int32_t) { return CColor(40, 60, uint32_t(120 + 8 * x), 255); }));
        state.m_pWindowTitleTile = state.m_pInactiveWindowTitleTile = m_pTitleTile.get();
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so that the state does not keep pointers to
        // frames that are about to go.
        ToolkitState& state = GetToolkitState();
        state.m_pWindowTexture = state.m_pInactiveWindowTexture = nullptr;
        state.m_pWindowTitleTile = state.m_pInactiveWindowTitleTile = nullptr;
        SkinToolkitTest::TearDown();
    }
    static CFrame* Image(int32_t index) { return GetFrameList().GetAt(uint32_t(index)); }

    // Draws through the proxy as the window tree does: origin at the
    // window's screen position, clipped to its rectangle.
    void DrawWindow(const CJWindow& window, int32_t originX, int32_t originY, const std::function<void()>& draw)
    {
        // With the offset at zero the clip is taken in screen coordinates. The offset set
        // afterwards moves only the origin: for a window at (18, 36) it is (-18, -36), and the
        // window's (0, 0) lands on its corner.
        m_pProxy->SetOffset(0, 0);
        m_pProxy->SetClipRectangle({ originX, originY, originX + window.GetWidth(), originY + window.GetHeight() });
        m_pProxy->SetOffset(-originX, -originY);
        draw();
        // Back to the whole screen with no offset, because DrawBorders gives its rectangles in
        // screen coordinates.
        m_pProxy->SetOffset(0, 0);
        m_pProxy->SetClipRectangle({ 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    }

    // Five buttons: normal, hover, pressed, checked, disabled.
    void DrawButtons(TestFrameWindow& frameWindow, const std::function<CButtonSkin*(TestButton*)>& makeSkin,
        int32_t originX, int32_t originY)
    {
        const char* titles[5] = { "Normal", "Hover", "Pressed", "Checked", "Off" };
        for (int i = 0; i < 5; ++i) {
            TestButton* button = new TestButton(&frameWindow, titles[i]);
            frameWindow.AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
            // The skin is freed at the end of each round, while the button stays a child of the
            // frame window. Nothing may draw the button through this skin later.
            std::unique_ptr<CButtonSkin> skin(makeSkin(button));
            skin->SetUpButton();
            // Only the position and width are chosen here; the height is the one the button has
            // after SetUpButton. The position must agree with the origin passed to DrawWindow
            // below, which does not ask the window where it is.
            button->SetPositionAndSize(10, 30 + 24 * i, 90, button->GetHeight());
            // The pressed button also counts as hovered, as it would under the mouse. Each of the
            // other states is set on one button alone.
            button->m_bHover = i == 1 || i == 2;
            button->m_bPressed = i == 2;
            button->m_CheckState = i == 3 ? 1 : 0;
            button->SetEnabled(i != 4);
            DrawWindow(*button, originX + 10, originY + 30 + 24 * i, [&] { skin->Draw(m_pProxy.get()); });
        }
    }
    void DrawBorders(CJWindowAlphaTheme* theme, int32_t x)
    {
        // The three borders stand side by side below the frame windows, which end at row 162 at
        // the latest. With x = 160 the last one ends at 314, inside the 320-pixel screen.
        CClassicSkinBorder classic;
        classic.m_BackgroundTexture = m_Images.m_Texture;
        classic.m_TextureMargin = 2;
        classic.DrawBackground(nullptr, m_pProxy.get(), { x, 170, x + 40, 230 }, theme);
        classic.DrawBorder(nullptr, m_pProxy.get(), { x, 170, x + 40, 230 }, theme, false);
        CAlphaSkinBorder alpha;
        SetAlphaFrame(alpha);
        // Two pixels smaller at the top and bottom than its neighbours, because the highlights
        // reach two pixels outside: rows 172..227 grow to 170..229, the same as the other two.
        alpha.DrawBackground(nullptr, m_pProxy.get(), { x + 52, 172, x + 92, 228 }, theme);
        alpha.DrawBorder(nullptr, m_pProxy.get(), { x + 52, 172, x + 92, 228 }, theme, false);
        CSegmentedImageSkinBorder segmented;
        segmented.m_BackgroundImage = m_Images.m_Segment;
        // Borders of 10 leave 44 image pixels to tile, while the middle of this 50 x 60 rectangle
        // is 30 x 40, so it shows a single cut tile.
        segmented.m_LeftBorderWidth = segmented.m_RightBorderWidth = 10;
        segmented.m_TopBorderHeight = segmented.m_BottomBorderHeight = 10;
        segmented.DrawBackground(nullptr, m_pProxy.get(), { x + 104, 170, x + 154, 230 }, theme);
    }
    void SetAlphaFrame(CAlphaSkinBorder& border)
    {
        border.m_BackgroundTexture = m_Images.m_Texture;
        // Only two opposite corners get a shape, so the picture holds shaped and plain corners
        // together.
        border.m_TopLeftAlpha = border.m_BottomRightAlpha = m_Images.m_CornerAlpha;
        int32_t* fields[8] = { &border.m_TopLeftHighlight, &border.m_TopCenterHighlight, &border.m_TopRightHighlight,
            &border.m_CenterLeftHighlight, &border.m_CenterRightHighlight, &border.m_BottomLeftHighlight,
            &border.m_BottomCenterHighlight, &border.m_BottomRightHighlight };
        for (int i = 0; i < 8; ++i)
            *fields[i] = m_Images.m_Highlight[i];
        border.m_SpecialTopRightHighlight = m_Images.m_SpecialTopRight;
        border.m_TopCenterDecal = m_Images.m_Decal;
    }
    void DrawStaticText(TestFrameWindow& frameWindow, int32_t originX, int32_t originY)
    {
        TestStaticText* text = new TestStaticText(&frameWindow, "Static");
        frameWindow.AddChild(text, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        // The buttons end at 10 + 90 = 100, so the text stands clear of them.
        text->SetPositionAndSize(110, 30, 40, 16);
        DrawWindow(*text, originX + 110, originY + 30, [&] { text->DrawTitle(m_pProxy.get(), 0, 0, 0); });
    }

    void DrawClassicScene()
    {
        CJWindow root(nullptr);
        root.SetPositionAndSize(0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight));
        TestFrameWindow* frameWindow = new TestFrameWindow(&root, "Classic");
        root.AddChild(frameWindow, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        frameWindow->SetPositionAndSize(8, 6, 160, 156);
        CJWindowClassicFrameWindowSkin skin(frameWindow, GetClassicTheme());
        // The order is part of the picture: background first, then buttons and text, and the
        // overlay last so that it lies over the children. DrawAlphaScene keeps the same order.
        DrawWindow(*frameWindow, 8, 6, [&] { skin.DrawBackground(m_pProxy.get()); });
        DrawButtons(*frameWindow, [](TestButton* b) { return new CJWindowClassicButtonSkin(b, GetClassicTheme()); }, 8, 6);
        DrawStaticText(*frameWindow, 8, 6);
        DrawWindow(*frameWindow, 8, 6, [&] { skin.DrawOverlay(m_pProxy.get()); });
        DrawBorders(nullptr, 8);
        // The blend object is shared by all drawing, so a skin that left its opacity changed would
        // alter whatever is drawn next, in this test or another.
        EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
    }
    void DrawAlphaScene()
    {
        // Declared before the windows and the skin that are given its address, so it is destroyed
        // after them.
        CJWindowAlphaTheme theme;
        CAlphaSkinData* options = new CAlphaSkinData();
        CAlphaSkinBorder* windowBorder = new CAlphaSkinBorder();
        SetAlphaFrame(*windowBorder);
        options->m_pWindowBorder.Reset(windowBorder);
        CClassicSkinBorder* buttonBorder = new CClassicSkinBorder();
        // Normal and hovered buttons differ only in this colour, while the pressed one uses a
        // segmented image. A mix-up of states therefore shows at once in the picture.
        buttonBorder->m_BackgroundColor = CColor(30, 40, 90, 255);
        options->m_pButtonBorder.Reset(buttonBorder);
        CClassicSkinBorder* hoverBorder = new CClassicSkinBorder();
        hoverBorder->m_BackgroundColor = CColor(60, 80, 160, 255);
        options->m_pHoverButtonBorder.Reset(hoverBorder);
        CSegmentedImageSkinBorder* pressedBorder = new CSegmentedImageSkinBorder();
        pressedBorder->m_BackgroundImage = m_Images.m_Segment;
        pressedBorder->m_LeftBorderWidth = pressedBorder->m_RightBorderWidth = 4;
        pressedBorder->m_TopBorderHeight = pressedBorder->m_BottomBorderHeight = 4;
        options->m_pPressedButtonBorder.Reset(pressedBorder);
        options->m_HeadingOffset = 2;
        theme.m_pOptions.Reset(options);

        CJWindow screen(nullptr);
        screen.SetTheme(&theme);
        screen.SetPositionAndSize(0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight));
        TestFrameWindow* frameWindow = new TestFrameWindow(&screen, "Alpha");
        screen.AddChild(frameWindow, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        frameWindow->SetPositionAndSize(12, 10, 156, 150);
        // Together with the special image from SetAlphaFrame, this puts the magenta corner at the
        // top right of the frame.
        frameWindow->m_bCloseButton = true;
        CJWindowAlphaFrameWindowSkin skin(frameWindow, &theme);
        DrawWindow(*frameWindow, 12, 10, [&] { skin.DrawBackground(m_pProxy.get()); });
        DrawButtons(*frameWindow, [&](TestButton* b) { return new CJWindowAlphaButtonSkin(b, &theme); }, 12, 10);
        DrawStaticText(*frameWindow, 12, 10);
        DrawWindow(*frameWindow, 12, 10, [&] { skin.DrawOverlay(m_pProxy.get()); });
        DrawBorders(&theme, 160);
        EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
    }
    // The same scene drawn onto the headless screen frame and read back.
    void ExpectSceneOnTheScreen(const std::function<void()>& draw, const char* golden)
    {
        ui_test::ScopedHeadlessScreen screen(kScreenWidth, kScreenHeight);
        ASSERT_TRUE(screen.Open());
        // The same paper colour as the in-memory frame, since untouched pixels are compared too.
        GetScreenFrame().FillWithColor(kPaper);
        m_pProxy = std::make_unique<COffsetClippedProxyFrame>(&GetScreenFrame());
        draw();
        // Drawing is finished, so the proxy goes back to the in-memory frame before the headless
        // screen leaves scope. Otherwise the fixture would be left with a proxy onto the screen's
        // frame.
        m_pProxy = std::make_unique<COffsetClippedProxyFrame>(m_pScreen.get());
        std::vector<uint32_t> pixels;
        uint32_t width = 0;
        uint32_t height = 0;
        ASSERT_TRUE(ui_test::ScopedHeadlessScreen::ReadBack(pixels, width, height));
        // The golden is the frame's picture; the screen is only compared with it.
        if (golden::UpdatingGoldens())
            return;
        EXPECT_TRUE(
            golden::MatchesGolden(golden::PictureOfOpaquePixels(pixels, width, height), golden, "screen"));
    }

    std::unique_ptr<CStandAloneFrame> m_pTitleTile;
};

TEST_F(SkinGoldenTest, ClassicLook)
{
    DrawClassicScene();
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(*m_pScreen), "ui/skins_classic", "frame"));
}

TEST_F(SkinGoldenTest, ClassicLookOnTheScreen)
{
    // Uses the same golden name as ClassicLook, so one picture holds both targets to the same
    // pixels. The alpha pair below does likewise.
    ExpectSceneOnTheScreen([this] { DrawClassicScene(); }, "ui/skins_classic");
}

TEST_F(SkinGoldenTest, AlphaLook)
{
    DrawAlphaScene();
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(*m_pScreen), "ui/skins_alpha", "frame"));
}

TEST_F(SkinGoldenTest, AlphaLookOnTheScreen)
{
    ExpectSceneOnTheScreen([this] { DrawAlphaScene(); }, "ui/skins_alpha");
}

} // namespace
