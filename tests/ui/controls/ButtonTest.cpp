// The push button's own rules, called directly: the hover scale's range,
// the radio ring and its single tab stop, and command ownership. What the
// player does to a button through SDL events is in scene/ButtonSceneTest.
#include "ui/controls/Button.h"

#include "ui/scene/CountingCommand.h"
#include "ui/windows/WindowTestSupport.h"

namespace windows_test {
namespace {

using ui_test::CountingCommand;

// Calls the button's methods directly, with no drawing or events, and checks the state they leave.
// The fixture gives its button a command that counts runs and deletions in two integers of the
// fixture, which therefore have to outlive the button. AddButton makes further buttons under the
// same screen window, and passing a leader joins the new one to that leader's ring.
class ButtonTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pScreen = new CJWindow(nullptr);
        m_pScreen->SetRect(Rect(0, 0, 400, 300));
        m_pScreen->SetActive(true);
        m_pButton = AddButton("Go", Rect(100, 100, 160, 120));
        m_pButton->SetCommand(new CountingCommand(&m_Runs, &m_Deletions));
    }
    void TearDown() override
    {
        delete m_pScreen;
        WindowTest::TearDown();
    }
    CJButton* AddButton(const char* title, const CRect& rect, CJButton* leader = nullptr)
    {
        CJButton* button = new CJButton(m_pScreen, title, leader);
        button->SetRect(rect);
        m_pScreen->AddChild(button, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return button;
    }
    CJWindow* m_pScreen = nullptr;
    CJButton* m_pButton = nullptr;
    int m_Runs = 0;
    int m_Deletions = 0;
};

TEST_F(ButtonTest, HoverScaleIsKeptInRange)
{
    struct Case {
        float m_Multiplier, m_Adjust, m_StoredMultiplier, m_StoredAdjust;
    };
    // Both values are limited on their own: a multiplier of 2.0 is stored as 1.0 and -0.5 as 0.0,
    // an adjust time of -1.0 becomes 0.0, and 0.3 with 0.0 passes unchanged.
    const Case cases[]
        = { { 2.0f, -1.0f, 1.0f, 0.0f }, { -0.5f, 0.2f, 0.0f, 0.2f }, { 0.3f, 0.0f, 0.3f, 0.0f } };
    for (const Case& c : cases) {
        m_pButton->SetHoverScale(c.m_Multiplier, c.m_Adjust);
        EXPECT_FLOAT_EQ(m_pButton->GetHoverScaleMultiplier(), c.m_StoredMultiplier);
        EXPECT_FLOAT_EQ(m_pButton->GetHoverScaleAdjustTime(), c.m_StoredAdjust);
    }
}

TEST_F(ButtonTest, RingRunsFromTheLeaderThroughTheNewestAndHasOneTabStop)
{
    CJButton* leader = AddButton("A", Rect(0, 0, 20, 20));
    CJButton* second = AddButton("B", Rect(0, 30, 20, 50), leader);
    CJButton* third = AddButton("C", Rect(0, 60, 20, 80), leader);
    // A new member goes in directly after the leader: A, B first, then A, C, B. That is why the
    // newest follows the leader and the oldest closes the ring.
    EXPECT_EQ(leader->GetNextInRing(), third);
    EXPECT_EQ(third->GetNextInRing(), second);
    EXPECT_EQ(second->GetNextInRing(), leader);

    leader->SetChecked(1);
    third->SetChecked(1);
    // Checking the third button clears the leader, and the tab stop goes with the checked member.
    EXPECT_EQ(leader->GetChecked(), 0);
    EXPECT_EQ(second->GetChecked(), 0);
    EXPECT_EQ(third->GetChecked(), 1);
    EXPECT_FALSE(leader->IsTabStop());
    EXPECT_FALSE(second->IsTabStop());
    EXPECT_TRUE(third->IsTabStop());

    // A deleted member leaves the ring whole.
    m_pScreen->RemoveChild(third);
    delete third;
    EXPECT_EQ(leader->GetNextInRing(), second);
    EXPECT_EQ(second->GetNextInRing(), leader);
    m_pScreen->RemoveChild(second);
    delete second;
    // A leader left alone answers null, not itself, so a walk round the ring has to allow for
    // null.
    EXPECT_EQ(leader->GetNextInRing(), nullptr);
}

TEST_F(ButtonTest, OwnsItsCommandAndFollowsItsCanExecute)
{
    auto* command = new CountingCommand(&m_Runs, &m_Deletions);
    m_pButton->SetCommand(command);
    // The deletion counted here is that of the command from SetUp, replaced by the new one.
    EXPECT_EQ(m_Deletions, 1);
    command->m_bCan = false;
    // This call carries the command's answer over to the button's enabled state.
    m_pButton->UpdateCommandState();
    EXPECT_FALSE(m_pButton->IsEnabled());
    EXPECT_FALSE(m_pButton->OnShortcut());
    command->m_bCan = true;
    m_pButton->UpdateCommandState();
    EXPECT_TRUE(m_pButton->OnShortcut());
    // A single run in total: the shortcut refused while disabled did not reach the command.
    EXPECT_EQ(m_Runs, 1);
    m_pButton->SetCommand(nullptr);
    EXPECT_EQ(m_Deletions, 2);
}

} // namespace
} // namespace windows_test
