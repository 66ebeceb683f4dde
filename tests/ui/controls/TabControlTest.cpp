// The tab control: adding pages, laying out tabs that overlap when they do
// not fit. Switching pages by click, by window and by Ctrl+Tab is in
// scene/ProxyTabSceneTest.
#include "ui/controls/TabControl.h"

#include <string>
#include <vector>

#include "ui/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

class TabControlTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(Rect(0, 0, 800, 600));
        m_pTabs = new CJTabControl(m_pRoot);
        m_pTabs->SetRect(Rect(0, 0, 500, 300));
        m_pRoot->AddChild(m_pTabs, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    }
    void TearDown() override
    {
        delete m_pRoot;
        WindowTest::TearDown();
    }
    // A 15-character title makes a 90 + 2 x 4 + 2 = 100-pixel tab.
    CJWindow* AddPage(char letter)
    {
        CJWindow* page = new CJWindow(nullptr, std::string(15, letter).c_str());
        EXPECT_EQ(m_pTabs->AddPage(page), m_Pages.size());
        m_Pages.push_back(page);
        return page;
    }
    CJWindow* m_pRoot = nullptr;
    CJTabControl* m_pTabs = nullptr;
    std::vector<CJWindow*> m_Pages;
};

TEST_F(TabControlTest, LastAddedPageShowsAndCrowdedTabsOverlapEvenly)
{
    for (char c : { 'a', 'b', 'c' })
        AddPage(c);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 2u);
    EXPECT_FALSE(m_Pages[0]->IsVisible());
    EXPECT_FALSE(m_Pages[1]->IsVisible());
    EXPECT_TRUE(m_Pages[2]->IsVisible());
    EXPECT_EQ(m_Pages[2]->GetRect().top, int32_t(m_pTabs->GetTabHeight()));
    EXPECT_EQ(m_pTabs->GetOverlap(), 0u);

    for (char c : { 'd', 'e', 'f' })
        AddPage(c);
    EXPECT_EQ(m_pTabs->GetTabRect(0).GetWidth(), 100);
    EXPECT_EQ(m_pTabs->GetOverlap(), 20u);
    EXPECT_EQ(m_pTabs->GetTabRect(1).left, 80);
    EXPECT_EQ(m_pTabs->GetTabRect(5).right, 500);

    // A new size lays the tabs out again and sizes every page below them.
    m_pTabs->SetRect(Rect(0, 0, 700, 300));
    EXPECT_EQ(m_pTabs->GetOverlap(), 0u);
    EXPECT_EQ(m_Pages[0]->GetWidth(), 700);
    EXPECT_EQ(m_Pages[0]->GetHeight(), 300 - int32_t(m_pTabs->GetTabHeight()));
}

} // namespace
} // namespace windows_test
