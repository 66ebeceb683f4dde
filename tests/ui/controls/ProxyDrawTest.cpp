// Proxy-drawn controls: input only while the owner allows it, nothing drawn
// by the window tree, and drawing through the owner's proxy that leaves the
// proxy as it was.
#include "ui/controls/ProxyDraw.h"

#include "ui/skins/SkinWindowSupport.h"

namespace skins_test {
namespace {

class CountingObject : public CProxyDrawOwnedObject {
public:
    explicit CountingObject(int* deletions)
        : m_pDeletions(deletions)
    {
    }
    ~CountingObject() override { ++*m_pDeletions; }
    int* m_pDeletions;
};

class ProxyDrawTest : public SkinToolkitTest {
protected:
    void SetUp() override
    {
        SkinToolkitTest::SetUp();
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
        m_pButton = new CJButtonProxyDrawTemplate<CJButton>(m_pRoot, "Go", nullptr);
        m_pButton->SetRect(CRect { 100, 100, 140, 120 });
        m_pRoot->AddChild(m_pButton, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    void TearDown() override
    {
        delete m_pRoot;
        SkinToolkitTest::TearDown();
    }
    bool AreaIsPaper(const CRect& r) const
    {
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x)
                if (!IsPaper(x, y))
                    return false;
        return true;
    }
    CJWindow* m_pRoot = nullptr;
    CJButtonProxyDrawTemplate<CJButton>* m_pButton = nullptr;
};

TEST_F(ProxyDrawTest, InputOnlyWhileTheOwnerAllowsIt)
{
    EXPECT_FALSE(m_pButton->OnMouseDown(0, CPoint { 110, 110 }));
    EXPECT_FALSE(m_pButton->OnMouseUp(0, CPoint { 110, 110 }));
    EXPECT_FALSE(m_pButton->OnMouseRepeat(0, CPoint { 110, 110 }));
    EXPECT_FALSE(m_pButton->WasActivated());
    EXPECT_TRUE(m_pButton->OnKeyDown(13));
    EXPECT_FALSE(m_pButton->OnKeyDown('x'));

    m_pButton->SetInputEnabled(true);
    EXPECT_TRUE(m_pButton->OnMouseDown(0, CPoint { 110, 110 }));
    EXPECT_TRUE(m_pButton->OnMouseUp(0, CPoint { 110, 110 }));
    EXPECT_TRUE(m_pButton->WasActivated());

    CFPoint centre;
    m_pButton->GetCentre(centre);
    EXPECT_FLOAT_EQ(centre.x, 120.0f);
    EXPECT_FLOAT_EQ(centre.y, 110.0f);
}

TEST_F(ProxyDrawTest, DrawnOnlyThroughTheProxyWhichKeepsItsOffsetAndClip)
{
    m_pProxy->SetOffset(0, 0);
    m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    m_pRoot->Draw(m_pProxy.get());
    EXPECT_TRUE(AreaIsPaper(CRect { 100, 100, 140, 120 }));

    m_pProxy->SetOffset(-3, -4);
    m_pProxy->SetClipRectangle(CRect { 10, 10, 200, 200 });
    CRect before;
    m_pProxy->GetRect(before);
    const int32_t offsetX = m_pProxy->GetOffsetX();
    const int32_t offsetY = m_pProxy->GetOffsetY();
    m_pButton->DrawThroughProxy(m_pProxy.get());
    CRect after;
    m_pProxy->GetRect(after);
    EXPECT_EQ(windows_test::RectText(after), windows_test::RectText(before));
    EXPECT_EQ(m_pProxy->GetOffsetX(), offsetX);
    EXPECT_EQ(m_pProxy->GetOffsetY(), offsetY);
    // Drawn where the control is on screen, whatever the owner's offset.
    EXPECT_FALSE(IsPaper(100, 110));
    EXPECT_TRUE(IsPaper(98, 110));
}

TEST_F(ProxyDrawTest, OwnedObjectGoesWithTheControlAndCheckBoxesDrawToo)
{
    int deletions = 0;
    auto* box = new CJButtonProxyDrawTemplate<CJCheckBox>(m_pRoot, "Box", nullptr);
    box->SetRect(CRect { 10, 10, 60, 26 });
    m_pRoot->AddChild(box, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    box->SetOwnedObject(new CountingObject(&deletions));
    box->SetChecked(1);
    m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    box->DrawThroughProxy(m_pProxy.get());
    EXPECT_FALSE(IsPaper(10, 10));
    m_pRoot->RemoveChild(box);
    delete box;
    EXPECT_EQ(deletions, 1);

    CJButtonProxyDrawTemplate<CJImageCheckBox> image(m_pRoot, "Image", nullptr);
    EXPECT_TRUE(image.OnKeyDown(13));
    EXPECT_FALSE(image.OnMouseDown(0, CPoint { 1, 1 }));
}

} // namespace
} // namespace skins_test
