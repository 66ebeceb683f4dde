// Input dispatch with synthetic presses, moves and keys: modality, activation
// on press, capture and drags, shortcuts, Tab and the wheel.
#include "WindowTestSupport.h"

#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/input/KeyboardState.h"

namespace windows_test {
namespace {

// Sends synthetic input to a root window and checks which children hear it, in what order, and
// what the call returns. The children are mainly ProbeWindows, which write what reaches them to
// the shared m_Log under their own names, so comparing the whole log also shows that no other
// probe was told. A test builds its children, brings them to a known state, clears the log and
// only then sends input, because activation writes entries too. The root owns the children and
// goes first in TearDown, while the log they point to still exists.
class InputTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pRoot = new CJWindow(nullptr);
        m_pRoot->SetRect(Rect(0, 0, 400, 300));
        m_pRoot->SetActive(true);
    }
    void TearDown() override
    {
        delete m_pRoot;
        // The keyboard state is shared between tests, so a Shift left down here would still count
        // in the next one.
        GetKeyboardState()->ClearAll(true);
        WindowTest::TearDown();
    }
    // The name is both the log prefix and the text in which shortcuts are looked up ("&Name:").
    // kPlaceNone leaves the rectangle as given, in the parent's coordinates, and kPlaceNoGrow
    // keeps the parent's size. The parent owns the result, so tests don't delete it.
    ProbeWindow* Add(CJWindow* parent, const char* name, const CRect& rect)
    {
        ProbeWindow* window = new ProbeWindow(&m_Log, name);
        window->SetRect(rect);
        parent->AddChild(window, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        return window;
    }
    CJWindow* m_pRoot = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(InputTest, ModalFrontWindowTakesEveryPressAndHidesTheRest)
{
    ProbeWindow* behind = Add(m_pRoot, "behind", Rect(0, 0, 400, 300));
    ProbeWindow* dialog = new ProbeWindow(&m_Log, "dialog");
    dialog->SetRect(Rect(100, 100, 200, 200));
    m_pRoot->OpenModal(dialog, kPlaceNone);
    // The dialog declines the press, so the false result below shows that a refused press is not
    // offered to the window behind.
    dialog->m_bTakesPresses = false;
    m_Log.clear();

    // 10,10 lies inside "behind" and outside the dialog (100 to 200), yet only the dialog hears
    // it.
    EXPECT_FALSE(m_pRoot->OnMouseDown(0, CPoint { 10, 10 }));
    m_pRoot->OnMouseUp(0, CPoint { 10, 10 });
    // The second point is the distance moved, not the old position: from 10,10 to 20,20 is 10,10.
    m_pRoot->OnMouseMove(CPoint { 20, 20 }, CPoint { 10, 10 }, nullptr);
    m_pRoot->OnKeyDown('a');
    EXPECT_EQ(m_Log, Log({ "dialog down", "dialog up", "dialog move", "dialog key" }));
    EXPECT_FALSE(behind->HasFocus());
}

TEST_F(InputTest, PressOnAWindowBehindActivatesItFirst)
{
    ProbeWindow* back = Add(m_pRoot, "back", Rect(0, 0, 100, 100));
    ProbeWindow* middle = Add(m_pRoot, "middle", Rect(200, 0, 300, 100));
    Add(m_pRoot, "last", Rect(0, 200, 100, 300));
    // Makes another window the active one, so that the press really has to activate "middle".
    m_pRoot->ActivateChild(back);
    m_Log.clear();
    middle->m_bTakesPresses = true;
    EXPECT_TRUE(m_pRoot->OnMouseDown(0, CPoint { 250, 50 }));
    EXPECT_EQ(m_Log, Log({ "middle activated", "middle down" }));
    // Activation also moves the child to the head of the list, which is the front.
    EXPECT_EQ(m_pRoot->GetFirstChild(), middle);
}

TEST_F(InputTest, CaptureKeepsDragsAndEscapePutsThePointerBack)
{
    ProbeWindow* frame = Add(m_pRoot, "frame", Rect(50, 50, 150, 150));
    frame->m_bCaptures = true;
    m_pRoot->ActivateChild(frame);
    m_Log.clear();
    EXPECT_TRUE(m_pRoot->OnMouseDown(0, CPoint { 60, 70 }));
    // Captured buttons form a bit mask, one bit per button number: button 0 is 1, button 1 is 2.
    EXPECT_EQ(frame->GetCapturedButtons(), 1u);
    EXPECT_EQ(frame->m_DragButtons, 1u);

    // Far outside the window: the drag still reaches it first.
    EXPECT_TRUE(m_pRoot->OnMouseMove(CPoint { 390, 290 }, CPoint { 330, 220 }, nullptr));
    // The press itself records the first drag and the move the second. The assert guards the index
    // below.
    ASSERT_EQ(frame->m_Drags.size(), 2u);
    EXPECT_EQ(frame->m_Drags[1].x, 390);
    EXPECT_EQ(m_Log, Log({ "frame down", "frame move" }));

    // Forgets earlier warps, so that the one counted below comes from Escape.
    platform::GetRecordingCursorBackend().Clear();
    EXPECT_TRUE(m_pRoot->OnKeyDown(27));
    EXPECT_EQ(frame->GetCapturedButtons(), 0u);
    const auto& warps = platform::GetRecordingCursorBackend().GetWarps();
    ASSERT_EQ(warps.size(), 1u);
    // The pointer returns to where the button went down (60,70), not to the last drag position
    // (390,290).
    EXPECT_EQ(warps[0], std::make_pair(60, 70));
    EXPECT_EQ(m_Log.back(), "frame capture cancelled");

    // A release without capture goes to every child, wherever it is.
    m_Log.clear();
    EXPECT_FALSE(m_pRoot->OnMouseUp(0, CPoint { 390, 290 }));
    EXPECT_EQ(m_Log, Log({ "frame up" }));
}

TEST_F(InputTest, ReleaseOfACapturedButtonEndsTheCapture)
{
    ProbeWindow* frame = Add(m_pRoot, "frame", Rect(50, 50, 150, 150));
    frame->m_bCaptures = true;
    EXPECT_TRUE(m_pRoot->OnMouseDown(1, CPoint { 60, 70 }));
    EXPECT_EQ(frame->GetCapturedButtons(), 2u);
    EXPECT_TRUE(m_pRoot->OnMouseUp(1, CPoint { 300, 200 }));
    EXPECT_EQ(frame->GetCapturedButtons(), 0u);
    // With the capture gone, a move outside the frame is not taken. m_Drags still holds just the
    // entry made by the press.
    EXPECT_FALSE(m_pRoot->OnMouseMove(CPoint { 300, 210 }, CPoint { 0, 10 }, nullptr));
    EXPECT_EQ(frame->m_Drags.size(), 1u);
}

class SoundListener : public CGamePlugIn {
public:
    bool HandleMessage(const CMessage& message) override
    {
        // The type is checked before the static_cast, which checks nothing itself. The name is
        // copied into a std::string, so it doesn't depend on the message living on.
        if (message.GetType() == CPlaySoundMessage::GetClassTypeId())
            m_Sounds.push_back(static_cast<const CPlaySoundMessage&>(message).GetSoundName().GetCString());
        return true;
    }
    std::vector<std::string> m_Sounds;
};

TEST_F(InputTest, ShortcutsReachLabelsTargetsAndDisabledMatchesBeep)
{
    CJWindow* dialog = Add(m_pRoot, "dialog", Rect(0, 0, 300, 200));
    Add(dialog, "&Name:", Rect(0, 0, 40, 10));  // a label: no tab stop
    ProbeWindow* edit = Add(dialog, "edit", Rect(50, 0, 150, 10));
    edit->SetTabStop(true);
    ProbeWindow* other = Add(dialog, "&Other", Rect(0, 20, 40, 30));
    other->SetTabStop(true);
    ProbeWindow* off = Add(dialog, "&Zap", Rect(0, 40, 40, 50));
    off->SetTabStop(true);
    off->SetEnabled(false);
    m_pRoot->ActivateChild(dialog);
    // Puts the focus on a third window first, so that "edit" gaining it is a visible change.
    dialog->ActivateChild(other);
    m_Log.clear();

    SoundListener listener;
    // The label can't take the focus, so its shortcut goes to "edit", the child added after it.
    // The search starts at the root and reaches down into the dialog.
    EXPECT_TRUE(m_pRoot->HandleShortcutKey('N'));
    EXPECT_TRUE(edit->HasFocus());
    EXPECT_EQ(m_Log, Log({ "edit activated", "edit shortcut" }));
    EXPECT_TRUE(listener.m_Sounds.empty());

    m_Log.clear();
    // Lower case matches "&Zap" as well. A disabled match still uses up the key and plays the
    // error sound, but no window is told; 'q' matches nothing and is left unhandled.
    EXPECT_TRUE(m_pRoot->HandleShortcutKey('z'));
    EXPECT_EQ(listener.m_Sounds, std::vector<std::string>({ "Player Error.wav" }));
    EXPECT_TRUE(m_Log.empty());
    EXPECT_FALSE(m_pRoot->HandleShortcutKey('q'));
}

TEST_F(InputTest, TabMovesTheFocusAndShiftTabNeedsASecondChild)
{
    CJWindow* single = Add(m_pRoot, "single", Rect(0, 0, 100, 100));
    ProbeWindow* only = Add(single, "only", Rect(0, 0, 10, 10));
    only->SetTabStop(true);
    m_pRoot->ActivateChild(single);
    // Shift is read from the keyboard state, while Tab (9) comes in as the key argument, so the
    // two are set separately.
    GetKeyboardState()->OnKeyDown(kKeyLeftShift);
    EXPECT_FALSE(m_pRoot->OnKeyDown(9));
    GetKeyboardState()->OnKeyUp(kKeyLeftShift);

    CJWindow* pair = Add(m_pRoot, "pair", Rect(100, 0, 200, 100));
    ProbeWindow* first = Add(pair, "first", Rect(0, 0, 10, 10));
    ProbeWindow* skipped = Add(pair, "skipped", Rect(0, 20, 10, 30));
    ProbeWindow* third = Add(pair, "third", Rect(0, 40, 10, 50));
    first->SetTabStop(true);
    third->SetTabStop(true);
    m_pRoot->ActivateChild(pair);
    // Switched off first to show that Tab turns the focus display on.
    SetFocusVisible(false);
    EXPECT_TRUE(m_pRoot->OnKeyDown(9));
    EXPECT_TRUE(third->HasFocus());
    EXPECT_FALSE(skipped->HasFocus());
    EXPECT_TRUE(IsFocusVisible());
    // The right Shift key must count like the left one used above.
    GetKeyboardState()->OnKeyDown(kKeyRightShift);
    EXPECT_TRUE(m_pRoot->OnKeyDown(9));
    GetKeyboardState()->OnKeyUp(kKeyRightShift);
    EXPECT_TRUE(first->HasFocus());
}

TEST_F(InputTest, HoveredChildCoversThoseBehindItAndDisabledOnesGetNoPress)
{
    ProbeWindow* front = Add(m_pRoot, "front", Rect(0, 0, 100, 100));
    ProbeWindow* covered = Add(m_pRoot, "covered", Rect(50, 50, 150, 150));
    ProbeWindow* elsewhere = Add(m_pRoot, "elsewhere", Rect(200, 200, 300, 300));
    m_Log.clear();
    // 60,60 lies in both "front" and "covered", but the front one hides the other from the move.
    // "elsewhere" is told although the pointer is not over it.
    m_pRoot->OnMouseMove(CPoint { 60, 60 }, CPoint { 1, 1 }, nullptr);
    EXPECT_EQ(m_Log, Log({ "front move", "elsewhere move" }));

    m_Log.clear();
    // A disabled window no longer covers what is behind it: the press falls through to "covered",
    // which is activated before it hears the press.
    front->SetEnabled(false);
    covered->m_bTakesPresses = true;
    EXPECT_TRUE(m_pRoot->OnMouseDown(0, CPoint { 60, 60 }));
    EXPECT_EQ(m_Log, Log({ "covered activated", "covered down" }));
    (void)elsewhere;
}

TEST_F(InputTest, HintsComeFromTheHoveredChildOrTheWindowItself)
{
    class HintWindow : public CJWindow {
    public:
        explicit HintWindow(std::vector<std::string>* log)
            : CJWindow(nullptr, "hint")
            , m_pLog(log)
        {
        }
        bool UpdateHint(const CPoint& point) override
        {
            // Panel, leaf and root share the origin 0,0, so x reads the same in the coordinates of
            // any of them.
            m_pLog->push_back("hint " + std::to_string(point.x));
            return true;
        }
        std::vector<std::string>* m_pLog;
    };
    HintWindow* panel = new HintWindow(&m_Log);
    panel->SetRect(Rect(0, 0, 200, 200));
    m_pRoot->AddChild(panel, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    Add(panel, "leaf", Rect(0, 0, 50, 50));
    m_Log.clear();
    // Over the leaf: its own hint runs, which the base passes to its parent.
    m_pRoot->OnMouseMove(CPoint { 10, 10 }, CPoint { 1, 0 }, nullptr);
    // Over the panel's empty area: the panel's own hint.
    m_pRoot->OnMouseMove(CPoint { 100, 100 }, CPoint { 1, 0 }, nullptr);
    // The leaf hears the second move too, to notice the pointer leaving.
    EXPECT_EQ(m_Log, Log({ "hint 10", "leaf move", "leaf move", "hint 100" }));
}

TEST_F(InputTest, WheelGoesToChildrenThenToTheWindowsScrollBars)
{
    static std::vector<int32_t> s_Wheels;
    // The vector is static so that the wheel function below can reach it without a capture. It
    // therefore outlives a run and has to be emptied.
    s_Wheels.clear();
    SetScrollBarFactory([](CJWindow*, bool) { return new CJWindow(nullptr); }, nullptr,
        [](CJWindow*, int32_t delta, const CPoint&) {
            s_Wheels.push_back(delta);
            return true;
        });
    CJWindow* list = new CJWindow(nullptr);
    list->SetRect(Rect(0, 0, 100, 100));
    m_pRoot->AddChild(list, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
    list->EnableScrolling(true);
    // 400 is taller than the list's 100, which gives it a vertical bar for the wheel to work on;
    // 80 leaves room beside that bar.
    list->SetContentSize(80, 400);
    EXPECT_TRUE(m_pRoot->OnMouseWheel(-2, CPoint { 10, 10 }));
    EXPECT_EQ(s_Wheels, std::vector<int32_t>({ -2 }));
    // Outside the list, which is the active child: it still gets the wheel.
    ASSERT_TRUE(list->HasFocus());
    EXPECT_TRUE(m_pRoot->OnMouseWheel(1, CPoint { 300, 300 }));
    // Neither under the pointer nor active, the list is now passed over, and no third delta is
    // recorded.
    list->SetActive(false);
    EXPECT_FALSE(m_pRoot->OnMouseWheel(1, CPoint { 300, 300 }));
    EXPECT_EQ(s_Wheels, std::vector<int32_t>({ -2, 1 }));
    // The factory is shared by all windows, so it is reset for the tests that follow.
    SetScrollBarFactory(nullptr, nullptr, nullptr);
}

} // namespace
} // namespace windows_test
