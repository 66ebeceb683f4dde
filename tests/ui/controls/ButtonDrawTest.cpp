// Drawing the push button through its skin: the one-frame pressed look and
// the enlarged face of a hovered button that grows.
#include "ui/controls/Button.h"

#include "ui/skins/SkinWindowSupport.h"

namespace skins_test {
namespace {

// Draws one button inside a root window onto a paper-coloured screen and reads the pixels back to
// see how far its face reaches. The fixture builds the tree, and DrawScene repaints the paper
// first, so a check sees the latest draw alone. The second test draws nothing and reads the
// rectangle, framing and tool tip that SetImages leaves behind.
class ButtonDrawTest : public SkinToolkitTest {
protected:
    void SetUp() override
    {
        SkinToolkitTest::SetUp();
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
        m_pButton = new CJButton(m_pRoot, "Go", nullptr);
        m_pButton->SetRect(CRect { 100, 100, 140, 120 });
        m_pRoot->AddChild(m_pButton, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    void TearDown() override
    {
        delete m_pRoot;
        SkinToolkitTest::TearDown();
    }
    void DrawScene()
    {
        m_pScreen->FillWithColor(kPaper);
        m_pProxy->SetOffset(0, 0);
        m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
        m_pRoot->Draw(m_pProxy.get());
    }
    bool ColumnIsPaper(int32_t x) const
    {
        // Rows 95 to 124 are exactly those of the face at scale 1.5: 20 high becomes 30 about y
        // 110.
        for (int32_t y = 95; y < 125; ++y)
            if (!IsPaper(x, y))
                return false;
        return true;
    }
    CJWindow* m_pRoot = nullptr;
    CJButton* m_pButton = nullptr;
};

TEST_F(ButtonDrawTest, ActivationShowsForOneDrawAndGrowthEnlargesTheFace)
{
    m_pButton->Activate();
    DrawScene();
    // The draw itself uses up the activation mark, so a second DrawScene would show the button at
    // rest.
    EXPECT_FALSE(m_pButton->WasActivatedSinceDrawn());
    EXPECT_FALSE(ColumnIsPaper(100));
    EXPECT_TRUE(ColumnIsPaper(94));

    // Scale 1.5 about the centre: 40 wide becomes 60, from x 90.
    m_pButton->SetHoverScale(0.5f, 0.1f);
    m_pButton->OnMouseMove(CPoint { 110, 110 }, CPoint {}, nullptr);
    m_pButton->Update(0.1f);
    // One update of the full adjust time, 0.1, completes the growth to 1 + 0.5.
    ASSERT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.5f);
    DrawScene();
    // Column 94 was paper at normal size and now lies inside 90 to 150, while 85 is still outside.
    EXPECT_FALSE(ColumnIsPaper(94));
    EXPECT_TRUE(ColumnIsPaper(85));
}

TEST_F(ButtonDrawTest, ImagesSizeAndPlaceTheButtonAndTheTitleBecomesTheToolTip)
{
    CStandAloneFrame* normal = SolidFrame(4, 4, CColor(255, 0, 0, 255), 2, 2);
    CStandAloneFrame* pressed = SolidFrame(6, 2, CColor(0, 255, 0, 255));
    Add("ButtonNormal", normal);
    Add("ButtonPressed", pressed);
    m_pButton->SetImages(normal, pressed, nullptr, true, 50, 60);
    // The union about the hot spots is (-2, -2, 6, 2).
    EXPECT_EQ(m_pButton->GetTitleLineGap(), 0);
    EXPECT_FALSE(m_pButton->IsAlwaysFramed());
    // Moved to (50, 60), the union gives 50 - 2, 60 - 2, 50 + 6 and 60 + 2.
    EXPECT_EQ(windows_test::RectText(m_pButton->GetRect()), "48,58,56,62");
    EXPECT_STREQ(m_pButton->GetToolTip().GetCString(), "Go");
}

} // namespace
} // namespace skins_test
