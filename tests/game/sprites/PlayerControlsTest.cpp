// The player's controls over the keyboard and mouse records, a fake tick
// clock and a settings file of their own: the ship's built-in bindings,
// hold and tap timing (also across the tick's wrap), taps between polls,
// keys shared with a modifier and button chords, bindings from the
// settings file, and the mouse read as a stick with the pointer put back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/system/IniSettings.h"
#include "game/sprites/ControlBindingText.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/ShipControls.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "platform/input/RecordingCursorBackend.h"
#include "platform/input/SystemCursor.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

namespace {

constexpr uint32_t kFire = uint32_t(ShipControl::Fire);
constexpr uint32_t kThrust = uint32_t(ShipControl::Thrust);
constexpr uint32_t kMine = uint32_t(ShipControl::DropMine);
constexpr uint32_t kPause = uint32_t(ShipControl::Pause);

constexpr uint32_t kSpace = 57;
constexpr uint32_t kLeftAlt = 56;
constexpr uint32_t kPauseKey = 69;
constexpr uint32_t kKeyA = 30;

uint32_t g_Now = 0;
uint32_t FakeTick()
{
    return g_Now;
}

void ClearInput()
{
    GetKeyboardState()->ClearAll(true);
    CMouseState* mouse = GetMouseState();
    mouse->SetButtons(0);
    mouse->ClearWheel();
    mouse->SetPosition(400, 300);
}

class PlayerControlsTest : public testing::Test {
protected:
    // Hold times count from here.
    static constexpr uint32_t kStart = 10000;

    void SetUp() override
    {
        m_SavedOptions = GetOptionsIniSection();
        GetOptionsIniSection().SetFileName(m_Folder.File("Drova.CFG").c_str());
        platform::ClearProfileCache();
        g_Now = kStart;
        platform::SetTickSource(&FakeTick);
        platform::SetCursorBackend(nullptr);
        ClearInput();
        platform::GetRecordingCursorBackend().Clear();
    }
    void TearDown() override
    {
        ClearInput();
        platform::GetRecordingCursorBackend().Clear();
        platform::SetTickSource(nullptr);
        GetOptionsIniSection() = m_SavedOptions;
        platform::ClearProfileCache();
    }

    void WriteSettings(const std::string& text)
    {
        TempFolder::Write(m_Folder.File("Drova.CFG"), text);
        platform::ClearProfileCache();
    }
    std::string ReadSettings() const { return TempFolder::Read(m_Folder.File("Drova.CFG")); }

    // Polls at kStart + ms and answers whether the control was pressed.
    static bool PressedAt(CPlayerControls& controls, uint32_t ms, uint32_t index, uint32_t start = kStart)
    {
        g_Now = start + ms;
        controls.Poll(false, false);
        return controls.IsPressed(index);
    }

    TempFolder m_Folder;
    CIniSection m_SavedOptions;
};

ControlBinding BindingOf(const CPlayerControls& controls, uint32_t index)
{
    return controls.GetControl(index)->m_Binding;
}

// --- the ship's controls ----------------------------------------------------------------------

TEST_F(PlayerControlsTest, ShipStartsWithItsBuiltInBindingsAndNoController)
{
    auto controls = MakeShipControls();
    struct Expected {
        uint32_t index;
        const char* name;
        RepeatMode mode;
        ControlBinding binding;
    };
    const Expected expected[] = {
        // Fire asked for Space first; thrust took it.
        { kFire, "Shoot", RepeatMode::Repeat, { 0, 0, 1, kMouseButtonLeft } },
        { kThrust, "Start Thrust", RepeatMode::Continuous, { int32_t(kSpace), 0, 2, 0 } },
        { kMine, "    Drop Mine", RepeatMode::Once, { int32_t(kLeftAlt), 0, 4, kMouseButtonRight } },
        { kPause, "Pause", RepeatMode::Once, { int32_t(kPauseKey), 0, 256, 0 } },
    };
    ASSERT_EQ(controls->GetControlCount(), kShipControlCount);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const PlayerControl* control = controls->GetControl(e.index);
        EXPECT_STREQ(control->m_Name.GetCString(), e.name);
        EXPECT_STREQ(control->m_Group.GetCString(), "General");
        EXPECT_EQ(control->m_RepeatMode, e.mode);
        EXPECT_EQ(control->m_Binding, e.binding);
        EXPECT_EQ(controls->GetDefaultBindings()[e.index], e.binding);
    }
    for (int32_t key : { 1, 59, 68 })
        EXPECT_TRUE(controls->IsReservedKey(key)) << key;
    EXPECT_FALSE(controls->IsReservedKey(int32_t(kSpace)));

    // No controller: stored one up, as 0.
    EXPECT_EQ(controls->GetControllerId(), -1);
    EXPECT_FALSE(controls->HasJoystick());
    EXPECT_TRUE(controls->HasMouseSteering());
    EXPECT_NE(ReadSettings().find("Controler ID Number=0"), std::string::npos) << ReadSettings();

    // Space thrusts and no longer fires; the left button fires.
    GetKeyboardState()->OnKeyDown(kSpace);
    g_Now += 1;
    controls->Poll(false, false);
    EXPECT_TRUE(controls->IsPressed(kThrust));
    EXPECT_FALSE(controls->IsPressed(kFire));
    GetMouseState()->SetButtons(kMouseButtonLeft);
    controls->Poll(false, false);
    EXPECT_TRUE(controls->IsPressed(kFire));
}

TEST_F(PlayerControlsTest, ControllerIdIsStoredOneUpPerPlayer)
{
    WriteSettings("[Options]\nPlayer 2 Controler ID Number=3\n");
    CPlayerControls second(true, 1, -1, 1);
    EXPECT_EQ(second.GetControllerId(), 2);
    EXPECT_TRUE(second.HasJoystick());
    // Later players never steer with the mouse.
    EXPECT_FALSE(second.HasMouseSteering());
    EXPECT_STREQ(second.GetConfigurationName().GetCString(), "Player 2 Control Configuration");

    CPlayerControls third(false, 2, 4, 1);
    EXPECT_EQ(third.GetControllerId(), 4);
    EXPECT_NE(ReadSettings().find("Player 3 Controler ID Number=5"), std::string::npos) << ReadSettings();
}

// --- timing -----------------------------------------------------------------------------------

TEST_F(PlayerControlsTest, HeldFireRepeatsEveryHoldIntervalAfterTheFirstPress)
{
    auto controls = MakeShipControls();
    GetMouseState()->SetButtons(kMouseButtonLeft);
    // Polled every millisecond: a press at once, then one at the first poll
    // after each 250 ms (strictly after: 250 ms is not yet a repeat).
    std::vector<uint32_t> presses;
    for (uint32_t ms = 0; ms <= 600; ++ms) {
        if (PressedAt(*controls, ms, kFire))
            presses.push_back(ms);
    }
    EXPECT_EQ(presses, (std::vector<uint32_t> { 0, 251, 502 }));

    // At the game's 30 updates a second the same hold gives a press on the
    // first update past each interval.
    GetMouseState()->SetButtons(0);
    PressedAt(*controls, 700, kFire);
    GetMouseState()->SetButtons(kMouseButtonLeft);
    presses.clear();
    for (uint32_t update = 0; update <= 18; ++update) {
        const uint32_t ms = update * 1000 / 30;
        if (PressedAt(*controls, ms, kFire, kStart + 1000))
            presses.push_back(ms);
    }
    EXPECT_EQ(presses, (std::vector<uint32_t> { 0, 266, 533 }));
}

TEST_F(PlayerControlsTest, ANewPushWithinTheTapIntervalIsRefused)
{
    auto controls = MakeShipControls();
    // Fire's tap interval is 50 ms: refused up to and including it.
    const std::pair<uint32_t, bool> cases[] = { { 30, false }, { 50, false }, { 51, true }, { 60, true } };
    uint32_t start = kStart;
    for (const auto& [after, accepted] : cases) {
        SCOPED_TRACE(after);
        start += 1000;
        GetMouseState()->SetButtons(kMouseButtonLeft);
        ASSERT_TRUE(PressedAt(*controls, 0, kFire, start));
        GetMouseState()->SetButtons(0);
        EXPECT_FALSE(PressedAt(*controls, 10, kFire, start));
        GetMouseState()->SetButtons(kMouseButtonLeft);
        EXPECT_EQ(PressedAt(*controls, after, kFire, start), accepted);
        // Only an accepted push starts the repeats.
        EXPECT_EQ(PressedAt(*controls, after + 400, kFire, start), accepted);
        GetMouseState()->SetButtons(0);
        PressedAt(*controls, after + 401, kFire, start);
    }
    // Thrust has no tap interval at all.
    GetKeyboardState()->OnKeyDown(kSpace);
    EXPECT_TRUE(PressedAt(*controls, 0, kThrust, start + 1000));
    GetKeyboardState()->OnKeyUp(kSpace);
    EXPECT_FALSE(PressedAt(*controls, 1, kThrust, start + 1000));
    GetKeyboardState()->OnKeyDown(kSpace);
    EXPECT_TRUE(PressedAt(*controls, 2, kThrust, start + 1000));
}

// The tick wraps to 0 every 2^32 ms; a press just before the wrap must
// time its hold and tap intervals as at any other moment.
TEST_F(PlayerControlsTest, TimingHoldsAcrossTheTickWrap)
{
    GetMouseState()->SetButtons(kMouseButtonLeft);
    {
        // Pressed 260 ms before the wrap, held: the repeat falls after it.
        auto controls = MakeShipControls();
        const uint32_t start = uint32_t(0 - 260u);
        ASSERT_TRUE(PressedAt(*controls, 0, kFire, start));
        EXPECT_FALSE(PressedAt(*controls, 200, kFire, start));
        EXPECT_TRUE(PressedAt(*controls, 300, kFire, start));
    }
    {
        // Pressed 100 ms before the wrap, released, pushed again after it.
        auto controls = MakeShipControls();
        const uint32_t start = uint32_t(0 - 100u);
        ASSERT_TRUE(PressedAt(*controls, 0, kFire, start));
        GetMouseState()->SetButtons(0);
        PressedAt(*controls, 10, kFire, start);
        GetMouseState()->SetButtons(kMouseButtonLeft);
        EXPECT_TRUE(PressedAt(*controls, 120, kFire, start));
    }
}

TEST_F(PlayerControlsTest, KeyTappedBetweenPollsIsDownForOnePoll)
{
    auto controls = MakeShipControls();
    CKeyboardState* keyboard = GetKeyboardState();
    keyboard->OnKeyDown(kLeftAlt);
    keyboard->OnKeyUp(kLeftAlt);
    EXPECT_TRUE(PressedAt(*controls, 0, kMine));
    EXPECT_TRUE(controls->IsDown(kMine));
    EXPECT_FALSE(PressedAt(*controls, 33, kMine));
    EXPECT_FALSE(controls->IsDown(kMine));

    // Held, the mine control presses once per push however long.
    keyboard->OnKeyDown(kLeftAlt);
    EXPECT_TRUE(PressedAt(*controls, 66, kMine));
    EXPECT_FALSE(PressedAt(*controls, 2000, kMine));
    EXPECT_TRUE(controls->IsDown(kMine));
}

TEST_F(PlayerControlsTest, FrozenOrDisabledPollingReadsNoInput)
{
    auto controls = MakeShipControls();
    GetKeyboardState()->OnKeyDown(kSpace);
    ASSERT_TRUE(PressedAt(*controls, 0, kThrust));
    controls->SetPollingFrozen(true);
    GetKeyboardState()->OnKeyUp(kSpace);
    EXPECT_TRUE(PressedAt(*controls, 33, kThrust));
    controls->SetPollingFrozen(false);
    EXPECT_FALSE(PressedAt(*controls, 66, kThrust));

    GetMouseState()->SetButtons(kMouseButtonLeft);
    g_Now = kStart + 100;
    controls->Poll(false, true);
    EXPECT_FALSE(controls->IsDown(kFire));
    EXPECT_EQ(controls->GetPolledMouseBits(), 0u);

    controls->SetPollingEnabled(false);
    GetKeyboardState()->OnKeyDown(kSpace);
    EXPECT_FALSE(PressedAt(*controls, 200, kThrust));
    controls->SetPollingEnabled(true);
    EXPECT_TRUE(PressedAt(*controls, 233, kThrust));
}

// --- shared keys and chords -------------------------------------------------------------------

struct ChangeLog {
    std::vector<uint32_t> changed;
};
void NoteChange(void* log, uint32_t index)
{
    static_cast<ChangeLog*>(log)->changed.push_back(index);
}

TEST_F(PlayerControlsTest, TheSecondKeyHeldSuppressesThePlainControlOnTheSameKey)
{
    constexpr uint32_t kLeftShift = 42;
    CPlayerControls controls(false, 0, -1, 3);
    for (uint32_t i = 0; i < 3; ++i)
        controls.SetupControl(i, "General", "c", RepeatMode::Continuous, 0, 0);
    controls.SetRepeat(0, RepeatMode::Once, 250, 0);
    controls.Bind(0, { int32_t(kKeyA), 0, 0, 0 });
    controls.Bind(1, { int32_t(kKeyA), int32_t(kLeftShift), 0, 0 });
    EXPECT_EQ(controls.GetControl(0)->m_BlockingKey, int32_t(kLeftShift));

    CKeyboardState* keyboard = GetKeyboardState();
    keyboard->OnKeyDown(kKeyA);
    controls.Poll(false, false);
    EXPECT_TRUE(controls.IsDown(0));
    EXPECT_FALSE(controls.IsDown(1));
    keyboard->OnKeyDown(kLeftShift);
    controls.Poll(false, false);
    EXPECT_FALSE(controls.IsDown(0));
    EXPECT_TRUE(controls.IsDown(1));

    // A tap of the shared key between polls reaches the control it is for.
    keyboard->OnKeyUp(kKeyA);
    controls.Poll(false, false);
    keyboard->OnKeyDown(kKeyA);
    keyboard->OnKeyUp(kKeyA);
    controls.Poll(false, false);
    EXPECT_TRUE(controls.IsDown(1));

    // Binding the plain key again takes it from control 0, and says so.
    ChangeLog log;
    controls.SetChangeFunction(&NoteChange, &log);
    controls.Bind(2, { int32_t(kKeyA), 0, 0, 0 });
    EXPECT_EQ(BindingOf(controls, 0), ControlBinding {});
    EXPECT_EQ(BindingOf(controls, 1).m_Key, int32_t(kKeyA));
    EXPECT_EQ(log.changed, std::vector<uint32_t> { 2 });
    // Clearing a bound control is a change too; clearing an empty one is not.
    controls.Bind(2, {});
    controls.Bind(0, {});
    EXPECT_EQ(log.changed, (std::vector<uint32_t> { 2, 2 }));
}

TEST_F(PlayerControlsTest, ALargeControlSetSharesAKeyTappedBetweenPollsToItsFarEnd)
{
    // More controls than the poll keeps its answers for on the stack.
    constexpr uint32_t kLeftShift = 42;
    constexpr uint32_t kCount = 70;
    CPlayerControls controls(false, 0, -1, kCount);
    for (uint32_t i = 0; i < kCount; ++i)
        controls.SetupControl(i, "General", "c", RepeatMode::Continuous, 0, 0);
    controls.Bind(0, { int32_t(kKeyA), 0, 0, 0 });
    controls.Bind(kCount - 1, { int32_t(kKeyA), int32_t(kLeftShift), 0, 0 });
    CKeyboardState* keyboard = GetKeyboardState();
    keyboard->OnKeyDown(kLeftShift);
    keyboard->OnKeyDown(kKeyA);
    keyboard->OnKeyUp(kKeyA);
    controls.Poll(false, false);
    // Reading the tap clears its mark: only the answer read for control 0
    // can make the far control down.
    EXPECT_TRUE(controls.IsDown(0));
    EXPECT_TRUE(controls.IsDown(kCount - 1)) << "the press read for control 0 is shared";
    for (uint32_t i = 1; i + 1 < kCount; ++i)
        EXPECT_FALSE(controls.IsDown(i)) << i;
}

TEST_F(PlayerControlsTest, AButtonChordIsNotAlsoItsSmallerPart)
{
    CPlayerControls controls(true, 0, -1, 3);
    controls.SetupControl(0, "General", "one", RepeatMode::Once, 250, 0);
    controls.SetupControl(1, "General", "chord", RepeatMode::Once, 250, 0);
    controls.SetupControl(2, "General", "steady", RepeatMode::Continuous, 0, 0);
    controls.Bind(0, { 0, 0, 1, kMouseButtonLeft });
    controls.Bind(1, { 0, 0, 1 | 2, kMouseButtonLeft | kMouseButtonRight });
    controls.Bind(2, { 0, 0, 0, kMouseButtonLeft });
    // The same set is taken away; an overlapping one is not.
    EXPECT_EQ(BindingOf(controls, 0).m_MouseButtons, 0u);
    controls.Bind(0, { 0, 0, 1, kMouseButtonLeft | kMouseButtonMiddle });
    EXPECT_EQ(BindingOf(controls, 2).m_MouseButtons, kMouseButtonLeft);
    EXPECT_EQ(controls.GetControl(0)->m_ExtraMouseButtons, kMouseButtonRight);
    EXPECT_EQ(controls.GetControl(0)->m_ExtraJoystickButtons, 2u);
    EXPECT_EQ(controls.GetControl(2)->m_ExtraMouseButtons, 0u);

    struct Case {
        uint32_t buttons;
        bool one, chord, steady;
    };
    const Case cases[] = {
        { kMouseButtonLeft | kMouseButtonMiddle, true, false, true },
        { kMouseButtonLeft | kMouseButtonRight, false, true, true },
        // Each set is part of a larger chord of the other: neither is meant.
        { kMouseButtonLeft | kMouseButtonMiddle | kMouseButtonRight, false, false, true },
        { kMouseButtonMiddle, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        GetMouseState()->SetButtons(c.buttons);
        controls.Poll(false, false);
        EXPECT_EQ(controls.IsDown(0), c.one);
        EXPECT_EQ(controls.IsDown(1), c.chord);
        EXPECT_EQ(controls.IsDown(2), c.steady);
    }
}

TEST_F(PlayerControlsTest, WheelClicksAreTwoButtons)
{
    CPlayerControls controls(true, 0, -1, 2);
    controls.SetupControl(0, "General", "next", RepeatMode::Once, 250, 0);
    controls.SetupControl(1, "General", "previous", RepeatMode::Once, 250, 0);
    controls.Bind(0, { 0, 0, 0, kMouseWheelUpBit });
    controls.Bind(1, { 0, 0, 0, kMouseWheelDownBit });
    CMouseState* mouse = GetMouseState();
    mouse->OnWheel(1.5f);
    controls.Poll(false, false);
    EXPECT_EQ(controls.GetPolledMouseBits(), kMouseWheelUpBit);
    EXPECT_TRUE(controls.IsPressed(0));
    // The half click stays in the mouse state; a half back makes no click.
    mouse->OnWheel(-0.5f);
    controls.Poll(false, false);
    EXPECT_EQ(controls.GetPolledMouseBits(), 0u);
    mouse->OnWheel(-1.0f);
    controls.Poll(false, false);
    EXPECT_TRUE(controls.IsPressed(1));
    EXPECT_FALSE(controls.IsPressed(0));
}

// --- bindings from the settings file ----------------------------------------------------------

TEST_F(PlayerControlsTest, SettingsBindingsOverTheDefaults)
{
    // The section and the mine's key with their leading blanks, as the
    // files players have spell them.
    const std::string bindings = "[ Control Configuration]\r\n"
                                 "Shoot General=0,0,0,0\r\n"
                                 "Start Thrust General=\r\n"
                                 "    Drop Mine General=30,42,8,4\r\n"
                                 "Pause General=25\r\n";
    WriteSettings("[Options]\r\n" + bindings);
    auto controls = MakeShipControls();
    EXPECT_EQ(BindingOf(*controls, kFire), ControlBinding {});
    EXPECT_EQ(BindingOf(*controls, kThrust), (ControlBinding { int32_t(kSpace), 0, 2, 0 }));
    EXPECT_EQ(BindingOf(*controls, kMine), (ControlBinding { 30, 42, 8, kMouseButtonMiddle }));
    // A short value sets what it holds and keeps the rest.
    EXPECT_EQ(BindingOf(*controls, kPause), (ControlBinding { 25, 0, 256, 0 }));
    EXPECT_EQ(controls->GetSavedBindings()[kMine], BindingOf(*controls, kMine));
    EXPECT_EQ(controls->GetDefaultBindings()[kFire].m_MouseButtons, kMouseButtonLeft);

    // Unbound fire stays quiet under its old button.
    GetMouseState()->SetButtons(kMouseButtonLeft | kMouseButtonMiddle);
    controls->Poll(false, false);
    EXPECT_FALSE(controls->IsDown(kFire));
    EXPECT_TRUE(controls->IsDown(kMine));
    // The bindings are read, never written.
    EXPECT_NE(ReadSettings().find(bindings), std::string::npos) << ReadSettings();

    // Without loading from the settings, the file is not asked.
    CPlayerControls quiet(false, 0, -1, 1);
    quiet.SetupControl(0, "General", "Shoot", RepeatMode::Repeat, 250, 50);
    quiet.Bind(0, { 0, 0, 0, kMouseButtonLeft });
    quiet.LoadBindings();
    EXPECT_EQ(BindingOf(quiet, 0).m_MouseButtons, kMouseButtonLeft);
}

TEST(ControlBindingTextTest, ReadsAsTheFourNumberFormatScans)
{
    const ControlBinding start { 7, 7, 7, 7 };
    struct Case {
        const char* text;
        uint32_t count;
        ControlBinding expected;
    };
    const Case cases[] = {
        { "1,2,3,4", 4, { 1, 2, 3, 4 } },
        { " 1, +2,\t3, 4 trailing", 4, { 1, 2, 3, 4 } },
        { "0,0,0,0", 4, {} },
        { "12", 1, { 12, 7, 7, 7 } },
        // The comma must follow the number at once.
        { "12 ,3", 1, { 12, 7, 7, 7 } },
        { "1,,3,4", 1, { 1, 7, 7, 7 } },
        { "x,1,2,3", 0, start },
        { "-", 0, start },
        { "", 0, start },
        // Too many digits: held at the limits; negative sets keep their bits.
        { "99999999999999999999,-99999999999999999999,-1,2147483648", 4,
            { INT32_MAX, INT32_MIN, 0xFFFFFFFFu, 0x7FFFFFFFu } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ControlBinding binding = start;
        EXPECT_EQ(ReadControlBinding(c.text, binding), c.count);
        EXPECT_EQ(binding, c.expected);
    }
    ControlBinding binding = start;
    EXPECT_EQ(ReadControlBinding(nullptr, binding), 0u);
}

// --- the mouse stick --------------------------------------------------------------------------

TEST_F(PlayerControlsTest, MouseStickIsLimitedAndThePointerPutBack)
{
    auto controls = MakeShipControls();
    struct Case {
        int32_t x, y;
        bool circle;
        float stickX, stickY;
        // -1: no warp.
        int32_t warpX, warpY;
    };
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        { 700, 300, true, 1.0f, 0.0f, 600, 300 },
        { 400, 300, true, 0.0f, 0.0f, -1, -1 },
        { 500, 400, true, 0.5f, 0.5f, -1, -1 },
        { 600, 300, true, 1.0f, 0.0f, -1, -1 },
        { 700, 600, true, diagonal, diagonal, 541, 441 },
        { 0, 0, true, -0.8f, -0.6f, 240, 180 },
        // Without the circle each axis is held at 1 on its own.
        { 700, 600, false, 1.0f, 1.0f, 600, 500 },
        { 550, 480, false, 0.75f, 0.9f, -1, -1 },
    };
    platform::RecordingCursorBackend& backend = platform::GetRecordingCursorBackend();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.circle ? " circle" : " square"));
        controls->SetLimitStickToCircle(c.circle);
        backend.Clear();
        GetMouseState()->SetPosition(c.x, c.y);
        backend.Clear();
        controls->Poll(true, false);
        EXPECT_FLOAT_EQ(controls->GetStick().x, c.stickX);
        EXPECT_FLOAT_EQ(controls->GetStick().y, c.stickY);
        if (c.warpX < 0) {
            EXPECT_TRUE(backend.GetWarps().empty());
        } else {
            EXPECT_EQ(
                backend.GetWarps(), (std::vector<std::pair<int32_t, int32_t>> { { c.warpX, c.warpY } }));
            EXPECT_EQ(GetMouseState()->GetPositionPoint().x, c.warpX);
            EXPECT_EQ(GetMouseState()->GetPositionPoint().y, c.warpY);
        }
    }
    // A poll without the stick leaves it, and the pointer, alone.
    GetMouseState()->SetPosition(800, 300);
    backend.Clear();
    controls->Poll(false, false);
    EXPECT_TRUE(backend.GetWarps().empty());

    // Without mouse steering the pointer is not read at all.
    CPlayerControls keysOnly(false, 0, -1, 1);
    keysOnly.Poll(true, false);
    EXPECT_EQ(keysOnly.GetStick().x, 0.0f);
    EXPECT_TRUE(backend.GetWarps().empty());
}

} // namespace
