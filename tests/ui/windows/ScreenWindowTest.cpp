// The screen window's per-frame input step driven through the keyboard and
// mouse records with a fake clock: presses, double clicks, auto-repeat,
// releases, typed keys, the clipboard keys, Alt shortcuts, the hint box and
// its drawing.
#include "WindowTestSupport.h"

#include <algorithm>

#include "graphics/frames/Frame.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "platform/Clock.h"
#include "platform/input/KeyboardRepeat.h"
#include "ui/input/KeyboardState.h"
#include "ui/support/HeadlessScreen.h"
#include "ui/windows/ScreenWindow.h"

namespace windows_test {
namespace {

using Log = std::vector<std::string>;

uint32_t g_Now = 0;
uint32_t FakeTick()
{
    return g_Now;
}

// A control that records double clicks, repeats and clipboard requests, and
// can start a mouse repeat on every press.
class ControlProbe : public ProbeWindow {
public:
    using ProbeWindow::ProbeWindow;

    bool OnMouseDoubleClick(uint32_t, const CPoint&, bool) override
    {
        Log("double");
        return true;
    }
    bool OnMouseDown(uint32_t button, const CPoint& point) override
    {
        Log("down");
        if (m_bRepeats)
            StartAutoRepeat(0, 0);
        return true;
    }
    bool OnMouseRepeat(uint32_t, const CPoint&) override
    {
        Log(IsAutoRepeating() ? "repeat" : "repeat (not flagged)");
        return true;
    }
    bool OnMouseWheel(int32_t delta, const CPoint&) override
    {
        Log(("wheel " + std::to_string(delta)).c_str());
        return true;
    }
    bool OnKeyDown(uint32_t key) override
    {
        if (!m_bTakesKeys)
            return false;
        Log("key");
        return true;
    }
    bool ClipboardCut(uint32_t type) override { return Clip("cut", type); }
    bool ClipboardCopy(uint32_t type) override { return Clip("copy", type); }
    bool ClipboardPaste(uint32_t type) override { return Clip("paste", type); }
    bool ClipboardDelete(uint32_t type) override { return Clip("delete", type); }

    bool m_bRepeats = false;
    bool m_bTakesKeys = false;

private:
    bool Clip(const char* what, uint32_t type)
    {
        if (type == kClipboardCarryOut)
            Log(what);
        return true;
    }
};

class ScreenWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        g_Now = 1000;
        platform::SetTickSource(&FakeTick);
        platform::ResetKeyboardRepeatSettings();
        ResetMouse();
        m_Frame.Create(400, 300, 32);
        m_pScreen = new CScreenWindow(&m_Frame, nullptr);
    }
    void TearDown() override
    {
        delete m_pScreen;
        ResetMouse();
        GetKeyboardState()->ClearAll(true);
        platform::SetTickSource(nullptr);
        WindowTest::TearDown();
    }
    static void ResetMouse()
    {
        CMouseState* mouse = GetMouseState();
        mouse->SetButtons(0);
        mouse->TakeDoubleClick(0x1F);
        mouse->TakeWheelClicks();
        mouse->SetPosition(0, 0);
    }
    ControlProbe* Add(const char* name, const CRect& rect)
    {
        auto* window = new ControlProbe(&m_Log, name);
        window->SetRect(rect);
        m_pScreen->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        m_pScreen->ActivateChild(window);
        m_Log.clear();
        return window;
    }
    // One update step at the current fake time.
    void Step(uint32_t advanceMs = 0)
    {
        g_Now += advanceMs;
        m_pScreen->Update(1.0f / 30.0f);
    }
    static void MoveTo(int32_t x, int32_t y) { GetMouseState()->OnMouseMove(x, y); }
    static void Buttons(uint32_t bits) { GetMouseState()->SetButtons(bits); }
    // The log without the pointer moves the cursor updates send.
    Log Events() const
    {
        Log out;
        for (const std::string& line : m_Log)
            if (line.size() < 5 || line.compare(line.size() - 5, 5, " move") != 0)
                out.push_back(line);
        return out;
    }

    CFrame m_Frame;
    CScreenWindow* m_pScreen = nullptr;
};

TEST_F(ScreenWindowTest, FillsItsFrameAndIsTheMainScreenWindowUntilDestroyed)
{
    EXPECT_EQ(RectText(m_pScreen->GetRect()), "0,0,400,300");
    EXPECT_STREQ(m_pScreen->GetTitleText(), "~CScreenWindow");
    EXPECT_TRUE(m_pScreen->IsScreenWindow());
    EXPECT_EQ(GetMainScreenWindow(), m_pScreen);
    {
        CFrame other;
        other.Create(64, 32, 32);
        CScreenWindow second(&other, nullptr);
        EXPECT_EQ(GetMainScreenWindow(), m_pScreen);
    }
    // Children never grow the screen window.
    auto* wide = new ControlProbe(&m_Log, "wide");
    wide->SetRect(Rect(0, 0, 900, 900));
    m_pScreen->AddChild(wide, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, 0);
    EXPECT_EQ(RectText(m_pScreen->GetRect()), "0,0,400,300");
    delete m_pScreen;
    m_pScreen = nullptr;
    EXPECT_EQ(GetMainScreenWindow(), nullptr);

    // The drawn cursor is shown while a screen window lives, then put back.
    GetMouseState()->HideCursor();
    m_pScreen = new CScreenWindow(&m_Frame, nullptr);
    EXPECT_TRUE(GetMouseState()->IsCursorVisible());
    EXPECT_EQ(GetMainScreenWindow(), m_pScreen);
    delete m_pScreen;
    m_pScreen = nullptr;
    EXPECT_FALSE(GetMouseState()->IsCursorVisible());
}

TEST_F(ScreenWindowTest, DoubleClickArrivesOnceAndNotAsASecondPress)
{
    Add("button", Rect(10, 10, 110, 60));
    MoveTo(20, 20);
    Buttons(kMouseButtonLeft);
    Step();
    Buttons(0);
    Step();
    // The second press of a double click: button down and double click together.
    Buttons(kMouseButtonLeft);
    GetMouseState()->OnDoubleClick(kMouseButtonLeft);
    Step();
    Step();
    Buttons(0);
    Step();
    EXPECT_EQ(Events(), Log({ "button down", "button up", "button double", "button up" }));
}

TEST_F(ScreenWindowTest, PressTurnsTheFocusFrameOffAndReleaseEndsTheRepeat)
{
    ControlProbe* button = Add("button", Rect(10, 10, 110, 60));
    button->m_bRepeats = true;
    SetFocusVisible(true);
    MoveTo(20, 20);
    Buttons(kMouseButtonLeft);
    Step();
    EXPECT_FALSE(IsFocusVisible());
    Buttons(0);
    Step();
    Step(5000);
    EXPECT_EQ(Events(), Log({ "button down", "button up" }));
}

TEST_F(ScreenWindowTest, RepeatRunsAtTheSystemRatesAndPausesOffTheControl)
{
    ControlProbe* button = Add("button", Rect(10, 10, 110, 60));
    button->m_bRepeats = true;
    // The default desktop settings: half a second, then 1/30 s.
    ASSERT_EQ(uint32_t(GetKeyRepeatDelay() * 1000.0f), 500u);
    ASSERT_EQ(uint32_t(GetKeyRepeatInterval() * 1000.0f), 33u);
    MoveTo(20, 20);
    Buttons(kMouseButtonLeft);
    Step();
    Step(499);
    EXPECT_EQ(Events(), Log({ "button down" }));
    Step(1);
    Step(32);
    Step(1);
    EXPECT_EQ(Events(), Log({ "button down", "button repeat", "button repeat" }));

    // Off the control the schedule runs on without sending anything.
    MoveTo(300, 200);
    Step(33);
    Step(33);
    EXPECT_EQ(Events(), Log({ "button down", "button repeat", "button repeat" }));
    m_Log.clear();
    MoveTo(20, 20);
    Step(32);
    EXPECT_TRUE(Events().empty());
    Step(1);
    EXPECT_EQ(Events(), Log({ "button repeat" }));

    // A new press starts over with the full delay.
    Buttons(0);
    Step();
    Buttons(kMouseButtonLeft);
    Step();
    m_Log.clear();
    Step(499);
    EXPECT_TRUE(Events().empty());
    Step(1);
    EXPECT_EQ(Events(), Log({ "button repeat" }));
}

TEST_F(ScreenWindowTest, RepeatingControlDeletedWhileTheButtonIsHeld)
{
    ControlProbe* button = Add("button", Rect(10, 10, 110, 60));
    ControlProbe* behind = Add("behind", Rect(0, 0, 400, 300));
    m_pScreen->SendChildToBack(behind);
    button->m_bRepeats = true;
    MoveTo(20, 20);
    Buttons(kMouseButtonLeft);
    Step();
    delete button;
    m_Log.clear();
    Step(500);
    Step(33);
    Buttons(0);
    Step();
    EXPECT_EQ(Events(), Log({ "behind up" }));
}

TEST_F(ScreenWindowTest, WheelSendsWholeClicksAndInputStampsTheTime)
{
    ControlProbe* list = Add("list", Rect(0, 0, 400, 300));
    MoveTo(20, 20);
    Step();
    GetMouseState()->OnWheel(1.5f);
    Step();
    GetMouseState()->OnWheel(0.25f);
    Step();
    GetMouseState()->OnWheel(-2.0f);
    Step();
    EXPECT_EQ(Events(), Log({ "list wheel 1", "list wheel -1" }));

    Buttons(kMouseButtonLeft);
    Step(100);
    EXPECT_EQ(m_pScreen->GetLastInputTime(), g_Now);
    const uint32_t pressed = g_Now;
    Step(100);
    EXPECT_EQ(m_pScreen->GetLastInputTime(), pressed);
    GetKeyboardState()->OnCharacter('q');
    Step(100);
    EXPECT_EQ(m_pScreen->GetLastInputTime(), g_Now);
    g_Now += 7;
    m_pScreen->StampInputTime();
    EXPECT_EQ(m_pScreen->GetLastInputTime(), g_Now);
    (void)list;
}

// A key no window takes is offered to the plug-ins before the clipboard keys.
TEST_F(ScreenWindowTest, UnhandledKeyIsOfferedToThePlugIns)
{
    class KeyPlugIn : public CGamePlugIn {
    public:
        bool HandleMessage(const CMessage& message) override
        {
            if (message.GetType() != CCharacterTypedMessage::GetClassTypeId())
                return false;
            m_Keys.push_back(static_cast<const CCharacterTypedMessage&>(message).GetCharacterCode());
            return m_bTakes;
        }
        std::vector<uint32_t> m_Keys;
        bool m_bTakes = true;
    } plugIn;
    ControlProbe* field = Add("field", Rect(10, 10, 110, 60));
    EXPECT_TRUE(m_pScreen->OnKeyDown('z'));
    EXPECT_TRUE(m_pScreen->OnKeyDown(22));
    EXPECT_TRUE(Events().empty());
    plugIn.m_bTakes = false;
    EXPECT_TRUE(m_pScreen->OnKeyDown(22));
    EXPECT_EQ(Events(), Log({ "field paste" }));
    EXPECT_EQ(plugIn.m_Keys, std::vector<uint32_t>({ 'z', 22, 22 }));
    (void)field;
}

TEST_F(ScreenWindowTest, ClipboardKeysMapToTheClipboardOperations)
{
    ControlProbe* field = Add("field", Rect(10, 10, 110, 60));
    m_pScreen->ActivateChild(field);
    struct Case {
        uint32_t key;
        uint32_t modifier;
        bool handled;
        const char* operation;
    };
    const Case cases[] = {
        { kKeyCommandDelete, kKeyLeftShift, true, "field cut" },
        { kKeyCommandDelete, kKeyRightShift, true, "field cut" },
        { kKeyCommandDelete, 0, true, "field delete" },
        { kKeyCommandDelete, kKeyLeftCtrl, true, "field delete" },
        { kKeyCommandInsert, kKeyRightShift, true, "field paste" },
        { kKeyCommandInsert, kKeyRightCtrl, true, "field copy" },
        { kKeyCommandInsert, 0, false, nullptr },
        { 3, 0, true, "field copy" },
        { 4, 0, true, "field copy" },
        { 22, 0, true, "field paste" },
        { 24, 0, true, "field cut" },
        { 'c', 0, false, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifier " << c.modifier);
        m_Log.clear();
        if (c.modifier)
            GetKeyboardState()->OnKeyDown(c.modifier);
        EXPECT_EQ(m_pScreen->OnKeyDown(c.key), c.handled);
        if (c.modifier)
            GetKeyboardState()->OnKeyUp(c.modifier);
        EXPECT_EQ(Events(), c.operation ? Log({ c.operation }) : Log());
    }

    // The same through the typed queue of one frame.
    m_Log.clear();
    GetKeyboardState()->OnKeyDown(kKeyLeftShift);
    GetKeyboardState()->OnCharacter(kKeyCommandInsert);
    Step();
    GetKeyboardState()->OnKeyUp(kKeyLeftShift);
    EXPECT_EQ(Events(), Log({ "field paste" }));
}

TEST_F(ScreenWindowTest, AltShortcutWinsOverTheFocusedControl)
{
    ControlProbe* field = Add("field", Rect(10, 10, 110, 60));
    ControlProbe* target = Add("target", Rect(10, 70, 110, 120));
    field->m_bTakesKeys = true;
    target->SetTabStop(true);
    target->SetShortcutChar('x');
    m_pScreen->ActivateChild(field);
    m_Log.clear();

    GetKeyboardState()->OnCharacter('x');
    Step();
    EXPECT_EQ(Events(), Log({ "field key" }));

    m_pScreen->ActivateChild(field);
    m_Log.clear();
    for (uint32_t alt : { kKeyLeftAlt, kKeyRightAlt }) {
        GetKeyboardState()->OnKeyDown(alt);
        GetKeyboardState()->OnCharacter('x');
        Step();
        GetKeyboardState()->OnKeyUp(alt);
        m_pScreen->ActivateChild(field);
    }
    EXPECT_EQ(Events(),
        Log({ "target activated", "target shortcut", "field activated", "target activated", "target shortcut",
            "field activated" }));
}

TEST_F(ScreenWindowTest, InputOffSkipsInputAndDeferredCloses)
{
    ControlProbe* button = Add("button", Rect(10, 10, 110, 60));
    button->RequestClose();
    m_pScreen->SetInputOn(false);
    MoveTo(20, 20);
    Buttons(kMouseButtonLeft);
    GetKeyboardState()->OnCharacter('a');
    Step();
    EXPECT_TRUE(m_Log.empty());
    EXPECT_EQ(m_pScreen->GetFirstChild(), button);

    m_pScreen->SetInputOn(true);
    Step();
    EXPECT_EQ(m_pScreen->GetFirstChild(), nullptr);
}

class HintTest : public ScreenWindowTest {
protected:
    void SetUp() override
    {
        ScreenWindowTest::SetUp();
        m_pSource = Add("source", Rect(10, 10, 110, 60));
        m_pSource->SetColor0RGB(10, 20, 30);
        m_pSource->SetColor2(CColor(200, 100, 50, 255));
    }
    CRect Box() const
    {
        CRect box;
        EXPECT_TRUE(m_pScreen->GetHintRect(box));
        // The rectangle given out is the text area grown by one pixel.
        return { box.left + 1, box.top + 1, box.right - 1, box.bottom - 1 };
    }
    ControlProbe* m_pSource = nullptr;
};

TEST_F(HintTest, LongHintWrapsAtFourFifthsOfTheWidth)
{
    // 6-pixel characters: 320 pixels hold 53 of them.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "wordy text ";
    m_pSource->ShowHint(1, CJString(text.c_str()), 10, 10);
    const CRect box = Box();
    // Nine words (49 characters) fit a line; the tenth would pass 320.
    EXPECT_EQ(box.GetWidth(), 49 * 6);
    const std::string wrapped = m_pScreen->GetWrappedHintText().GetCString();
    const int lines = int(std::count(wrapped.begin(), wrapped.end(), '\n')) + 1;
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(box.GetHeight(), 3 * 10 + 2 * CScreenWindow::kHintLineGap);
    EXPECT_EQ(box.left, 10);
}

TEST_F(HintTest, BoxStaysInsideTheScreen)
{
    struct Case {
        int32_t x, y;
        const char* box;
    };
    // "hint" is 24 x 10 pixels.
    const Case cases[] = {
        { 390, 295, "373,287,397,297" },
        { -50, 100, "2,100,26,110" },
        { 100, 100, "100,100,124,110" },
    };
    for (const Case& c : cases) {
        m_pScreen->ClearHint();
        m_pSource->ShowHint(1, CJString("hint"), c.x, c.y);
        EXPECT_EQ(RectText(Box()), c.box) << c.x << "," << c.y;
    }
}

TEST_F(HintTest, SameTextKeepsItsPlaceAndEmptyTextClears)
{
    MoveTo(50, 40);
    m_pSource->ShowHint(1, CJString("tip"), -1, -1);
    // No cursor image: the box opens 20 pixels below the pointer.
    EXPECT_EQ(RectText(Box()), "50,60,68,70");
    MoveTo(200, 150);
    m_pSource->ShowHint(1, CJString("tip"), -1, -1);
    EXPECT_EQ(RectText(Box()), "50,60,68,70");
    m_pSource->ShowHint(1, CJString(), -1, -1);
    CRect box;
    EXPECT_FALSE(m_pScreen->GetHintRect(box));
    // The screen window itself under the pointer clears the hint.
    m_pSource->ShowHint(1, CJString("tip"), 5, 5);
    EXPECT_TRUE(m_pScreen->UpdateHint(CPoint { 300, 250 }));
    EXPECT_FALSE(m_pScreen->GetHintRect(box));
}

TEST_F(HintTest, HighlightUnderlinesTheRunAndKeepsTheBoxTallEnough)
{
    m_pScreen->SetColor2(CColor(0, 255, 0, 255));
    m_pSource->ShowHintBox(1, 2, CJString("abcdef"), 100, 100, 3);
    EXPECT_TRUE(m_pScreen->IsHintHighlightOn());
    const CRect box = Box();
    EXPECT_EQ(box.GetHeight(), 10 + 1 + 2);

    m_pScreen->DrawToScreen();
    CColor pixel;
    // The underline, in the screen window's colour 2, under characters 2 to 4.
    ASSERT_TRUE(m_Frame.GetPixelColor(100 + 13, 100 + 11, pixel));
    EXPECT_EQ(pixel.GetRed(), 0);
    EXPECT_EQ(pixel.GetGreen(), 255);
    ASSERT_TRUE(m_Frame.GetPixelColor(100 + 5, 100 + 11, pixel));
    EXPECT_EQ(pixel.GetGreen(), 20);
}

TEST_F(HintTest, DrawsFillFrameAndText)
{
    m_pSource->ShowHint(1, CJString("a b"), 100, 100);
    m_pScreen->DrawToScreen();
    auto rgb = [this](int32_t x, int32_t y) {
        CColor c;
        EXPECT_TRUE(m_Frame.GetPixelColor(x, y, c));
        return std::to_string(c.GetRed()) + "," + std::to_string(c.GetGreen()) + ","
            + std::to_string(c.GetBlue());
    };
    EXPECT_EQ(rgb(99, 99), "10,20,30"); // fill: the box grown by 1
    EXPECT_EQ(rgb(98, 98), "200,100,50"); // frame: around the box grown by 2
    EXPECT_EQ(rgb(119, 111), "200,100,50");
    EXPECT_EQ(rgb(108, 100), "10,20,30"); // the space between the glyphs
    EXPECT_EQ(rgb(101, 104), "240,240,240"); // a glyph
    EXPECT_EQ(rgb(97, 97), "0,0,0"); // outside
}

TEST_F(HintTest, StatusWindowTakesHintsOfKindZeroAsItsTitle)
{
    ControlProbe* status = Add("status", Rect(0, 280, 400, 300));
    m_pScreen->SetStatusWindow(status, false);
    m_pSource->ShowHint(0, CJString("in the bar"), 10, 10);
    EXPECT_STREQ(status->GetTitleText(), "in the bar");
    CRect box;
    EXPECT_FALSE(m_pScreen->GetHintRect(box));
    m_pSource->ShowHint(1, CJString("boxed"), 10, 10);
    EXPECT_TRUE(m_pScreen->GetHintRect(box));
    EXPECT_STREQ(status->GetTitleText(), "in the bar");

    // The reference is dropped when the status window dies.
    delete status;
    EXPECT_EQ(m_pScreen->GetStatusWindow(), nullptr);
    m_pSource->ShowHint(0, CJString("back in a box"), 10, 10);
    EXPECT_TRUE(m_pScreen->GetHintRect(box));
}

// Over the real screen frame, headless: the window takes the screen's size
// and the hint reaches the back buffer.
TEST_F(WindowTest, ScreenWindowDrawsItsHintOnTheScreenFrame)
{
    ui_test::ScopedHeadlessScreen headless(200, 150);
    ASSERT_TRUE(headless.Open());
    auto* screen = new CScreenWindow(&GetScreenFrame(), nullptr);
    EXPECT_EQ(RectText(screen->GetRect()), "0,0,200,150");
    auto* source = new ControlProbe(nullptr, "source");
    source->SetRect(Rect(0, 0, 50, 50));
    screen->AddChild(source, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    source->SetColor0RGB(10, 200, 30);
    source->SetColor2(CColor(200, 10, 50, 255));
    source->ShowHint(1, CJString("hint near the corner"), 190, 140);
    screen->DrawToScreen();

    std::vector<uint32_t> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_TRUE(ui_test::ScopedHeadlessScreen::ReadBack(pixels, width, height));
    ASSERT_EQ(width, 200u);
    CRect hint;
    ASSERT_TRUE(screen->GetHintRect(hint));
    // Three pixels inside the bottom right corner: the frame is 1 beyond the fill.
    EXPECT_EQ(hint.right, 198);
    EXPECT_EQ(hint.bottom, 148);
    auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * width + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(hint.left, hint.top), 0x0AC81Eu);
    EXPECT_EQ(at(hint.right, hint.bottom), 0xC80A32u);
    delete screen;
}

} // namespace
} // namespace windows_test
