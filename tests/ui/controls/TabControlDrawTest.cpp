// Drawing the tab control: the page frame stays open under the current tab.
#include "ui/controls/TabControl.h"

#include <string>

#include "graphics/blit/BlitTrans.h"
#include "ui/skins/SkinWindowSupport.h"

namespace skins_test {
namespace {

using TabControlDrawTest = SkinToolkitTest;

TEST_F(TabControlDrawTest, PageFrameIsOpenUnderTheCurrentTabOnly)
{
    CJWindow root(nullptr);
    root.SetRect(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    auto* tabs = new CJTabControl(&root);
    tabs->SetRect(CRect { 0, 0, 300, 200 });
    root.AddChild(tabs, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    for (const char* title : { "One", "Two", "Three" })
        tabs->AddPage(new CJWindow(nullptr, title));
    // Adding a page makes it current, so "Three" is showing by now. Going back to index 1 leaves
    // an inactive tab on each side of the current one.
    tabs->SelectPageSilently(1);
    // Root and tab control both start at (0, 0) and the offset is zero, so the tab rectangles
    // below serve directly as pixel positions.
    m_pProxy->SetOffset(0, 0);
    m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
    root.Draw(m_pProxy.get());

    const int32_t top = int32_t(tabs->GetTabHeight());
    const CRect& current = tabs->GetTabRect(1);
    const CRect& first = tabs->GetTabRect(0);
    const int32_t middle = (current.left + current.right) / 2;
    EXPECT_TRUE(IsPaper(middle, top + 1));
    EXPECT_FALSE(IsPaper((first.left + first.right) / 2, top));
    // With a width of 300 this probes x = 280, to the right of the three short tabs, where the
    // frame's top edge must still be drawn.
    EXPECT_FALSE(IsPaper(tabs->GetWidth() - 20, top));
    // An inactive tab sits one pixel lower than the current one.
    EXPECT_TRUE(IsPaper((first.left + first.right) / 2, 0));
    EXPECT_FALSE(IsPaper(middle, 0));
    // The blitter is one shared instance, so an opacity left changed by this draw would carry over
    // into later ones.
    EXPECT_FLOAT_EQ(CBlitTrans::GetInstance().GetOpacity(), 1.0f);
}

} // namespace
} // namespace skins_test
