// The pump over a scripted source: re-entry, the inactive sleep, what
// activation and the set-cursor message do, and the mouse rows' details.
#include "app/input/KeyCommandMap.h"
#include "app/input/MessagePump.h"
#include "platform/input/RecordingCursorBackend.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/input/VirtualKeys.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::InputKind;

// The sleep hook is a lambda without captures and cannot reach the fixture, so it writes to this
// global.
std::vector<uint32_t> g_sleeps;
bool g_keepRunning = false;

// Each test has its own pump and script, but the keyboard, the mouse and the recording cursor
// backend are shared by the process. SetUp therefore brings those back to a known state.
class MessagePump : public testing::Test {
protected:
    void SetUp() override
    {
        m_Pump.SetSource(&m_Script);
        m_Pump.SetSleepFunction([](uint32_t ms) { g_sleeps.push_back(ms); });
        g_sleeps.clear();
        g_keepRunning = false;
        GetKeyboardState()->ClearAll(true);
        GetMouseState()->SetButtons(0);
        // Presses of an earlier pass, read and so dropped by the next.
        GetMouseState()->GetButtons();
        GetMouseState()->BeginInputPass();
        // Null selects the recording backend, whose counts the tests read; clearing it makes those
        // counts start at 0.
        platform::SetCursorBackend(nullptr);
        platform::GetRecordingCursorBackend().Clear();
    }
    void TearDown() override { GetKeyboardState()->ClearAll(true); }

    CMessagePump m_Pump;
    platform::ScriptedInputSource m_Script;
};

// Lets the character listener, which has no captures, reach the running test's pump and script. A
// null m_pPump switches the listener off.
struct NestedPump {
    CMessagePump* m_pPump = nullptr;
    platform::ScriptedInputSource* m_pScript = nullptr;
    size_t m_PendingBefore = 0;
    size_t m_PendingAfter = 0;
};
NestedPump g_nested;

// The listener runs while the pump is handing out 'n' and calls the pump again. That inner call
// must leave 'a' and 'b' in the script for the outer call, which then delivers them in order.
TEST_F(MessagePump, ACallFromInsideThePumpTakesNothing)
{
    // The listener is never removed, so it is added once per process; a repeated run of the test
    // would otherwise add another.
    static bool added = false;
    if (!added) {
        GetKeyboardState()->AddCharacterListener(
            [](void*, uint32_t value) {
                if (value == 'n' && g_nested.m_pPump) {
                    g_nested.m_PendingBefore = g_nested.m_pScript->GetPendingCount();
                    g_nested.m_pPump->PumpWindowsMessages();
                    g_nested.m_PendingAfter = g_nested.m_pScript->GetPendingCount();
                }
                // False lets the character go on to the typed queue, where 'n' is popped below.
                return false;
            },
            nullptr);
        added = true;
    }
    g_nested = { &m_Pump, &m_Script, 0, 0 };
    m_Script.QueueCharacter('n');
    m_Script.QueueCharacter('a');
    m_Script.QueueCharacter('b');
    m_Pump.PumpWindowsMessages();
    // Disarms the listener that stays registered, so an 'n' typed in a later test does not use
    // this test's pump after it is gone.
    g_nested = {};
    EXPECT_EQ(g_nested.m_PendingBefore, g_nested.m_PendingAfter);
    EXPECT_EQ(m_Script.GetPendingCount(), 0u);
    EXPECT_EQ(GetKeyboardState()->PopTypedCharacter(), uint32_t('n'));
    EXPECT_EQ(GetKeyboardState()->PopTypedCharacter(), uint32_t('a'));
    EXPECT_EQ(GetKeyboardState()->PopTypedCharacter(), uint32_t('b'));
    // The busy mark that turned the inner call away must be lifted once the outer call returns.
    EXPECT_FALSE(m_Pump.IsBusy());
}

TEST_F(MessagePump, SleepsOnlyWhileInactiveOrMinimised)
{
    m_Pump.PumpWindowsMessages();
    EXPECT_TRUE(g_sleeps.empty()) << "no focus event yet: active";

    m_Script.QueueActivate(false);
    // The first call still starts active and takes the focus loss without sleeping; the second
    // starts inactive and sleeps, so exactly one 100 is recorded.
    m_Pump.PumpWindowsMessages();
    m_Pump.PumpWindowsMessages();
    EXPECT_EQ(g_sleeps, std::vector<uint32_t>({ 100 }));

    // A query that answers true shortens the sleep from 100 to 1, so the game can go on running in
    // the background.
    m_Pump.SetKeepRunningWhileInactiveQuery([] { return true; });
    m_Pump.PumpWindowsMessages();
    EXPECT_EQ(g_sleeps.back(), 1u);
    m_Pump.SetKeepRunningWhileInactiveQuery(nullptr);

    // The window becomes active and is minimised in the same pass, so the sleep checked below can
    // come only from the minimised flag.
    m_Script.QueueActivate(true);
    m_Script.QueueKind(InputKind::Minimise);
    m_Pump.PumpWindowsMessages();
    // The pass above still began inactive and slept; that entry is removed so that just the
    // minimised window's sleep is compared.
    g_sleeps.clear();
    m_Pump.PumpWindowsMessages();
    EXPECT_EQ(g_sleeps, std::vector<uint32_t>({ 100 }));
    // Without a window the minimised flag is read back as false.
    EXPECT_FALSE(m_Pump.GetState().m_Minimised);
}

TEST_F(MessagePump, ActivationClearsTheKeyboardAndLossReleasesTheCursor)
{
    // The key and the character come before the focus loss in the same pass, so they are recorded
    // first and then have to be cleared by it.
    m_Script.QueueKeyDown('A', 30);
    m_Script.QueueCharacter('a');
    m_Script.QueueActivate(false);
    m_Pump.PumpWindowsMessages();
    EXPECT_FALSE(GetKeyboardState()->IsKeyDown(30));
    EXPECT_EQ(GetKeyboardState()->TakeNextPressedKey(), 0u);
    EXPECT_EQ(GetKeyboardState()->PopTypedCharacter(), 0u);
    EXPECT_EQ(platform::GetRecordingCursorBackend().GetReleaseCount(), 1u);

    // Gaining the focus clears the keyboard as well: the key goes down just before the activation
    // and must not be held after it.
    m_Script.QueueKeyDown('A', 30);
    m_Script.QueueActivate(true);
    m_Pump.PumpWindowsMessages();
    EXPECT_FALSE(GetKeyboardState()->IsKeyDown(30));
    EXPECT_EQ(platform::GetRecordingCursorBackend().GetReleaseCount(), 1u) << "gaining the focus confines nothing";
}

TEST_F(MessagePump, MouseRowsClampMovesOnlyAndKeepTheExtraButtons)
{
    CMouseState* mouse = GetMouseState();
    // A button message keeps its position as it is, so -5, -6 stays negative.
    m_Script.QueueButton(InputKind::ButtonDown, platform::kMouseExtra1, -5, -6);
    m_Pump.PumpWindowsMessages();
    int32_t x = 0, y = 0;
    mouse->GetPosition(x, y);
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, -6);

    m_Script.QueueButton(InputKind::ButtonDown, platform::kMouseLeft, -5, -6);
    // A move is clamped at 0 on each axis separately: -7, 3 becomes 0, 3.
    m_Script.QueueMouseMove(-7, 3);
    m_Pump.PumpWindowsMessages();
    mouse->GetPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 3);
    // The extra button pressed in the earlier pass is still held, next to the left button pressed
    // in this one.
    EXPECT_EQ(mouse->GetButtons(), platform::kMouseLeft | platform::kMouseExtra1);

    // A move reports the main buttons as they are now: the left one is up.
    platform::InputMessage move;
    // The message names no held buttons. A move speaks for the main buttons only, so the left one
    // is dropped while the extra one stays until its own release.
    move.m_Kind = InputKind::MouseMove;
    move.m_X = 1;
    move.m_Y = 1;
    m_Script.Queue(move);
    m_Pump.PumpWindowsMessages();
    EXPECT_EQ(mouse->GetButtons(), platform::kMouseExtra1);
}

TEST_F(MessagePump, SetCursorChoosesBetweenSystemAndDrawnCursor)
{
    // False means that the pointer is outside the client area, where the desktop's cursor is to
    // show.
    m_Script.QueueSetCursor(false);
    m_Pump.PumpWindowsMessages();
    EXPECT_TRUE(GetMouseState()->IsSystemCursorMode());
    const uint32_t releases = platform::GetRecordingCursorBackend().GetReleaseCount();
    EXPECT_GE(releases, 1u) << "leaving the client area ends any confinement";

    // A move in the active window brings the drawn cursor back without another set-cursor message.
    m_Script.QueueMouseMove(4, 4);
    m_Pump.PumpWindowsMessages();
    EXPECT_FALSE(GetMouseState()->IsSystemCursorMode());

    // The order matters: the window is inactive before the move arrives, so the move that switched
    // to the drawn cursor above must not do so here.
    m_Script.QueueActivate(false);
    m_Script.QueueSetCursor(false);
    m_Script.QueueMouseMove(8, 8);
    m_Pump.PumpWindowsMessages();
    EXPECT_TRUE(GetMouseState()->IsSystemCursorMode()) << "an inactive window keeps the system cursor";
}

// A window that opens under a resting pointer, or gets the pointer or the
// focus back, hears of no move: the mouse record takes the pointer's place
// from the desktop; with the pointer elsewhere the desktop's arrow shows
// instead of a drawn cursor left where the mouse record last was.
TEST_F(MessagePump, TheMouseStartsWhereThePointerRestsWhenTheWindowGetsIt)
{
    CMouseState* mouse = GetMouseState();
    platform::RecordingCursorBackend& pointer = platform::GetRecordingCursorBackend();
    using platform::PointerPlace;

    platform::InputMessage enter;
    enter.m_Kind = InputKind::SetCursor;
    enter.m_OverClient = true;
    platform::InputMessage focus;
    focus.m_Kind = InputKind::Activate;
    focus.m_Active = true;
    platform::InputMessage blur = focus;
    blur.m_Active = false;
    // One row holds where the desktop says the pointer is, the message sent, and the mouse
    // position and cursor mode expected afterwards.
    struct Case {
        const char* name;
        PointerPlace place;
        platform::InputMessage message;
        int32_t x;
        int32_t y;
        bool systemCursor;
    };
    const Case cases[] = {
        {"the pointer enters", PointerPlace::OverWindow, enter, 300, 200, false},
        {"the focus comes back", PointerPlace::OverWindow, focus, 300, 200, false},
        {"the focus comes back, the pointer elsewhere", PointerPlace::Elsewhere, focus, 0, 0, true},
        {"the focus goes", PointerPlace::OverWindow, blur, 0, 0, false},
        {"the focus comes back, the desktop cannot say", PointerPlace::Unknown, focus, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Every row starts at 0, 0 with the drawn cursor. A result of 300, 200 or a system cursor
        // therefore comes from the row's message, and 0, 0 means that the position was left alone.
        mouse->OnMouseMove(0, 0);
        mouse->UseDrawnCursor();
        // Clearing also forgets the pointer's place, which is all the Unknown row needs; neither
        // branch below runs for it.
        pointer.Clear();
        if (c.place == PointerPlace::OverWindow)
            pointer.PlacePointerOverWindow(300, 200);
        else if (c.place == PointerPlace::Elsewhere)
            pointer.PlacePointerElsewhere();
        m_Script.Queue(c.message);
        m_Pump.PumpWindowsMessages();
        // Starts at a value that no row expects, so a position that is not written fails the
        // check.
        int32_t x = -1;
        int32_t y = -1;
        mouse->GetPosition(x, y);
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
        EXPECT_EQ(mouse->IsSystemCursorMode(), c.systemCursor) << c.name;
    }
    // The script's focus changes leave the window active for the next tests.
    pointer.Clear();
    m_Script.QueueActivate(true);
    m_Pump.PumpWindowsMessages();
    mouse->UseDrawnCursor();
}

// Of the two carriage returns just the one not marked as a system character gets through. A system
// 'h' is kept, the context-menu message arrives as character 18, and the final 0 shows that
// nothing else was queued.
TEST_F(MessagePump, SystemCarriageReturnIsDroppedOtherCharactersKeepTheirLowByte)
{
    m_Script.QueueCharacter(13, true);
    m_Script.QueueCharacter(13, false);
    m_Script.QueueCharacter('h', true);
    m_Script.QueueKind(InputKind::ContextMenu);
    m_Pump.PumpWindowsMessages();
    EXPECT_EQ(GetKeyboardState()->PopTypedCharacter(), 13u);
    EXPECT_EQ(GetKeyboardState()->PopTypedCharacter(), uint32_t('h'));
    EXPECT_EQ(GetKeyboardState()->PopTypedCharacter(), 18u);
    EXPECT_EQ(GetKeyboardState()->PopTypedCharacter(), 0u);
}

// The pump itself does not end anything; it leaves a flag in its state for the caller to act on.
TEST_F(MessagePump, QuitIsRecordedForTheFramework)
{
    m_Script.QueueKind(InputKind::Quit);
    m_Pump.PumpWindowsMessages();
    EXPECT_TRUE(m_Pump.GetState().m_QuitRequested);
}

TEST(KeyCommandMap, EveryVirtualKeyGivesItsCommandAndNoOtherKeyDoes)
{
    using namespace platform;
    // Keys missing from this table must give 0. That includes 114, which lies between two mapped
    // keys.
    const std::pair<uint32_t, uint32_t> mapped[] = {
        { kVkPrior, 7 }, { kVkNext, 15 }, { kVkEnd, 14 }, { kVkHome, 5 }, { kVkLeft, 11 }, { kVkUp, 6 },
        { kVkRight, 12 }, { kVkDown, 10 }, { kVkInsert, 16 }, { kVkDelete, 17 }, { 112, 31 }, { 113, 30 },
        { 115, 20 }, { 116, 2 }, { 117, 28 }, { 118, 21 }, { 119, 23 }, { 120, 29 }, { 121, 25 }, { 122, 26 },
    };
    // A Ctrl key left down by another test would change what Tab gives, and the loop below expects
    // 0 for Tab.
    GetKeyboardState()->ClearAll(true);
    // The range runs past 255, so values wider than one byte are also checked to give no command.
    for (uint32_t vk = 0; vk < 0x200; ++vk) {
        uint32_t expected = 0;
        for (const auto& [key, command] : mapped)
            if (key == vk)
                expected = command;
        EXPECT_EQ(MapVirtualKeyToKeyCommand(vk), expected) << "virtual key " << vk;
    }
    // Tab becomes command 9 only while a Ctrl key is held, and either key code will do. Each is
    // released before the next is pressed, so the second is tested on its own.
    for (uint32_t ctrl : { 29u, 285u }) {
        GetKeyboardState()->OnKeyDown(ctrl);
        EXPECT_EQ(MapVirtualKeyToKeyCommand(kVkTab), 9u) << ctrl;
        GetKeyboardState()->OnKeyUp(ctrl);
    }
    GetKeyboardState()->ClearAll(true);
}

} // namespace
