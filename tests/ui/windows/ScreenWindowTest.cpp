// The screen window's per-frame input step driven through the keyboard and
// mouse records with a fake clock: the focus frame on a press, a repeating
// control deleted while held, the wheel, the input time, keys offered to the
// plug-ins, input off, and the hint box's layout and drawing. What the
// player does through SDL events (double clicks, repeat timing, clipboard
// keys, Alt shortcuts, hints under the pointer) is in scene/.
#include "WindowTestSupport.h"

#include "graphics/frames/Frame.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "platform/Clock.h"
#include "platform/input/KeyboardRepeat.h"
#include "ui/input/KeyboardState.h"
#include "ui/scene/ControlProbe.h"
#include "ui/windows/ScreenWindow.h"

namespace windows_test {
namespace {

using Log = std::vector<std::string>;

uint32_t g_Now = 0;
uint32_t FakeTick()
{
    return g_Now;
}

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
        mouse->ClearWheel();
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
    Log Events() const { return WithoutMoves(m_Log); }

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

TEST_F(HintTest, BoxStaysInsideTheScreen)
{
    struct Case {
        int32_t x, y;
        const char* box;
    };
    // "hint" is 24 x 10 pixels.
    const Case cases[] = {
        { -50, 100, "2,100,26,110" },
        { 100, 100, "100,100,124,110" },
    };
    for (const Case& c : cases) {
        m_pScreen->ClearHint();
        m_pSource->ShowHint(1, CJString("hint"), c.x, c.y);
        EXPECT_EQ(RectText(Box()), c.box) << c.x << "," << c.y;
    }
}

TEST_F(HintTest, EmptyTextClears)
{
    MoveTo(50, 40);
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

} // namespace
} // namespace windows_test
