// The push button driven by direct pointer and key calls: the press and
// hover states, clicks, auto-repeat, hover growth, radio rings, keys and
// command ownership.
#include "ui/controls/Button.h"

#include <string>
#include <vector>

#include "graphics/frames/StandAloneFrame.h"
#include "objects/messages/Command.h"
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

// Stands for the screen window: keeps whether a repeat was asked for.
class RepeatScreen : public CJWindow {
public:
    RepeatScreen()
        : CJWindow(nullptr)
    {
    }
    bool IsScreenWindow() const override { return true; }
    void RequestAutoRepeat(CJWindow*, uint32_t, uint32_t) override { m_bRepeatRequested = true; }
    bool IsRepeatRunning() override { return m_bRepeating; }
    bool m_bRepeatRequested = false;
    bool m_bRepeating = false;
};

class CountingCommand : public CCommand {
public:
    CountingCommand(int* runs, int* deletions)
        : m_pRuns(runs)
        , m_pDeletions(deletions)
    {
    }
    ~CountingCommand() override { ++*m_pDeletions; }
    void Execute() override { ++*m_pRuns; }
    bool CanExecute() override { return m_bCan; }
    bool HasCanExecuteQuery() override { return true; }
    int* m_pRuns;
    int* m_pDeletions;
    bool m_bCan = true;
};

bool g_bEditorOpen = false;

class ButtonTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pScreen = new RepeatScreen;
        m_pScreen->SetRect(Rect(0, 0, 400, 300));
        m_pScreen->SetActive(true);
        m_pButton = AddButton("Go", Rect(100, 100, 160, 120));
        m_pButton->SetCommand(new CountingCommand(&m_Runs, &m_Deletions));
        m_SavedQuery = SetGameEditorOpenQuery([] { return g_bEditorOpen; });
    }
    void TearDown() override
    {
        SetGameEditorOpenQuery(m_SavedQuery);
        g_bEditorOpen = false;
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
    void MoveTo(CJButton* button, int32_t x, int32_t y)
    {
        button->OnMouseMove(CPoint { x, y }, CPoint {}, nullptr);
    }

    RepeatScreen* m_pScreen = nullptr;
    CJButton* m_pButton = nullptr;
    SoundListener m_Listener;
    int m_Runs = 0;
    int m_Deletions = 0;
    GameEditorOpenQuery m_SavedQuery = nullptr;
};

TEST_F(ButtonTest, ClickNeedsReleaseOverTheButtonAndSoundsOnce)
{
    // Press inside, leave, release: no click, and the button is idle again.
    EXPECT_TRUE(m_pButton->OnMouseDown(0, CPoint { 110, 110 }));
    EXPECT_TRUE(m_pButton->IsPressed());
    MoveTo(m_pButton, 300, 250);
    EXPECT_FALSE(m_pButton->IsHover());
    EXPECT_TRUE(m_pButton->OnMouseUp(0, CPoint { 300, 250 }));
    EXPECT_FALSE(m_pButton->IsPressed());
    EXPECT_EQ(m_Runs, 0);
    EXPECT_TRUE(m_Listener.m_Sounds.empty());

    // A second left press while held is swallowed; the release clicks once.
    EXPECT_TRUE(m_pButton->OnMouseDown(0, CPoint { 110, 110 }));
    EXPECT_TRUE(m_pButton->OnMouseDown(0, CPoint { 110, 110 }));
    EXPECT_TRUE(m_pButton->OnMouseUp(0, CPoint { 110, 110 }));
    EXPECT_EQ(m_Runs, 1);
    EXPECT_EQ(m_Listener.m_Sounds, std::vector<std::string> { "UI/Button Action.wav" });
    EXPECT_TRUE(m_pButton->WasActivated());
    EXPECT_FALSE(m_pButton->WasActivated());

    // A press outside is not the button's.
    EXPECT_FALSE(m_pButton->OnMouseDown(0, CPoint { 170, 110 }));
    EXPECT_FALSE(m_pButton->OnMouseDown(1, CPoint { 110, 110 }));
}

TEST_F(ButtonTest, AutoRepeatClicksPerRepeatAndNotOnRelease)
{
    m_pButton->SetAutoRepeat(true);
    EXPECT_TRUE(m_pButton->OnMouseDown(0, CPoint { 110, 110 }));
    EXPECT_TRUE(m_pScreen->m_bRepeatRequested);
    m_pScreen->m_bRepeating = true;
    for (int i = 0; i < 3; ++i)
        m_pButton->OnMouseRepeat(0, CPoint { 110, 110 });
    m_pButton->OnMouseUp(0, CPoint { 110, 110 });
    EXPECT_EQ(m_Runs, 3);
}

TEST_F(ButtonTest, HoverGrowsAndShrinksAtTheSameRate)
{
    m_pButton->SetHoverScale(0.5f, 0.1f);
    MoveTo(m_pButton, 110, 110);
    ASSERT_TRUE(m_pButton->IsHover());
    m_pButton->Update(0.05f);
    EXPECT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.25f);
    m_pButton->Update(0.2f);
    EXPECT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.5f);
    // Grown, the pointer just outside the rectangle is pulled in and still hovers.
    MoveTo(m_pButton, 165, 110);
    EXPECT_TRUE(m_pButton->IsHover());
    MoveTo(m_pButton, 300, 250);
    EXPECT_FALSE(m_pButton->IsHover());
    m_pButton->Update(0.05f);
    EXPECT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.25f);
    m_pButton->Update(0.2f);
    EXPECT_FLOAT_EQ(m_pButton->GetHoverScale(), 1.0f);
}

TEST_F(ButtonTest, HoverScaleIsKeptInRange)
{
    struct Case {
        float m_Multiplier, m_Adjust, m_StoredMultiplier, m_StoredAdjust;
    };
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
    EXPECT_EQ(leader->GetNextInRing(), third);
    EXPECT_EQ(third->GetNextInRing(), second);
    EXPECT_EQ(second->GetNextInRing(), leader);

    leader->SetChecked(1);
    third->SetChecked(1);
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
    EXPECT_EQ(leader->GetNextInRing(), nullptr);
}

TEST_F(ButtonTest, KeysActOnlyWhileTheEditorIsOpen)
{
    g_bEditorOpen = false;
    m_pButton->OnKeyDown(' ');
    EXPECT_EQ(m_Runs, 0);
    g_bEditorOpen = true;
    EXPECT_TRUE(m_pButton->OnKeyDown(' '));
    EXPECT_EQ(m_Runs, 1);

    CJButton* leader = AddButton("A", Rect(0, 0, 20, 20));
    CJButton* second = AddButton("B", Rect(0, 30, 20, 50), leader);
    EXPECT_TRUE(leader->OnKeyDown(kKeyCommandRight));
    EXPECT_TRUE(second->WasActivated());
    EXPECT_TRUE(leader->OnKeyDown(kKeyCommandLeft));
    EXPECT_TRUE(second->WasActivated());
}

TEST_F(ButtonTest, OwnsItsCommandAndFollowsItsCanExecute)
{
    auto* command = new CountingCommand(&m_Runs, &m_Deletions);
    m_pButton->SetCommand(command);
    EXPECT_EQ(m_Deletions, 1);
    command->m_bCan = false;
    m_pButton->UpdateCommandState();
    EXPECT_FALSE(m_pButton->IsEnabled());
    EXPECT_FALSE(m_pButton->OnShortcut());
    command->m_bCan = true;
    m_pButton->UpdateCommandState();
    EXPECT_TRUE(m_pButton->OnShortcut());
    EXPECT_EQ(m_Runs, 1);
    m_pButton->SetCommand(nullptr);
    EXPECT_EQ(m_Deletions, 2);
}

} // namespace
} // namespace windows_test
