// Menu windows and message boxes driven by pushed SDL events: sub-menus and
// replaced menus bring their predecessor back, Enter presses the focused
// button or else the default button, Escape the cancel button, and message
// boxes answer Enter, Escape and clicks.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "objects/messages/Command.h"
#include "ui/controls/Slider.h"
#include "ui/dialogs/MenuWindow.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/support/UiScene.h"
#include "ui/windows/ScreenWindow.h"

namespace ui_test {
namespace {

// Builds menus on a test screen, drives them with pushed clicks and keys, and reads the outcome
// from the screen's child list. MakeMenu files each button in a map under its caption; OnClick
// then wraps a lambda in a command for that button, and ClickOn aims a click at it. A menu must
// therefore be made before its captions are used. Callbacks capture window pointers by value, so
// the windows they mention are created first.
class LambdaCommand : public CCommand {
public:
    explicit LambdaCommand(std::function<void()> run)
        : m_Run(std::move(run))
    {
    }
    void Execute() override { m_Run(); }

private:
    std::function<void()> m_Run;
};

class MenuSceneTest : public UiSceneTest {
protected:
    // A menu of buttons one below the other.
    CMenuWindow* MakeMenu(const char* title, const std::vector<const char*>& buttons)
    {
        CMenuWindow* menu = new CMenuWindow(Screen(), title);
        for (const char* name : buttons) {
            CJButton* button = new CJButton(menu, name, nullptr);
            // An empty menu has no earlier control to go below, so its first button takes the top
            // left corner.
            menu->AddChild(button, menu->GetFirstChild() ? kPlaceBelowPrevious : kPlaceTopLeft);
            // The caption alone is the key: a second button with the same caption, even in another
            // menu, would replace this entry.
            m_Buttons[name] = button;
        }
        return menu;
    }
    void OnClick(const char* button, std::function<void()> run)
    {
        // The caption must already be in the map, because operator[] would insert a null pointer
        // for an unknown one.
        m_Buttons[button]->SetCommand(new LambdaCommand(std::move(run)));
    }
    void ClickOn(const char* button)
    {
        const CRect& rect = m_Buttons[button]->GetScreenRect();
        Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    bool IsOnScreen(const CJWindow* window) const
    {
        // Compares addresses without dereferencing the window asked about, so the question can
        // still be put after that window has closed.
        for (CJWindow* child = Screen()->GetFirstChild(); child; child = child->GetNextSibling())
            if (child == window)
                return true;
        return false;
    }

    std::map<std::string, CJButton*> m_Buttons;
};

TEST_F(MenuSceneTest, ASubMenuClosedByEscapeBringsItsMenuBack)
{
    CMenuWindow* a = MakeMenu("A", { "Options" });
    Place(a, { 40, 40, 240, 200 });
    CMenuWindow* b = MakeMenu("B", { "Back" });
    b->SetCancelButton(m_Buttons["Back"]);
    OnClick("Options", [a, b] { a->OpenSubMenu(b, true); });
    OnClick("Back", [b] { b->ProcessClose(); });

    ClickOn("Options");
    EXPECT_EQ(Screen()->GetFirstChild(), b);
    EXPECT_FALSE(IsOnScreen(a));
    EXPECT_FALSE(a->IsVisible());

    PressKey(SDL_SCANCODE_ESCAPE, 0, nullptr);
    RunFrame();
    EXPECT_EQ(Screen()->GetFirstChild(), a);
    EXPECT_FALSE(IsOnScreen(b));
    EXPECT_TRUE(a->IsVisible());
    EXPECT_TRUE(a->HasFocus());
    // The same rectangle as placed at the start: the trip through the sub-menu has not moved the
    // menu.
    EXPECT_EQ(windows_test::RectText(a->GetRect()), "40,40,240,200");
}

TEST_F(MenuSceneTest, AMenuReplacedFromItsOwnButtonHandsOverTheChain)
{
    CMenuWindow* a = MakeMenu("A", { "Options" });
    Place(a, { 40, 40, 240, 200 });
    CMenuWindow* b = MakeMenu("B", { "Next" });
    CMenuWindow* c = MakeMenu("C", { "Back" });
    c->SetCancelButton(m_Buttons["Back"]);
    OnClick("Options", [a, b] { a->OpenSubMenu(b, true); });
    OnClick("Next", [b, c] { b->ReplaceWithMenu(c, true); });
    OnClick("Back", [c] { c->ProcessClose(); });

    ClickOn("Options");
    ClickOn("Next");
    EXPECT_EQ(Screen()->GetFirstChild(), c);
    EXPECT_EQ(Screen()->CountChildren(), 1u);
    // The replacement takes over b's predecessor, so closing c leads to a and not back to b.
    EXPECT_EQ(c->GetPreviousMenu(), a);

    ClickOn("Back");
    EXPECT_EQ(Screen()->GetFirstChild(), a);
    EXPECT_EQ(Screen()->CountChildren(), 1u);
    EXPECT_EQ(windows_test::RectText(a->GetRect()), "40,40,240,200");
}

TEST_F(MenuSceneTest, EnterPressesTheFocusedButtonOrTheDefaultButton)
{
    CMenuWindow* menu = MakeMenu("Menu", { "One", "Default" });
    CJSlider* slider = new CJSlider(menu, 10, 0);
    menu->AddChild(slider, kPlaceBelowPrevious);
    Place(menu, { 40, 40, 240, 200 });
    menu->SetDefaultButton(m_Buttons["Default"]);
    int ones = 0;
    int defaults = 0;
    OnClick("One", [&ones] { ++ones; });
    OnClick("Default", [&defaults] { ++defaults; });
    // Focus brings a child to the front of the list, so this confirms that Enter will meet "One".
    ASSERT_EQ(menu->GetFirstChild(), m_Buttons["One"]);

    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(ones, 1);
    EXPECT_EQ(defaults, 0);

    // Up from the first tab stop wraps to the slider, which has no use for Enter.
    PressKey(SDL_SCANCODE_UP);
    EXPECT_EQ(menu->GetFirstChild(), slider);
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(ones, 1);
    EXPECT_EQ(defaults, 1);
    // Discards the sounds made so far, so that the check at the end sees only those of the Escape
    // presses.
    TakeSounds();

    // Escape without a cancel button is not taken: it goes on to the plug-ins.
    TakeKeysOfferedToPlugIns();
    PressKey(SDL_SCANCODE_ESCAPE);
    // 27 is the character code of Escape, offered exactly once.
    EXPECT_EQ(TakeKeysOfferedToPlugIns(), std::vector<uint32_t> { 27 });
    menu->SetCancelButton(m_Buttons["One"]);
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(ones, 2);
    EXPECT_TRUE(TakeKeysOfferedToPlugIns().empty());
    EXPECT_EQ(TakeSounds(), Sounds({ "UI/Button Action.wav" }));
}

TEST_F(MenuSceneTest, AMessageBoxAnswersEnterEscapeAndClicks)
{
    int runs = 0;
    // The final false keeps the box open after its command, which is why Enter and Escape can each
    // run it, taking the count to 1 and then 2.
    CJMessageBox* box = new CJMessageBox(Screen(), "Note", "Saved.", Screen(), "Fine",
        new LambdaCommand([&runs] { ++runs; }), false);
    RunFrame();
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(runs, 1);
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(IsOnScreen(box));
    // The box is modal and would otherwise still be open during the second half of the test.
    box->Close();

    // Without a command the button closes the box; the click behind it is taken.
    bool behindClicked = false;
    CMenuWindow* behind = MakeMenu("Behind", { "Behind" });
    OnClick("Behind", [&behindClicked] { behindClicked = true; });
    Place(behind, { 0, 0, 640, 480 });
    Screen()->ShowMessageBox("Error", "The disk is full.");
    // The new box is fetched as the screen's first child, the front position.
    auto* shown = dynamic_cast<CJMessageBox*>(Screen()->GetFirstChild());
    ASSERT_NE(shown, nullptr);
    RunFrame();
    ClickOn("Behind");
    EXPECT_FALSE(behindClicked) << "the modal box blocks the window behind";
    // MakeMenu did not create this button, so it is entered by hand for ClickOn to find.
    m_Buttons["OK"] = shown->GetDefaultButton();
    ClickOn("OK");
    EXPECT_FALSE(IsOnScreen(shown));
    EXPECT_EQ(Screen()->GetFirstChild(), behind);
}

} // namespace
} // namespace ui_test
