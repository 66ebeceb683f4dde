// The spin field: its layout, clamping with the error sound, the buttons,
// keys, wheel and right-button drag (also through pushed SDL events), and
// what it forwards to its field.
#include "ui/controls/Spin.h"

#include <algorithm>

#include "ui/controls/Button.h"
#include "ui/controls/edit/Edit.h"
#include "ui/input/KeyboardState.h"
#include "ValueControlSupport.h"
#include "ui/support/UiScene.h"

namespace windows_test {
namespace {

class SpinTest : public ValueControlTest {
protected:
    // Fixed font: the field is 20 high (text height 10 + 2 + two title line
    // gaps of 4), so each button is 15 x 11.
    CJSpin* AddSpin(const char* value = "0")
    {
        CJSpin* spin = Add(new CJSpin(m_pScreen), 100, 100);
        spin->SetTitle(CJString(value));
        return spin;
    }
    void Click(CJButton* button)
    {
        const CRect& screen = button->GetScreenRect();
        const CPoint centre { (screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2 };
        m_pScreen->OnMouseDown(0, centre);
        m_pScreen->OnMouseUp(0, centre);
    }
    size_t ErrorSounds() const
    {
        return size_t(std::count(m_Listener.m_Sounds.begin(), m_Listener.m_Sounds.end(), "Player Error.wav"));
    }
};

TEST_F(SpinTest, FieldAndButtonsAreLaidOutFromTheSampleText)
{
    CJSpin* spin = AddSpin();
    CJEdit* field = spin->GetNumberField();
    // "19999" is 30 pixels, plus 4.
    EXPECT_EQ(RectText(field->GetRect()), "0,0,34,20");
    EXPECT_EQ(RectText(spin->GetUpButton()->GetRect()), "34,0,49,11");
    EXPECT_EQ(RectText(spin->GetDownButton()->GetRect()), "34,11,49,22");
    EXPECT_EQ(RectText(spin->GetRect()), "100,100,149,122");
    EXPECT_TRUE(field->IsNumericOnly());
    EXPECT_FALSE(field->IsTabStop());
    EXPECT_FALSE(field->IsAlwaysFramed());
    EXPECT_FALSE(spin->GetUpButton()->IsTabStop());
    EXPECT_FALSE(spin->GetDownButton()->IsAlwaysFramed());
    EXPECT_TRUE(spin->IsTabStop());
    EXPECT_TRUE(spin->IsAlwaysFramed());
    EXPECT_EQ(spin->GetFirstChild(), field);
    EXPECT_TRUE(field->HasFocus());

    // The sample text is no limit.
    CJSpin other(m_pScreen, "7", "999");
    EXPECT_EQ(other.GetNumberField()->GetWidth(), 22);
    EXPECT_STREQ(other.GetTitleText(), "7");
    other.ChangeBy(19999.0f);
    EXPECT_EQ(other.GetTitleAsFloat(), 20006.0f);
}

TEST_F(SpinTest, LimitsClampWithTheErrorSound)
{
    struct Case {
        float minimum, maximum;
        const char* start;
        bool up;
        float expected;
        size_t errors;
    };
    const Case cases[] = {
        { 0, 10, "10", true, 10, 1 },
        { 0, 10, "9", true, 10, 0 },
        { 0, 10, "0", false, 0, 1 },
        { 0, 10, "25", false, 10, 1 }, // typed past the limit before
        { 0, 0, "10", true, 11, 0 },   // no limits
        { 0, 0, "-3", false, -4, 0 },
        { -5, 0, "0", true, 0, 1 },    // a maximum of 0 is a limit when the minimum is not 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down"));
        CJSpin* spin = AddSpin(c.start);
        spin->SetLimits(c.minimum, c.maximum);
        m_Listener.m_Sounds.clear();
        m_pScreen->m_Codes.clear();
        Click(c.up ? spin->GetUpButton() : spin->GetDownButton());
        EXPECT_EQ(spin->GetTitleAsFloat(), c.expected);
        EXPECT_EQ(ErrorSounds(), c.errors);
        EXPECT_EQ(m_pScreen->m_Codes, std::vector<uint32_t>({ kCommandChanged }));
        // The field refuses typed values outside the same limits.
        EXPECT_EQ(spin->GetNumberField()->GetMinimum(), c.minimum);
        EXPECT_EQ(spin->GetNumberField()->GetMaximum(), c.maximum);
        delete spin;
    }
}

TEST_F(SpinTest, KeysWheelAndRepeatsStepTheValue)
{
    CJSpin* spin = AddSpin("1");
    spin->SetStep(0.5f);
    EXPECT_TRUE(m_pScreen->OnKeyDown(kKeyCommandUp));
    EXPECT_EQ(spin->GetTitleAsFloat(), 1.5f);
    EXPECT_TRUE(m_pScreen->OnKeyDown(kKeyCommandDown));
    EXPECT_TRUE(m_pScreen->OnKeyDown(kKeyCommandDown));
    EXPECT_EQ(spin->GetTitleAsFloat(), 0.5f);
    EXPECT_TRUE(m_pScreen->OnMouseWheel(2, CPoint { 110, 110 }));
    EXPECT_EQ(spin->GetTitleAsFloat(), 1.0f);
    EXPECT_TRUE(m_pScreen->OnMouseWheel(0, CPoint { 110, 110 }));
    EXPECT_EQ(spin->GetTitleAsFloat(), 0.5f);

    // A held button repeats: each repeat is a further step.
    m_pScreen->m_RepeatRequests = 0;
    CJButton* up = spin->GetUpButton();
    m_pScreen->OnMouseDown(0, CPoint { 140, 105 });
    EXPECT_EQ(m_pScreen->m_RepeatRequests, 1);
    up->OnMouseRepeat(0, CPoint { 140, 105 });
    up->OnMouseRepeat(0, CPoint { 140, 105 });
    EXPECT_EQ(spin->GetTitleAsFloat(), 1.5f);
}

TEST_F(SpinTest, RightDragUpwardRaisesTheValue)
{
    CJSpin* spin = AddSpin("10");
    spin->SetStep(2.0f);
    // Over the buttons, which leave the right button to the spin.
    EXPECT_TRUE(m_pScreen->OnMouseDown(1, CPoint { 140, 115 }));
    EXPECT_EQ(spin->GetTitleAsFloat(), 10.0f);
    m_pScreen->OnMouseMove(CPoint { 140, 112 }, CPoint { 0, -3 }, nullptr);
    EXPECT_EQ(spin->GetTitleAsFloat(), 16.0f);
    m_pScreen->OnMouseMove(CPoint { 150, 117 }, CPoint { 10, 5 }, nullptr);
    EXPECT_EQ(spin->GetTitleAsFloat(), 6.0f);
    m_pScreen->OnMouseUp(1, CPoint { 150, 117 });
    m_pScreen->OnMouseMove(CPoint { 150, 100 }, CPoint { 0, -17 }, nullptr);
    EXPECT_EQ(spin->GetTitleAsFloat(), 6.0f);
}

TEST_F(SpinTest, TitleFocusCommandsAndHintBelongToTheField)
{
    CJSpin* spin = AddSpin("42");
    CJEdit* field = spin->GetNumberField();
    EXPECT_STREQ(field->GetTitleText(), "42");
    EXPECT_STREQ(spin->GetTitleText(), "42");
    EXPECT_EQ(&spin->GetTitle(), &field->GetTitle());

    // Whatever child is named, the field keeps the focus.
    spin->ActivateChild(spin->GetDownButton());
    EXPECT_EQ(spin->GetFirstChild(), field);
    EXPECT_TRUE(field->HasFocus());
    EXPECT_FALSE(spin->GetDownButton()->HasFocus());

    // The field's own codes are passed on as they are.
    m_pScreen->m_Codes.clear();
    field->NotifyParent(kCommandChanged);
    field->NotifyParent(7);
    EXPECT_EQ(m_pScreen->m_Codes, std::vector<uint32_t>({ kCommandChanged, 7 }));

    // The tool tip, when there is one, is the hint over the whole spin.
    spin->UpdateHint(CPoint { 110, 110 });
    EXPECT_TRUE(m_pScreen->m_Hints.empty());
    spin->SetToolTip(CJString("Frames"), 3);
    EXPECT_TRUE(spin->UpdateHint(CPoint { 110, 110 }));
    EXPECT_EQ(m_pScreen->m_Hints, std::vector<std::string>({ "3 Frames" }));
}

} // namespace
} // namespace windows_test

namespace ui_test {
namespace {

// A default spin at (100, 100): field x 100..133, up button rows 100..110
// and down button rows 111..121 at x 134..148.
class SpinScene : public UiSceneTest {
protected:
    void SetUp() override
    {
        UiSceneTest::SetUp();
        m_pSpin = new CJSpin(Screen());
        Place(m_pSpin, { 100, 100, 149, 122 });
        m_pSpin->SetTitle(CJString("10"));
        RunFrame();
    }
    CJSpin* m_pSpin = nullptr;
};

TEST_F(SpinScene, UpAtTheLimitPlaysTheErrorSoundAndStays)
{
    m_pSpin->SetLimits(0, 10);
    TakeSounds();
    Click(141, 105);
    EXPECT_EQ(m_pSpin->GetTitleAsFloat(), 10.0f);
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav", "Player Error.wav" }));
    Click(141, 116);
    EXPECT_EQ(m_pSpin->GetTitleAsFloat(), 9.0f);
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav" }));
}

TEST_F(SpinScene, RightDragUpwardRaisesTheValue)
{
    MoveTo(141, 116);
    PressButton(SDL_BUTTON_RIGHT);
    RunFrame();
    MoveTo(141, 109);
    RunFrame();
    EXPECT_EQ(m_pSpin->GetTitleAsFloat(), 17.0f);
    MoveTo(160, 112);
    RunFrame();
    EXPECT_EQ(m_pSpin->GetTitleAsFloat(), 14.0f);
    ReleaseButton(SDL_BUTTON_RIGHT);
    RunFrame();
    MoveTo(141, 100);
    RunFrame();
    EXPECT_EQ(m_pSpin->GetTitleAsFloat(), 14.0f);
}

} // namespace
} // namespace ui_test
