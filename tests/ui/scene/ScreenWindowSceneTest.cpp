// The screen window's per-frame input step driven by pushed SDL events and
// the fake clock: double clicks, mouse auto-repeat, the clipboard keys and
// Alt shortcuts; and the hint box a hovered control shows.
#include "ui/support/UiScene.h"

#include <algorithm>

#include "ControlProbe.h"
#include "ui/controls/Button.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ScreenWindow.h"

namespace ui_test {
namespace {

using windows_test::ControlProbe;
using windows_test::WithoutMoves;
using Log = std::vector<std::string>;

class ScreenWindowScene : public UiSceneTest {
protected:
    ControlProbe* AddProbe(const char* name, const CRect& rect)
    {
        auto* probe = new ControlProbe(&m_Log, name);
        Place(probe, rect);
        m_Log.clear();
        return probe;
    }
    Log Events() const { return WithoutMoves(m_Log); }
};

TEST_F(ScreenWindowScene, DoubleClickArrivesOnceAndNotAsASecondPress)
{
    AddProbe("button", { 10, 10, 110, 60 });
    DoubleClick(20, 20);
    EXPECT_EQ(Events(), Log({ "button down", "button up", "button double", "button up" }));
}

TEST_F(ScreenWindowScene, RepeatFiresAtTheSystemRatesAndPausesOffTheControl)
{
    ControlProbe* button = AddProbe("button", { 10, 10, 110, 60 });
    // Delay and interval 0: the desktop's key repeat, half a second then 1/30 s.
    button->m_bRepeats = true;
    MoveTo(20, 20);
    PressButton();
    RunFrame();
    RunFrame(0.499f);
    EXPECT_EQ(Events(), Log({ "button down" }));
    RunFrame(0.001f);
    RunFrame(0.032f);
    RunFrame(0.001f);
    EXPECT_EQ(Events(), Log({ "button down", "button repeat", "button repeat" }));

    // Off the control the schedule runs on and nothing is sent; back on it
    // the repeat goes on at the next due time, never restarting the delay.
    MoveTo(300, 200);
    RunFrame(0.033f);
    RunFrame(0.033f);
    m_Log.clear();
    MoveTo(20, 20);
    RunFrame(0.032f);
    EXPECT_TRUE(Events().empty());
    RunFrame(0.001f);
    EXPECT_EQ(Events(), Log({ "button repeat" }));
    ReleaseButton();
    RunFrame();
    EXPECT_EQ(Events(), Log({ "button repeat", "button up" }));
}

TEST_F(ScreenWindowScene, ClipboardKeysMapToTheClipboardOperations)
{
    ControlProbe* field = AddProbe("field", { 10, 10, 110, 60 });
    struct Case {
        SDL_Scancode m_Key;
        uint32_t m_Modifiers;
        const char* m_Operation;
    };
    const Case cases[] = {
        { SDL_SCANCODE_DELETE, kModShift, "field cut" },
        { SDL_SCANCODE_DELETE, kModRightShift, "field cut" },
        { SDL_SCANCODE_DELETE, 0, "field delete" },
        { SDL_SCANCODE_DELETE, kModCtrl, "field delete" },
        { SDL_SCANCODE_INSERT, kModShift, "field paste" },
        { SDL_SCANCODE_INSERT, kModRightCtrl, "field copy" },
        { SDL_SCANCODE_INSERT, 0, nullptr },
        { SDL_SCANCODE_C, kModCtrl, "field copy" },
        // Ctrl+D copies too.
        { SDL_SCANCODE_D, kModCtrl, "field copy" },
        { SDL_SCANCODE_V, kModCtrl, "field paste" },
        { SDL_SCANCODE_X, kModCtrl, "field cut" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << SDL_GetScancodeName(c.m_Key) << " modifiers " << c.m_Modifiers);
        Screen()->ActivateChild(field);
        m_Log.clear();
        TakeKeysOfferedToPlugIns();
        PressKey(c.m_Key, c.m_Modifiers);
        RunFrame();
        EXPECT_EQ(Events(), c.m_Operation ? Log({ c.m_Operation }) : Log());
        if (!c.m_Operation) {
            // Offered to the plug-ins on its way, then taken by nobody.
            EXPECT_EQ(TakeKeysOfferedToPlugIns(), std::vector<uint32_t> { kKeyCommandInsert });
        }
    }
}

TEST_F(ScreenWindowScene, AltShortcutWinsOverTheFocusedControl)
{
    ControlProbe* field = AddProbe("field", { 10, 10, 110, 60 });
    ControlProbe* target = AddProbe("target", { 10, 70, 110, 120 });
    field->m_bTakesKeys = true;
    target->SetTabStop(true);
    target->SetShortcutChar('x');
    Screen()->ActivateChild(field);
    m_Log.clear();

    TypeKey('x');
    RunFrame();
    EXPECT_EQ(Events(), Log({ "field key" }));

    for (uint32_t alt : { kModAlt, kModRightAlt }) {
        Screen()->ActivateChild(field);
        m_Log.clear();
        TypeKey('x', alt);
        RunFrame();
        EXPECT_EQ(Events(), Log({ "target activated", "target shortcut" })) << alt;
    }
}

// --- the hint box --------------------------------------------------------------------------------

class HintScene : public UiSceneTest {
protected:
    CJButton* AddTipButton(const char* tip, const CRect& rect)
    {
        auto* button = new CJButton(Screen(), "Tip", nullptr);
        Place(button, rect);
        button->SetToolTipString(CJString(tip), 1);
        return button;
    }
    CRect HintRect()
    {
        CRect box;
        EXPECT_TRUE(Screen()->GetHintRect(box));
        return box;
    }
};

TEST_F(HintScene, LongHintWrapsAtFourFifthsOfTheScreenWidth)
{
    // 6-pixel characters: 80% of 640 is 512 pixels, 85 characters. Fifteen
    // words ("wordy text ... wordy", 82 characters) fit the first line.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += i ? " wordy text" : "wordy text";
    AddTipButton(text.c_str(), { 10, 10, 110, 60 });
    MoveTo(20, 20);
    RunFrame();
    const std::string wrapped = Screen()->GetWrappedHintText().GetCString();
    const size_t firstBreak = wrapped.find('\n');
    ASSERT_NE(firstBreak, std::string::npos);
    EXPECT_EQ(wrapped.substr(0, firstBreak).size(), 82u);
    EXPECT_EQ(std::count(wrapped.begin(), wrapped.end(), '\n'), 1);
    const CRect box = HintRect();
    EXPECT_EQ(box.GetWidth(), 82 * 6 + 2);
    EXPECT_EQ(box.GetHeight(), 2 * 10 + CScreenWindow::kHintLineGap + 2);
    // Under the pointer by the drop of a missing cursor image.
    EXPECT_EQ(box.left + 1, 20);
    EXPECT_EQ(box.top + 1, 20 + CScreenWindow::kDefaultCursorHeight);
}

TEST_F(HintScene, HintNearTheBottomRightCornerStaysThreePixelsInside)
{
    // The screen window over the screen frame takes the screen's size.
    ASSERT_EQ(windows_test::RectText(Screen()->GetRect()), "0,0,640,480");
    AddTipButton("near the corner", { 560, 420, 600, 460 });
    MoveTo(595, 455);
    RunFrame();
    const CRect box = HintRect();
    // The text area ends 3 pixels inside the screen; the fill is 1 beyond it.
    EXPECT_EQ(box.right - 1, 640 - 3);
    EXPECT_EQ(box.bottom - 1, 480 - 3);
    EXPECT_EQ(box.GetWidth(), 15 * 6 + 2);
    // As drawn: the fill, then the frame one pixel inside the screen's edge.
    const CJWindow* source = Screen()->GetFirstChild();
    auto rgb = [](const CColor& c) { return uint32_t(c.GetRed()) << 16 | uint32_t(c.GetGreen()) << 8 | c.GetBlue(); };
    EXPECT_EQ(Pixel(637, 477), rgb(source->GetColor(0)));
    EXPECT_EQ(Pixel(638, 478), rgb(source->GetColor(2)));
    EXPECT_EQ(Pixel(638, 470), rgb(source->GetColor(2)));
    EXPECT_EQ(Pixel(639, 479), kScenePaperRgb);
    EXPECT_EQ(Pixel(639, 470), kScenePaperRgb);
}

TEST_F(HintScene, SameTextAgainKeepsTheBoxWhereItWas)
{
    AddTipButton("tip", { 10, 10, 210, 110 });
    MoveTo(50, 40);
    RunFrame();
    const CRect first = HintRect();
    EXPECT_EQ(first.left + 1, 50);
    MoveTo(150, 90);
    RunFrame();
    EXPECT_EQ(windows_test::RectText(HintRect()), windows_test::RectText(first));
    // Off the control, over the screen window itself, the hint goes.
    MoveTo(400, 300);
    RunFrame();
    CRect none;
    EXPECT_FALSE(Screen()->GetHintRect(none));
}

class HintGolden : public UiSceneTest {
protected:
    HintGolden()
    {
        m_SceneOptions.m_Width = 240;
        m_SceneOptions.m_Height = 180;
    }
};

TEST_F(HintGolden, HintBox)
{
    auto* button = new CJButton(Screen(), "&Save", nullptr);
    Place(button, { 150, 100, 210, 124 });
    button->SetColor0RGB(40, 44, 60);
    button->SetColor2(CColor(230, 190, 60, 255));
    // Two lines, the shortcut's letter underlined; near the right edge the
    // box is pushed inside.
    button->SetToolTipWithShortcut(CJString("Save the level to its file and keep a copy"), 0, 1, 1);
    MoveTo(200, 110);
    RunFrame();
    CRect box;
    ASSERT_TRUE(Screen()->GetHintRect(box));
    EXPECT_EQ(box.right, 240 - 2);
    SavePicture("hint_box");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "ui/hint_box"));
}

} // namespace
} // namespace ui_test
