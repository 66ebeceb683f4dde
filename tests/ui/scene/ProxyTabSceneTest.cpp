// Proxy-drawn controls and the tab control driven by pushed SDL events: a
// proxy-drawn button switched off by its owner, and switching pages by
// click and Ctrl+Tab with the switch sound.
#include "ui/support/UiScene.h"

#include <string>

#include "ui/controls/ProxyDraw.h"
#include "ui/controls/TabControl.h"

namespace ui_test {
namespace {

class ProxyScene : public UiSceneTest {};

TEST_F(ProxyScene, SwitchedOffButtonIgnoresClicksAndStillTakesEnter)
{
    auto* button = new CJButtonProxyDrawTemplate<CJButton>(Screen(), "Go", nullptr);
    Place(button, { 100, 100, 140, 120 });
    ASSERT_FALSE(button->IsInputEnabled());
    Click(110, 110);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->WasActivated());
    EXPECT_TRUE(TakeSounds().empty());
    // Enter is reported handled: it goes no further than the button.
    ASSERT_TRUE(button->HasFocus());
    PressKey(SDL_SCANCODE_RETURN);
    PressKey(SDL_SCANCODE_B, 0, "b");
    RunFrame();
    EXPECT_EQ(TakeKeysOfferedToPlugIns(), std::vector<uint32_t> { 'b' });
    EXPECT_FALSE(button->WasActivated());

    // Its owner switches it on: the same click presses it.
    button->SetInputEnabled(true);
    Click(110, 110);
    EXPECT_TRUE(button->WasActivated());
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav" }));
}

class TabScene : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pTabs = new CJTabControl(Screen());
        Place(m_pTabs, { 20, 20, 520, 320 });
        for (char c : { 'a', 'b', 'c' }) {
            // A 15-character title makes a 90 + 2 x 4 + 2 = 100-pixel tab.
            auto* page = new CJWindow(nullptr, std::string(15, c).c_str());
            m_pTabs->AddPage(page);
            m_Pages.push_back(page);
        }
        RunFrame();
    }
    // A click on tab i, 5 pixels inside its top left corner.
    void ClickTab(uint32_t i)
    {
        const CRect& tab = m_pTabs->GetTabRect(i);
        Click(20 + tab.left + 5, 20 + tab.top + 5);
    }
    CJTabControl* m_pTabs = nullptr;
    std::vector<CJWindow*> m_Pages;
};

TEST_F(TabScene, ClickingATabSwitchesWithASoundOnlyOnAChange)
{
    ASSERT_EQ(m_pTabs->GetCurrentPage(), 2u);
    ClickTab(2);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 2u);
    EXPECT_TRUE(TakeSounds().empty());

    ClickTab(0);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 0u);
    EXPECT_TRUE(m_Pages[0]->IsVisible());
    EXPECT_FALSE(m_Pages[2]->IsVisible());
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Switch.wav" }));

    // Chosen by its window, a page comes up silently.
    m_pTabs->SelectPageByWindow(m_Pages[1]);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 1u);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(TabScene, CtrlTabWalksThePagesBothWaysAndWraps)
{
    ClickTab(0);
    TakeSounds();
    Screen()->ActivateChild(m_pTabs);
    PressKey(SDL_SCANCODE_TAB, kModCtrl | kModShift);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 2u);
    EXPECT_TRUE(m_Pages[2]->IsVisible());
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Switch.wav" }));
    PressKey(SDL_SCANCODE_TAB, kModRightCtrl);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 0u);
    PressKey(SDL_SCANCODE_TAB, kModCtrl);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 1u);
    EXPECT_EQ(TakeSounds().size(), 2u);

    // Tab alone is not the control's.
    PressKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 1u);
    EXPECT_TRUE(TakeSounds().empty());
}

} // namespace
} // namespace ui_test
