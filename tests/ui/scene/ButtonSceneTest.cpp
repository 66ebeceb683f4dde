// The push button driven by pushed SDL events and the fake clock: press and
// release in and out, the click's sound and command, auto-repeat, hover
// growth and the keys that reach it only while the editor is open.
#include "ui/support/UiScene.h"

#include "CountingCommand.h"
#include "ui/controls/Button.h"
#include "ui/input/KeyboardState.h"

namespace ui_test {
namespace {

class ButtonScene : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pButton = AddButton("Go", { 100, 100, 160, 120 });
        m_pButton->SetCommand(new CountingCommand(&m_Runs, &m_Deletions));
        RunFrame();
    }
    CJButton* AddButton(const char* title, const CRect& rect, CJButton* leader = nullptr)
    {
        auto* button = new CJButton(Screen(), title, leader);
        Place(button, rect);
        return button;
    }

    CJButton* m_pButton = nullptr;
    int m_Runs = 0;
    int m_Deletions = 0;
};

TEST_F(ButtonScene, ClickNeedsTheReleaseOverTheButtonAndSoundsOnce)
{
    // Press inside, leave, release outside: no click, and the button is idle.
    MoveTo(110, 110);
    PressButton();
    RunFrame();
    EXPECT_TRUE(m_pButton->IsPressed());
    MoveTo(300, 250);
    RunFrame();
    EXPECT_TRUE(m_pButton->IsPressed());
    EXPECT_FALSE(m_pButton->IsHover());
    ReleaseButton();
    RunFrame();
    EXPECT_FALSE(m_pButton->IsPressed());
    EXPECT_EQ(m_Runs, 0);
    EXPECT_TRUE(TakeSounds().empty());

    // A second left press while held is swallowed; the release clicks once.
    MoveTo(110, 110);
    PressButton();
    RunFrame();
    PressButton();
    RunFrame();
    EXPECT_TRUE(m_pButton->OnMouseDown(0, CPoint { 110, 110 }));
    EXPECT_TRUE(m_pButton->IsPressed());
    EXPECT_EQ(m_Runs, 0);
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(m_Runs, 1);
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav" }));
    EXPECT_TRUE(m_pButton->WasActivated());
    EXPECT_FALSE(m_pButton->WasActivated());

    // The right button does not press it.
    Click(110, 110, SDL_BUTTON_RIGHT);
    EXPECT_EQ(m_Runs, 1);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(ButtonScene, HeldThroughThreeRepeatsClicksThreeTimesAndNotOnRelease)
{
    m_pButton->SetAutoRepeat(true);
    MoveTo(110, 110);
    PressButton();
    RunFrame();
    RunFrame(0.5f);
    RunFrames(2);
    EXPECT_EQ(m_Runs, 3);
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(m_Runs, 3);
    EXPECT_EQ(TakeSounds().size(), 3u);

    // A press released before its first repeat clicks on release.
    Click(110, 110);
    EXPECT_EQ(m_Runs, 4);
}

TEST_F(ButtonScene, HoverGrowsAndShrinksAtTheSameRate)
{
    m_pButton->SetHoverScale(0.5f, 0.1f);
    MoveTo(110, 110);
    RunFrame(0.05f);
    ASSERT_TRUE(m_pButton->IsHover());
    EXPECT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.25f);
    RunFrame(0.2f);
    EXPECT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.5f);
    // Grown, the pointer just outside the rectangle is pulled toward the
    // centre and still hovers.
    MoveTo(165, 110);
    RunFrame(0.0f);
    EXPECT_TRUE(m_pButton->IsHover());
    MoveTo(300, 250);
    RunFrame(0.05f);
    EXPECT_FALSE(m_pButton->IsHover());
    EXPECT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.25f);
    RunFrame(0.2f);
    EXPECT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.0f);
}

TEST_F(ButtonScene, KeysActOnlyWhileTheEditorIsOpen)
{
    ASSERT_TRUE(m_pButton->HasFocus());
    SetEditorOpen(false);
    PressKey(SDL_SCANCODE_SPACE, 0, " ");
    EXPECT_EQ(m_Runs, 0);
    SetEditorOpen(true);
    PressKey(SDL_SCANCODE_SPACE, 0, " ");
    EXPECT_EQ(m_Runs, 1);
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav" }));

    // In a ring, Right clicks the next member and Left the previous one.
    CJButton* leader = AddButton("A", { 0, 0, 20, 20 });
    CJButton* second = AddButton("B", { 0, 30, 20, 50 }, leader);
    Screen()->ActivateChild(leader);
    PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(second->HasFocus());
    EXPECT_TRUE(second->WasActivated());
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(leader->HasFocus());
    EXPECT_TRUE(leader->WasActivated());

    SetEditorOpen(false);
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(leader->HasFocus());
    EXPECT_FALSE(second->WasActivated());
}

} // namespace
} // namespace ui_test
