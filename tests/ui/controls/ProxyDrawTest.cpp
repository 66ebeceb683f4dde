// Proxy-drawn controls: input only while the owner allows it, nothing drawn
// by the window tree, and drawing through the owner's proxy that leaves the
// proxy as it was.
#include "ui/controls/ProxyDraw.h"

#include <memory>

#include "ui/skins/SkinWindowSupport.h"

namespace skins_test {
namespace {

// Checks controls that the window tree leaves undrawn and that appear only when DrawThroughProxy
// is called, together with the links that point at them. The fixture puts one such button under a
// root window, with input still disabled, as a test that clicks it has to allow input first. A
// link and its control each know of the other: the control counts its links in a registry, and
// whichever is destroyed first has to detach itself. The link tests destroy them in both orders,
// including a control deleted in the middle of its own click.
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
        // Right and bottom are exclusive, so a control's own rectangle can be passed in as it is.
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
    // Key 13 is answered with true even while input is disabled, unlike the mouse calls above; 'x'
    // is not.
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

    // An offset and a clip unlike those of the plain draw above, so that a proxy reset to plain
    // values would not pass for one put back as it was.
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
    // The two pixels catch a shift either way: moved 3 to the left the control would ink x 98, and
    // moved 3 to the right it would leave x 100 as paper.
    EXPECT_TRUE(IsPaper(98, 110));
}

TEST_F(ProxyDrawTest, OwnedObjectGoesWithTheControlAndCheckBoxesDrawToo)
{
    int deletions = 0;
    auto* box = new CJButtonProxyDrawTemplate<CJCheckBox>(m_pRoot, "Box", nullptr);
    box->SetRect(CRect { 10, 10, 60, 26 });
    m_pRoot->AddChild(box, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    // The control takes ownership: the test never deletes the object itself, and the count reaches
    // 1 once the box is deleted.
    box->SetOwnedObject(new CountingObject(&deletions));
    box->SetChecked(1);
    m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    box->DrawThroughProxy(m_pProxy.get());
    EXPECT_FALSE(IsPaper(10, 10));
    m_pRoot->RemoveChild(box);
    delete box;
    EXPECT_EQ(deletions, 1);

    // This one lives on the stack and is not added to the root, which would otherwise hold a child
    // it must not delete.
    CJButtonProxyDrawTemplate<CJImageCheckBox> image(m_pRoot, "Image", nullptr);
    EXPECT_TRUE(image.OnKeyDown(13));
    EXPECT_FALSE(image.OnMouseDown(0, CPoint { 1, 1 }));
}

// A parent that deletes the control that notifies it, from inside the
// click's dispatch, and notes whether the link was already cleared then.
class DeletingParent : public CJWindow {
public:
    explicit DeletingParent(CProxyDrawLink* link)
        : CJWindow(nullptr)
        , m_pLink(link)
    {
    }
    void OnCommand(CJWindow* sender, uint32_t code) override
    {
        // Other notices must not delete the sender, which has to last until its click.
        if (code != kCommandActivated)
            return;
        delete sender;
        // The link is read here, still inside the dispatch. A check made after the click could not
        // tell a link cleared by the destructor from one cleared when the dispatch ended.
        m_bLinkClearedAtDelete = m_pLink->Get() == nullptr;
    }
    CProxyDrawLink* m_pLink;
    bool m_bLinkClearedAtDelete = false;
};

TEST_F(ProxyDrawTest, LinkIsClearedWhenTheControlIsDeleted)
{
    CProxyDrawLink link;
    EXPECT_EQ(m_pButton->GetLinks(), nullptr); // made on first need
    link.Set(m_pButton);
    ASSERT_NE(m_pButton->GetLinks(), nullptr);
    EXPECT_EQ(m_pButton->GetLinks()->GetCount(), 1u);
    // The link holds the mix-in part of the control, so the button pointer is converted to that
    // base before comparing.
    EXPECT_EQ(link.Get(), static_cast<CJWindowControlProxyDrawMixIn*>(m_pButton));

    delete m_pButton;
    // TearDown still deletes the root, so a control deleted directly must also have left its
    // parent's list of children.
    m_pButton = nullptr;
    EXPECT_EQ(link.Get(), nullptr);
}

TEST_F(ProxyDrawTest, LinkIsClearedAtOnceWhenTheControlIsDeletedDuringADispatch)
{
    CProxyDrawLink link;
    auto* parent = new DeletingParent(&link);
    parent->SetRect(CRect { 0, 0, 200, 200 });
    m_pRoot->AddChild(parent, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    auto* button = new CJButtonProxyDrawTemplate<CJButton>(parent, "Gone", nullptr);
    button->SetRect(CRect { 20, 20, 60, 40 });
    parent->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    // Without this the button would refuse the mouse and the parent would never hear of an
    // activation.
    button->SetInputEnabled(true);
    link.Set(button);

    // The click runs inside the tree's dispatch: the button's block outlives
    // its destructor until the dispatch ends, its links do not.
    EXPECT_TRUE(m_pRoot->OnMouseDown(0, CPoint { 30, 30 }));
    // The release activates the button and so deletes it; from here on the local pointer must not
    // be used.
    m_pRoot->OnMouseUp(0, CPoint { 30, 30 });
    EXPECT_TRUE(parent->m_bLinkClearedAtDelete);
    EXPECT_EQ(link.Get(), nullptr);
    // Nobody called RemoveChild, so the deleted button took itself out of its parent.
    EXPECT_EQ(parent->GetFirstChild(), nullptr);
    // Pointing the cleared link elsewhere touches nothing of the old button.
    link.Set(m_pButton);
    EXPECT_EQ(m_pButton->GetLinks()->GetCount(), 1u);
}

TEST_F(ProxyDrawTest, MovingALinkLeavesTheFormerControlsRegistry)
{
    auto* other = new CJButtonProxyDrawTemplate<CJCheckBox>(m_pRoot, "Other", nullptr);
    m_pRoot->AddChild(other, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    CProxyDrawLink link(m_pButton);
    CProxyDrawLink second(m_pButton);
    link.Set(other);
    // Both links started on the button; moving one leaves 1 there and adds 1 to the other control.
    EXPECT_EQ(m_pButton->GetLinks()->GetCount(), 1u);
    EXPECT_EQ(other->GetLinks()->GetCount(), 1u);

    // Deleting the former control clears only the link still aimed at it.
    delete m_pButton;
    m_pButton = nullptr;
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(link.Get(), static_cast<CJWindowControlProxyDrawMixIn*>(other));
    link.Set(nullptr);
    // The registry stays in place when its last link leaves, so the count can still be read and is
    // 0.
    EXPECT_EQ(other->GetLinks()->GetCount(), 0u);
}

TEST_F(ProxyDrawTest, LinkDestroyedFirstLeavesNothingBehind)
{
    {
        CProxyDrawLink first(m_pButton);
        // Locals go in reverse order, so this newer link leaves the registry before the older one.
        auto second = std::make_unique<CProxyDrawLink>(m_pButton);
        EXPECT_EQ(m_pButton->GetLinks()->GetCount(), 2u);
    }
    EXPECT_EQ(m_pButton->GetLinks()->GetCount(), 0u);
    // Under AddressSanitizer: the control's destruction reaches no dead link.
    delete m_pButton;
    // The root is deleted later in TearDown, and the fixture should not keep a pointer to a
    // control that is gone.
    m_pButton = nullptr;
}

} // namespace
} // namespace skins_test
