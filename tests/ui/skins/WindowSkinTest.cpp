/*
 * Draws button and frame window skins of the classic and alpha themes and checks their sizes,
 * pixels and message handling. A test builds a window that reports a chosen state, attaches a skin
 * and calls the skin directly, so no input or window tree takes part. Drawing goes through
 * m_pProxy and is read back from the screen, where earlier drawings stay until they are painted
 * over or the screen is filled again. Expected sizes follow from the fixed font, 14 pixels high
 * and 6 wide, and its dialog unit of 2 pixels.
 */
#include <vector>

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTrans.h"
#include "objects/messages/Message.h"
#include "ui/skins/AlphaSkins.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicSkinBorder.h"
#include "ui/skins/ClassicSkins.h"
#include "ui/skins/ClassicTheme.h"
#include "SkinWindowSupport.h"

using namespace skins_test;

namespace {

const CColor kRed(255, 0, 0, 255);
const CColor kBorderColor(0, 200, 0, 255);

class WindowSkinTest : public SkinToolkitTest {
protected:
    // Copies the 60 by 40 pixels at the top left, row by row, so two drawings can be compared as
    // whole vectors. A change outside that area goes unnoticed.
    std::vector<uint32_t> Snapshot() const
    {
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 60; ++x)
                pixels.push_back(m_pScreen->GetPixel(x, y));
        return pixels;
    }
    // An alpha theme whose button border is an opaque classic bevel.
    void MakeAlphaTheme(CJWindowAlphaTheme& theme)
    {
        CAlphaSkinData* options = new CAlphaSkinData();
        CClassicSkinBorder* border = new CClassicSkinBorder();
        // All four edge colours are equal, so an edge pixel looks the same whether the bevel is
        // raised or sunken. The face colour differs from them, so tests can tell edge from face.
        border->m_TopOuterColor = border->m_TopInnerColor = kBorderColor;
        border->m_BottomOuterColor = border->m_BottomInnerColor = kBorderColor;
        border->m_BackgroundColor = CColor(0, 0, 90, 255);
        options->m_pButtonBorder.Reset(border);
        theme.m_pOptions.Reset(options);
    }
};

TEST_F(WindowSkinTest, ClassicButtonIsSizedToItsTitle)
{
    TestButton button(nullptr, "Ok");
    button.SetTitleLineGap(1);
    // The gap is set in dialog units and read in pixels: 1 unit reads back as 2.
    ASSERT_EQ(button.GetTitleLineGap(), 2);
    CJWindowClassicButtonSkin skin(&button, GetClassicTheme());
    skin.SetUpButton();
    // "Ok" is two characters of 6 pixels, and 6 more are added: 18.
    EXPECT_EQ(button.GetWidth(), 2 * 6 + 6);
    EXPECT_EQ(button.GetHeight(), 20);

    button.SetTitle(CJString());
    skin.SetUpButton();
    // An empty title gets the width of three characters, 3 * 6 + 6 = 24, so the button does not
    // shrink to its edges.
    EXPECT_EQ(button.GetWidth(), 3 * 6 + 6);
}

TEST_F(WindowSkinTest, ClassicButtonWithOnlyANormalImageMovesItWhilePressed)
{
    std::unique_ptr<CStandAloneFrame> image(SolidFrame(4, 4, kRed));
    TestButton button(nullptr, "Ok");
    button.SetTitleLineGap(0);
    button.SetPositionAndSize(0, 0, 20, 20);
    button.m_pNormal = image.get();
    CJWindowClassicButtonSkin skin(&button, GetClassicTheme());

    skin.Draw(m_pProxy.get());
    EXPECT_TRUE(IsColor(2, 2, kRed));
    EXPECT_TRUE(IsPaper(4, 4)); // no texture face, no title
    // Kept now because the same pixel is drawn again below in the pressed state.
    const CColor raisedEdge = Pixel(0, 10);

    // The skin leaves paper showing inside the button, so without this fill the released image
    // would still be visible under the pressed one.
    m_pScreen->FillWithColor(kPaper);
    button.m_bPressed = button.m_bHover = true;
    skin.Draw(m_pProxy.get());
    // This pixel was paper when released. The 4 by 4 image now covers it but stops short of (5,
    // 5), so it has moved towards the bottom right.
    EXPECT_TRUE(IsColor(4, 4, kRed));
    EXPECT_TRUE(IsPaper(5, 5));
    // Raised: light top-left edge; sunken: dark.
    EXPECT_GT(raisedEdge.GetRed(), kPaper.GetRed());
    EXPECT_LT(Pixel(0, 10).GetRed(), kPaper.GetRed());
}

TEST_F(WindowSkinTest, DisabledImagesAreFadedAndTheOpacityIsRestored)
{
    std::unique_ptr<CStandAloneFrame> image(SolidFrame(4, 4, kRed));
    TestButton disabled(nullptr, "");
    disabled.SetTitleLineGap(0);
    disabled.SetPositionAndSize(0, 0, 20, 20);
    disabled.m_pNormal = image.get();
    disabled.SetEnabled(false);
    CJWindowClassicButtonSkin disabledSkin(&disabled, GetClassicTheme());
    disabledSkin.Draw(m_pProxy.get());
    const CColor faded = Pixel(2, 2);
    EXPECT_FALSE(Same(faded, kRed));
    // Red 255 is laid over a background of 10 at an opacity of 0.4: 10 + 0.4 * 245 = 108, with 4
    // levels of tolerance.
    EXPECT_NEAR(faded.GetRed(), 10 + 0.4 * (255 - 10), 4);
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);

    TestButton enabled(nullptr, "");
    enabled.SetTitleLineGap(0);
    enabled.SetPositionAndSize(30, 0, 20, 20);
    enabled.m_pNormal = image.get();
    CJWindowClassicButtonSkin enabledSkin(&enabled, GetClassicTheme());
    // The offset places the skin's own pixel (2, 2) at (32, 2) on the screen, beside the faded
    // button.
    m_pProxy->SetOffset(-30, 0);
    enabledSkin.Draw(m_pProxy.get());
    EXPECT_TRUE(IsColor(32, 2, kRed));

    // Whatever opacity the modes had before, they have it again after.
    CBlitTrans::GetInstance().SetOpacity(0.75f);
    // The two values differ from each other and from 1, so a skin that simply set both modes to 1,
    // or mixed them up, would fail.
    CBlitNormalWrapAny::GetInstance().SetOpacity(0.5f);
    disabledSkin.Draw(m_pProxy.get());
    EXPECT_EQ(CBlitTrans::GetInstance().GetOpacity(), 0.75f);
    EXPECT_EQ(CBlitNormalWrapAny::GetInstance().GetOpacity(), 0.5f);
    // The modes are shared instances that outlive the test, so full opacity is put back for the
    // tests that follow.
    CBlitTrans::GetInstance().SetOpacity(1.0f);
    CBlitNormalWrapAny::GetInstance().SetOpacity(1.0f);
}

TEST_F(WindowSkinTest, AlphaButtonKeepsItsBorderAndTitleWhilePressedUnlessTold)
{
    CJWindowAlphaTheme theme;
    MakeAlphaTheme(theme);
    TestButton button(nullptr, "Go");
    CJWindowAlphaButtonSkin skin(&button, &theme);
    EXPECT_FALSE(button.IsAlwaysFramed());
    EXPECT_EQ(button.GetTitleLineGap(), 2 * 2); // two dialog units of 2 pixels
    skin.SetUpButton();
    // Title 12, a gap of 4 on both sides and 2 more make 22. The height uses 16 in place of 12 and
    // gives 26.
    EXPECT_EQ(button.GetWidth(), 12 + 2 * 4 + 2);
    EXPECT_EQ(button.GetHeight(), 16 + 2 * 4 + 2);

    theme.GetOptions()->m_bTextOffsetWhenPressed = false;
    skin.Draw(m_pProxy.get());
    EXPECT_TRUE(IsColor(0, 0, kBorderColor));
    EXPECT_TRUE(IsColor(3, 3, CColor(0, 0, 90, 255)));
    const std::vector<uint32_t> released = Snapshot();
    button.m_bPressed = button.m_bHover = true;
    skin.Draw(m_pProxy.get());
    // The screen is not filled in between: the opaque face covers the first drawing, so equal
    // snapshots mean that border and title were drawn alike in both states.
    EXPECT_EQ(Snapshot(), released);

    theme.GetOptions()->m_bTextOffsetWhenPressed = true;
    skin.Draw(m_pProxy.get());
    // Only the option has changed since the last drawing, so the difference comes from the title
    // moving.
    EXPECT_NE(Snapshot(), released);
}

TEST_F(WindowSkinTest, RemoveButtonBorderIsOnlyHandledByTheAlphaSkin)
{
    CJWindowAlphaTheme theme;
    MakeAlphaTheme(theme);
    TestButton button(nullptr, "Go");
    button.SetPositionAndSize(0, 0, 30, 20);
    CJWindowAlphaButtonSkin skin(&button, &theme);
    CMessage remove(CMessage::GetTypeId("Remove Button Border"));
    CMessage other(CMessage::GetTypeId("Something Else"));
    EXPECT_FALSE(skin.HandleMessage(&other));
    EXPECT_TRUE(skin.HandleMessage(&remove));
    EXPECT_TRUE(skin.IsWithoutBorder());
    EXPECT_TRUE(button.IsTransparent());
    skin.Draw(m_pProxy.get());
    // With the border in place these two pixels had the edge and face colours in the test above;
    // now the paper shows through at both.
    EXPECT_TRUE(IsPaper(0, 0));
    EXPECT_TRUE(IsPaper(3, 3));

    TestButton classic(nullptr, "Go");
    CJWindowClassicButtonSkin classicSkin(&classic, GetClassicTheme());
    // The same message that the alpha skin accepted is declined here, and the button stays opaque.
    EXPECT_FALSE(classicSkin.HandleMessage(&remove));
    EXPECT_FALSE(classic.IsTransparent());
}

TEST_F(WindowSkinTest, FrameWindowTitleHeights)
{
    CJWindowAlphaTheme theme;
    MakeAlphaTheme(theme);
    TestFrameWindow untitled(nullptr, "");
    TestFrameWindow titled(nullptr, "Options");
    CJWindowClassicFrameWindowSkin classicUntitled(&untitled, GetClassicTheme());
    CJWindowClassicFrameWindowSkin classicTitled(&titled, GetClassicTheme());
    CJWindowAlphaFrameWindowSkin alphaUntitled(&untitled, &theme);
    CJWindowAlphaFrameWindowSkin alphaTitled(&titled, &theme);
    EXPECT_EQ(classicUntitled.GetTitleHeight(), 0);
    EXPECT_EQ(alphaUntitled.GetTitleHeight(), 0);
    // Font height 14, four dialog units of 2 pixels and 2 more: 24.
    EXPECT_EQ(classicTitled.GetTitleHeight(), 14 + 4 * 2 + 2);
    EXPECT_EQ(alphaTitled.GetTitleHeight(), 14 + 4 * 2 + 2);
    // Set after the skins were built, so the height is worked out from the options at each call.
    // The offset replaces the computed 24 instead of adding to it, and a window without a title
    // stays at 0.
    theme.GetOptions()->m_ContentsOffset = 30;
    EXPECT_EQ(alphaTitled.GetTitleHeight(), 30);
    EXPECT_EQ(alphaUntitled.GetTitleHeight(), 0);
}

} // namespace
