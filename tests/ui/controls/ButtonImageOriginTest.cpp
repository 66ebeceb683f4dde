// An image button placed from its images: its content origin is the images'
// top-left about their hot spot, negative when the hot spot lies inside, so
// that the hot spot lands where the owner asked, for drawing and hit tests.
#include "ui/controls/Button.h"

#include "ui/skins/SkinWindowSupport.h"

namespace skins_test {
namespace {

class ButtonImageOriginTest : public SkinToolkitTest {
protected:
    void SetUp() override
    {
        SkinToolkitTest::SetUp();
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
        m_pButton = new CJButton(m_pRoot, "Go", nullptr);
        m_pRoot->AddChild(m_pButton, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    void TearDown() override
    {
        delete m_pRoot;
        SkinToolkitTest::TearDown();
    }
    CJWindow* m_pRoot = nullptr;
    CJButton* m_pButton = nullptr;
};

TEST_F(ButtonImageOriginTest, HotSpotLandsOnTheGivenPoint)
{
    // 6 x 4, hot spot (2, 3): the images span (-2, -3)..(4, 1) about it.
    const CColor red(255, 0, 0, 255);
    CStandAloneFrame* normal = SolidFrame(6, 4, CColor(0, 0, 255, 255), 2, 3);
    CStandAloneFrame* pressed = SolidFrame(6, 4, red, 2, 3);
    Add("Normal", normal);
    Add("Pressed", pressed);
    m_pButton->SetImages(normal, pressed, nullptr, true, 50, 60);
    EXPECT_EQ(windows_test::RectText(m_pButton->GetRect()), "48,57,54,61");
    EXPECT_EQ(m_pButton->GetScrollX(), -2);
    EXPECT_EQ(m_pButton->GetScrollY(), -3);

    // Just activated, it shows its pressed image.
    m_pButton->Activate();
    m_pProxy->SetOffset(0, 0);
    m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    m_pRoot->Draw(m_pProxy.get());
    // The whole image, exactly over the button's rectangle.
    for (const CPoint& p : { CPoint { 48, 57 }, CPoint { 53, 60 }, CPoint { 50, 60 } })
        EXPECT_TRUE(IsColor(p.x, p.y, red)) << p.x << "," << p.y;
    for (const CPoint& p : { CPoint { 47, 57 }, CPoint { 54, 60 }, CPoint { 50, 61 } })
        EXPECT_TRUE(IsPaper(p.x, p.y)) << p.x << "," << p.y;
}

TEST_F(ButtonImageOriginTest, HitTestReadsTheImageAtTheSamePlace)
{
    // A pressed image opaque only in its left half decides the hit test.
    CStandAloneFrame* pressed = MakeFrame(
        6, 4, [](int32_t x, int32_t) { return x < 3 ? CColor(0, 255, 0, 255) : CColor(0, 0, 0, 0); }, 2, 3);
    CStandAloneFrame* hover = SolidFrame(6, 4, CColor(0, 0, 255, 255), 2, 3);
    Add("Pressed", pressed);
    Add("Hover", hover);
    m_pButton->SetImages(hover, pressed, hover, true, 50, 60);
    EXPECT_TRUE(m_pButton->HitTest(CPoint { 48, 58 }));
    EXPECT_TRUE(m_pButton->HitTest(CPoint { 50, 58 }));
    EXPECT_FALSE(m_pButton->HitTest(CPoint { 51, 58 }));
    EXPECT_FALSE(m_pButton->HitTest(CPoint { 53, 60 }));
}

} // namespace
} // namespace skins_test
