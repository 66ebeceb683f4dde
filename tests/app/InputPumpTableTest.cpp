// SDL events pushed onto SDL's own queue and pumped once, read back from the
// keyboard and mouse records: the whole path a real key or click takes.
#include "app/input/MessagePump.h"
#include "app/MainWindowServices.h"
#include "foundation/system/FrameworkServices.h"
#include "platform/input/SdlInputSource.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The event starts zeroed, and its type and state are set from the same flag so that they agree.
// The modifier bits are passed in separately because SDL puts them in each key event, not just in
// those of the modifier keys.
SDL_Event Key(bool down, SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod, bool repeat = false)
{
    SDL_Event event {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

// A press and release of a key while the modifier keys are held: modifier
// downs, the key, its text when it has some, the key up, modifier ups.
std::vector<SDL_Event> Chord(std::vector<std::pair<SDL_Scancode, uint16_t>> modifiers, SDL_Scancode scancode,
    SDL_Keycode sym, const char* text = nullptr, uint16_t locks = 0)
{
    std::vector<SDL_Event> events;
    // Lock bits such as NumLock are set from the start and are not cleared below, so they are
    // present in each key event of the chord.
    uint16_t mod = locks;
    for (const auto& [modifier, bit] : modifiers) {
        // The bit is set before the event is made, so a modifier's own key-down already shows it
        // as held.
        mod |= bit;
        events.push_back(Key(true, modifier, SDL_GetKeyFromScancode(modifier), mod));
    }
    events.push_back(Key(true, scancode, sym, mod));
    // Null stands for a chord that produces no text event, as with Ctrl+Tab.
    if (text) {
        SDL_Event typed {};
        typed.type = SDL_TEXTINPUT;
        // One byte less than the buffer is copied. The event was zeroed, so the text is terminated
        // even if it is cut short.
        std::strncpy(typed.text.text, text, sizeof(typed.text.text) - 1);
        events.push_back(typed);
    }
    events.push_back(Key(false, scancode, sym, mod));
    // Modifiers go up in the reverse of the order in which they went down. Each bit is cleared
    // before its key-up is made, so that event no longer shows the key as held.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
        mod &= uint16_t(~it->second);
        events.push_back(Key(false, it->first, SDL_GetKeyFromScancode(it->first), mod));
    }
    return events;
}

// The text is UTF-8, so "a\xC3\xA9" is three bytes but two characters.
SDL_Event Text(const char* utf8)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

// The click count is the one SDL keeps: 2 marks the second press of a double click. The position
// is fixed because these tests do not check it.
SDL_Event Button(bool down, uint8_t button, uint8_t clicks)
{
    SDL_Event event {};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = 10;
    event.button.y = 20;
    return event;
}

// Just the precise amount is filled in and the whole-number field stays zero, so the rows work
// only if the pump reads the precise one.
SDL_Event Wheel(float preciseY, bool flipped)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.preciseY = preciseY;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return event;
}

// Each row is a set of events and what the records should hold after one pump. The mouse fields
// default to zero, so a row that leaves them out also checks that nothing happened to the mouse.
struct Row {
    const char* m_Name;
    std::vector<SDL_Event> m_Events;
    std::vector<uint32_t> m_Typed;
    // Key codes pressed since the last read, lowest first.
    std::vector<uint32_t> m_Pressed;
    // A mask of held buttons that does not follow SDL's numbering: SDL's button 3 is bit 2, button
    // 2 is bit 4, and buttons 4 and 5 are bits 8 and 16.
    uint32_t m_Buttons = 0;
    uint32_t m_DoubleClicks = 0;
    int32_t m_WheelClicks = 0;
};

// SDL's video part and the framework services are set up once for the suite, while each test gets
// its own input source. The pump and the two records are shared by all tests, so their state has
// to be reset before each one.
class InputPumpTable : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The driver must be chosen before SDL starts. The last argument of 0 keeps a driver
        // already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_StartTextInput();
        InstallMainWindowServices();
    }
    static void TearDownTestSuite()
    {
        // The source and the services are taken away before SDL's video part is closed.
        GetMessagePump().SetSource(nullptr);
        SetFrameworkServices(nullptr);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void SetUp() override
    {
        GetMessagePump().SetSource(&m_Source);
        // The window state lives in the shared pump, so a quit request or a minimised window from
        // an earlier test would otherwise still be set.
        GetMessagePump().GetState() = MainWindowInputState();
        // Window events queued when SDL started, or left by an earlier test, would otherwise be
        // pumped along with this test's own.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ClearRecords();
    }
    // The source is a member of the fixture and is destroyed after this, so the pump must let go
    // of its pointer first.
    void TearDown() override { GetMessagePump().SetSource(nullptr); }

    static void ClearRecords()
    {
        GetKeyboardState()->ClearAll(true);
        GetMouseState()->SetButtons(0);
        // Presses of an earlier pass, read and so dropped by the next.
        GetMouseState()->GetButtons();
        GetMouseState()->BeginInputPass();
        // Taking with all bits set uses up a double click left over from any button.
        GetMouseState()->TakeDoubleClick(~0u);
        GetMouseState()->ClearWheel();
    }

    static std::vector<uint32_t> TakeTyped()
    {
        std::vector<uint32_t> typed;
        // Zero means that the queue is empty. Reading removes the characters, so each row starts
        // with none left over.
        while (uint32_t value = GetKeyboardState()->PopTypedCharacter())
            typed.push_back(value);
        return typed;
    }

    static std::vector<uint32_t> TakePressed()
    {
        std::vector<uint32_t> pressed;
        // Zero ends this loop as well. The codes come back in ascending order and not in the order
        // pressed, so Ctrl+Tab gives 15 before 29.
        while (uint32_t code = GetKeyboardState()->TakeNextPressedKey())
            pressed.push_back(code);
        return pressed;
    }

    platform::SdlInputSource m_Source;
};

TEST_F(InputPumpTable, PushedEventsReachTheRecordsAsTheDesktopWouldSendThem)
{
    const uint16_t lctrl = KMOD_LCTRL;
    const uint16_t lalt = KMOD_LALT;
    const uint16_t lshift = KMOD_LSHIFT;
    // Related keys differ by 256 in their codes: Enter is 28 and keypad Enter 284, left Ctrl 29
    // and right Ctrl 285, left Alt 56 and right Alt 312. Ctrl with a letter types the letter's
    // place in the alphabet, so Ctrl+C gives 3, and the letter is taken from the layout's symbol,
    // not the key's position. Ctrl turns Enter's 13 into 10, and Alt+Enter types nothing. Held
    // keys type again on each repeat but count as one press.
    const std::vector<Row> rows = {
        { "Ctrl+Tab", Chord({ { SDL_SCANCODE_LCTRL, lctrl } }, SDL_SCANCODE_TAB, SDLK_TAB), { 9 }, { 15, 29 } },
        { "Right", Chord({}, SDL_SCANCODE_RIGHT, SDLK_RIGHT), { 12 }, { 333 } },
        { "F3", Chord({}, SDL_SCANCODE_F3, SDLK_F3), {}, { 61 } },
        { "F10 and F11", { Key(true, SDL_SCANCODE_F10, SDLK_F10, 0), Key(true, SDL_SCANCODE_F11, SDLK_F11, 0) },
            { 25, 26 }, { 68, 87 } },
        { "keypad Enter", Chord({}, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), { 13 }, { 284 } },
        { "left Alt+H", Chord({ { SDL_SCANCODE_LALT, lalt } }, SDL_SCANCODE_H, 'h', "h"), { 104 }, { 35, 56 } },
        { "left Alt+Shift+H", Chord({ { SDL_SCANCODE_LALT, lalt }, { SDL_SCANCODE_LSHIFT, lshift } }, SDL_SCANCODE_H, 'h', "H"),
            { 72 }, { 35, 42, 56 } },
        { "Shift+Tab", Chord({ { SDL_SCANCODE_LSHIFT, lshift } }, SDL_SCANCODE_TAB, SDLK_TAB), { 9 }, { 15, 42 } },
        { "Tab", Chord({}, SDL_SCANCODE_TAB, SDLK_TAB), { 9 }, { 15 } },
        { "Ctrl+C", Chord({ { SDL_SCANCODE_LCTRL, lctrl } }, SDL_SCANCODE_C, 'c'), { 3 }, { 29, 46 } },
        // On a French layout the key at the US Q position types 'a': Ctrl+A.
        { "Ctrl+A by the layout", Chord({ { SDL_SCANCODE_RCTRL, KMOD_RCTRL } }, SDL_SCANCODE_Q, 'a'), { 1 }, { 16, 285 } },
        { "Ctrl+Enter", Chord({ { SDL_SCANCODE_LCTRL, lctrl } }, SDL_SCANCODE_RETURN, SDLK_RETURN), { 10 }, { 28, 29 } },
        { "Alt+Enter", Chord({ { SDL_SCANCODE_LALT, lalt } }, SDL_SCANCODE_RETURN, SDLK_RETURN), {}, { 28, 56 } },
        { "Enter, Backspace, Escape", { Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN, 0),
            Key(true, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0), Key(true, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0) },
            { 13, 8, 27 }, { 1, 14, 28 } },
        { "Alt Gr text passes", Chord({ { SDL_SCANCODE_RALT, KMOD_RALT } }, SDL_SCANCODE_E, 'e', "\xC3\xA9"), { 233 },
            { 18, 312 } },
        { "text", { Text("a\xC3\xA9") }, { 'a', 233 }, {} },
        { "text above 255 is dropped", { Text("\xC5\x81"), Text("x\xE2\x82\xAC") }, { 'x' }, {} },
        { "Apps", Chord({}, SDL_SCANCODE_APPLICATION, SDLK_APPLICATION), { 18 }, { 349 } },
        { "keypad 7, NumLock off", Chord({}, SDL_SCANCODE_KP_7, SDLK_KP_7), { 5 }, { 71 } },
        { "keypad point, NumLock off", Chord({}, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), { 17 }, { 83 } },
        { "keypad 7, NumLock on", Chord({}, SDL_SCANCODE_KP_7, SDLK_KP_7, "7", KMOD_NUM), { '7' }, { 71 } },
        { "repeated key-downs", { Key(true, SDL_SCANCODE_DOWN, SDLK_DOWN, 0), Key(true, SDL_SCANCODE_DOWN, SDLK_DOWN, 0, true),
            Key(true, SDL_SCANCODE_DOWN, SDLK_DOWN, 0, true) }, { 10, 10, 10 }, { 336 } },
        { "SDL button 3", { Button(true, 3, 1) }, {}, {}, 2 },
        { "SDL buttons 2, 4 and 5", { Button(true, 2, 1), Button(true, 4, 1), Button(true, 5, 1) }, {}, {}, 4 | 8 | 16 },
        { "right button release", { Button(true, 3, 1), Button(false, 3, 1) }, {}, {}, 0 },
        { "a press with two clicks", { Button(true, 1, 1), Button(false, 1, 1), Button(true, 1, 2), Button(false, 1, 2) },
            {}, {}, 0, 1 },
        { "flipped wheel", { Wheel(2.0f, true) }, {}, {}, 0, 0, -2 },
        // Last: the 0.2 left over stays in the accumulator.
        { "wheel", { Wheel(0.5f, false), Wheel(0.7f, false) }, {}, {}, 0, 0, 1 },
    };

    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_Name);
        ClearRecords();
        // The loop takes a copy because SDL_PushEvent wants a pointer it may write to. SDL copies
        // the event into its queue and returns 1 when it was added, or 0 when a filter dropped it.
        for (SDL_Event event : row.m_Events)
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        PumpWindowsMessages();
        // Characters up to 255 arrive as one value, so the bytes C3 A9 give 233. The bytes E2 82
        // AC stand for a higher one and are dropped, while the 'x' before them stays.
        EXPECT_EQ(TakeTyped(), row.m_Typed);
        EXPECT_EQ(TakePressed(), row.m_Pressed);
        // This is the state after the whole row, so a press followed by its release leaves zero.
        EXPECT_EQ(GetMouseState()->GetHeldButtons(), row.m_Buttons);
        // A double click is used up by taking it. The check after this block therefore proves that
        // there was no second one, and in rows without a double click that there was none at all.
        if (row.m_DoubleClicks) {
            EXPECT_TRUE(GetMouseState()->TakeDoubleClick(row.m_DoubleClicks));
        }
        EXPECT_FALSE(GetMouseState()->TakeDoubleClick(~0u)) << "one double click only";
        // A flipped wheel reverses the sign, so 2.0 gives -2. Parts of a click add up: 0.5 gives
        // none, and 0.7 more makes 1.2, which is one click with 0.2 left.
        EXPECT_EQ(GetMouseState()->TakeWheelClicks(), row.m_WheelClicks);
    }
}

// The whole chord goes through one pump, so Alt is already up when the pump returns. A listener
// called in the middle is the way to see that Alt was still down when the character came.
TEST_F(InputPumpTable, LeftAltIsDownWhenItsCharacterArrives)
{
    struct Seen {
        bool m_AltDownAtH = false;
        bool m_Enabled = false;
    };
    // The listener stays registered after the test ends, so what it writes to must be static. The
    // flag beside it keeps a repeated run from registering it twice.
    static Seen seen;
    static bool added = false;
    if (!added) {
        GetKeyboardState()->AddCharacterListener(
            [](void*, uint32_t value) {
                // The listener is also called for characters typed in other tests, and the flag
                // makes it ignore them.
                if (seen.m_Enabled && value == 'h')
                    seen.m_AltDownAtH = GetKeyboardState()->IsKeyDown(kKeyLeftAlt);
                return false;
            },
            nullptr);
        added = true;
    }
    seen.m_Enabled = true;
    // No text is given to the chord, so the 'h' has to come from the key-down itself while Alt is
    // held.
    for (SDL_Event event : Chord({ { SDL_SCANCODE_LALT, KMOD_LALT } }, SDL_SCANCODE_H, 'h'))
        SDL_PushEvent(&event);
    PumpWindowsMessages();
    seen.m_Enabled = false;
    EXPECT_TRUE(seen.m_AltDownAtH);
    EXPECT_FALSE(GetKeyboardState()->IsKeyDown(kKeyLeftAlt));
}

TEST_F(InputPumpTable, WindowEventsSetActivationAndTheSystemCursor)
{
    // A key is put down directly in the record, so that the loss of focus has something to
    // release.
    GetKeyboardState()->OnKeyDown(30);
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_LEAVE;
    SDL_PushEvent(&event);
    // The same event can be changed and pushed again, because SDL has already copied the first one
    // into its queue.
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    PumpWindowsMessages();
    EXPECT_FALSE(GetMessagePump().GetState().m_Active);
    EXPECT_TRUE(GetMouseState()->IsSystemCursorMode());
    EXPECT_FALSE(GetKeyboardState()->IsKeyDown(30));

    // The window is inactive when the next pump starts. The empty function replaces the pump's
    // sleep, so a wait there takes no real time.
    GetMessagePump().SetSleepFunction([](uint32_t) {});
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_ENTER;
    SDL_PushEvent(&event);
    // The move is pushed after the focus and enter events, so the window is active again by the
    // time it is handled.
    SDL_Event motion {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    SDL_PushEvent(&motion);
    PumpWindowsMessages();
    GetMessagePump().SetSleepFunction(nullptr);
    EXPECT_TRUE(GetMessagePump().GetState().m_Active);
    EXPECT_FALSE(GetMouseState()->IsSystemCursorMode()) << "a move over the active window uses the drawn cursor";
}

TEST_F(InputPumpTable, MinimiseRestoreAndQuitReachTheWindowState)
{
    // The empty sleep function stays in place for both pumps, since the second one starts with the
    // window still minimised.
    GetMessagePump().SetSleepFunction([](uint32_t) {});
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    PumpWindowsMessages();
    EXPECT_TRUE(GetMessagePump().GetState().m_Minimised);

    event.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
    // The restore and the quit go through one pump, so handling the first must not keep the second
    // from being seen.
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PumpWindowsMessages();
    GetMessagePump().SetSleepFunction(nullptr);
    EXPECT_FALSE(GetMessagePump().GetState().m_Minimised);
    EXPECT_TRUE(GetMessagePump().GetState().m_QuitRequested);
}

} // namespace
