// Check boxes, radio rings and labels driven by pushed SDL events: what a
// click does in and out of a ring, the hint that shows a cut-off caption
// over itself, and a label's shortcut pressing the control after it.
#include "ui/support/UiScene.h"

#include "ControlProbe.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Static.h"

namespace ui_test {
namespace {

// The dialog the controls sit in: records the notifications they send.
class Panel : public CJWindow {
public:
    Panel()
        : CJWindow(nullptr)
    {
    }
    // Only code 0 is recorded, in order of arrival. Each command still goes on to the base class,
    // so recording does not change how the panel handles it.
    void OnCommand(CJWindow* sender, uint32_t code) override
    {
        if (code == 0)
            m_Notices.push_back(sender);
        CJWindow::OnCommand(sender, code);
    }
    // Plain pointers used for comparing senders; the list does not own the controls.
    std::vector<CJWindow*> m_Notices;
};

class GroupScene : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pPanel = new Panel;
        // With the panel at the screen's origin, a child's rectangle reads the same in panel and
        // screen coordinates. The hint test relies on this when it points at and measures its
        // label with plain numbers.
        Place(m_pPanel, { 0, 0, 400, 300 });
    }
    template <class T> T* Add(T* control, const CRect& rect)
    {
        control->SetRect(rect);
        m_pPanel->AddChild(control, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return control;
    }
    // A click in the middle of the control.
    void ClickOn(CJWindow* control)
    {
        // Halfway between the edges: a control at 10, 10, 100, 26 is clicked at 55, 18.
        const CRect& r = control->GetScreenRect();
        Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Swapping with an empty list hands over the notices and clears the panel's list, so each call
    // returns only what came in since the last one.
    std::vector<CJWindow*> TakeNotices()
    {
        std::vector<CJWindow*> notices;
        notices.swap(m_pPanel->m_Notices);
        return notices;
    }
    Panel* m_pPanel = nullptr;
};

TEST_F(GroupScene, CheckBoxTogglesSilently)
{
    auto* box = Add(new CJCheckBox(m_pPanel, "Music", nullptr), { 10, 10, 100, 26 });
    ClickOn(box);
    EXPECT_EQ(box->GetChecked(), 1);
    ClickOn(box);
    EXPECT_EQ(box->GetChecked(), 0);
    // One notice per click, for unchecking as well as for checking.
    EXPECT_EQ(TakeNotices(), std::vector<CJWindow*>({ box, box }));
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(GroupScene, ClickingARadioButtonChecksItAloneAndACheckedOneIgnoresTheClick)
{
    // The ring's first button passes null for its leader; the others pass that button to join its
    // ring.
    auto* leader = Add(new CJRadioButton(m_pPanel, "Easy", nullptr), { 10, 10, 100, 26 });
    auto* second = Add(new CJRadioButton(m_pPanel, "Normal", leader), { 10, 30, 100, 46 });
    auto* third = Add(new CJRadioButton(m_pPanel, "Hard", leader), { 10, 50, 100, 66 });
    // Each click lands on a button not yet checked, so each gives one notice and one sound. The
    // order ends on the second button, which the later part needs checked.
    for (CJButton* chosen : { third, leader, second }) {
        ClickOn(chosen);
        for (CJButton* member : { leader, second, third }) {
            EXPECT_EQ(member->GetChecked(), member == chosen ? 1 : 0);
            // The tab stop moves with the check, so Tab reaches the ring at its checked button.
            EXPECT_EQ(member->IsTabStop(), member == chosen);
        }
    }
    EXPECT_EQ(TakeNotices(), std::vector<CJWindow*>({ third, leader, second }));
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Switch.wav", "UI/Button Switch.wav", "UI/Button Switch.wav" }));
    // Reading the flag clears it. Without this call the activation from the loop's last click
    // would still show in the check below.
    second->WasActivated();

    // Checked already: nothing changes and nothing is sent.
    ClickOn(second);
    EXPECT_EQ(second->GetChecked(), 1);
    EXPECT_FALSE(second->WasActivated());
    EXPECT_TRUE(TakeNotices().empty());
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(GroupScene, ClickingACheckedToggleRadioButtonUnchecksIt)
{
    auto* leader = Add(new CJToggleRadioButton(m_pPanel, CJString("On"), nullptr), { 10, 10, 100, 30 });
    auto* other = Add(new CJToggleRadioButton(m_pPanel, CJString("Off"), leader), { 10, 40, 100, 60 });
    ClickOn(other);
    EXPECT_EQ(other->GetChecked(), 1);
    // Drops the notice and sound of the checking click, so that the checks below see the second
    // click alone.
    TakeNotices();
    TakeSounds();

    ClickOn(other);
    EXPECT_EQ(other->GetChecked(), 0);
    // Unchecking does not hand the check to another member: the ring is left with none checked.
    EXPECT_EQ(leader->GetChecked(), 0);
    EXPECT_EQ(TakeNotices(), std::vector<CJWindow*>({ other }));
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Switch.wav" }));
}

TEST_F(GroupScene, CutOffCaptionShowsWholeInAHintOverItself)
{
    // 30 pixels show 5 of the 13 characters of the caption.
    auto* label = Add(new CJStatic(m_pPanel, "Much too long"), { 0, 0, 10, 10 });
    label->SetRect({ 100, 50, 130, 70 });
    MoveTo(110, 60);
    RunFrame();
    EXPECT_STREQ(Screen()->GetHintText().GetCString(), "Much too long");
    CRect box;
    ASSERT_TRUE(Screen()->GetHintRect(box));
    // Over the caption: at the label's text position, not below the pointer.
    EXPECT_EQ(box.left + 1, 100 + 4);
    EXPECT_EQ(box.top + 1, 50 + 4 + 1);
    // 13 characters of 6 pixels are 78, plus one pixel on each side: 80, far wider than the
    // 30-pixel label.
    EXPECT_EQ(box.GetWidth(), 13 * 6 + 2);
}

TEST_F(GroupScene, LabelShortcutPressesTheNextControlAndNotTheLabelBefore)
{
    auto* first = Add(new CJStatic(m_pPanel, "Name"), { 0, 0, 60, 20 });
    auto* second = Add(new CJStatic(m_pPanel, "Level"), { 0, 30, 60, 50 });
    auto* field = Add(new windows_test::ControlProbe(&m_Log, "field"), { 70, 30, 170, 50 });
    // Set before the shortcuts are assigned, while the field is already the control that follows
    // the second label.
    field->SetTabStop(true);
    m_pPanel->AssignShortcutKeys();
    // The control after this label is another label, so it gets no shortcut, and Alt+N below
    // reaches nothing.
    EXPECT_EQ(first->GetShortcutChar(), 0u);
    ASSERT_EQ(second->GetShortcutChar(), uint32_t('l'));
    m_Log.clear();

    TypeKey('n', kModAlt);
    EXPECT_TRUE(windows_test::WithoutMoves(m_Log).empty());
    TypeKey('l', kModAlt);
    // The letter belongs to the label, but the field gets the events: first the activation, then
    // the shortcut.
    EXPECT_EQ(windows_test::WithoutMoves(m_Log), std::vector<std::string>({ "field activated", "field shortcut" }));
}

} // namespace
} // namespace ui_test
