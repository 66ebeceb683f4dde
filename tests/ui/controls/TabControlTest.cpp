// The tab control: adding pages, laying out tabs that overlap when they do
// not fit, and switching pages by click and Ctrl+Tab with the switch sound.
#include "ui/controls/TabControl.h"

#include <string>
#include <vector>

#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

class SoundListener : public CGamePlugIn {
public:
    bool HandleMessage(const CMessage& message) override
    {
        if (message.GetType() == CPlaySoundMessage::GetClassTypeId())
            m_Sounds.push_back(static_cast<const CPlaySoundMessage&>(message).GetSoundName().GetCString());
        return true;
    }
    std::vector<std::string> m_Sounds;
};

using Sounds = std::vector<std::string>;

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
        GetKeyboardState()->ClearAll(true);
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
    SoundListener m_Listener;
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

TEST_F(TabControlTest, SwitchingPagesSoundsOnlyOnAChange)
{
    for (char c : { 'a', 'b', 'c' })
        AddPage(c);
    m_pTabs->SelectPage(2, false);
    EXPECT_TRUE(m_Listener.m_Sounds.empty());

    // A click on the first tab.
    EXPECT_TRUE(m_pTabs->OnMouseDown(0, CPoint { 5, 5 }));
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 0u);
    EXPECT_TRUE(m_Pages[0]->IsVisible());
    EXPECT_FALSE(m_Pages[2]->IsVisible());
    EXPECT_EQ(m_Listener.m_Sounds, Sounds { "UI/Button Switch.wav" });

    // Ctrl+Shift+Tab on the first page goes to the last; Ctrl+Tab wraps back.
    m_Listener.m_Sounds.clear();
    GetKeyboardState()->OnKeyDown(29);
    GetKeyboardState()->OnKeyDown(42);
    EXPECT_TRUE(m_pTabs->OnKeyDown(kKeyCommandCtrlTab));
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 2u);
    GetKeyboardState()->OnKeyUp(42);
    EXPECT_TRUE(m_pTabs->OnKeyDown(kKeyCommandCtrlTab));
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 0u);
    EXPECT_EQ(m_Listener.m_Sounds, (Sounds { "UI/Button Switch.wav", "UI/Button Switch.wav" }));

    // Without Ctrl the key is not the control's; silent selection by window.
    GetKeyboardState()->OnKeyUp(29);
    m_pTabs->OnKeyDown(kKeyCommandCtrlTab);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 0u);
    m_pTabs->SelectPageByWindow(m_Pages[1]);
    EXPECT_EQ(m_pTabs->GetCurrentPage(), 1u);
    EXPECT_EQ(m_Listener.m_Sounds.size(), 2u);
}

} // namespace
} // namespace windows_test
