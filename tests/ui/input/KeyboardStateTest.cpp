#include "ui/input/KeyboardState.h"

#include "foundation/system/FrameworkServices.h"
#include "platform/input/KeyboardRepeat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ListenerLog {
    std::vector<uint32_t> m_Codes;
    uint32_t m_Consume = 0;
};

bool LogCode(void* context, uint32_t code)
{
    auto* log = static_cast<ListenerLog*>(context);
    log->m_Codes.push_back(code);
    return code == log->m_Consume;
}

std::vector<uint32_t> DrainTyped(CKeyboardState& keyboard)
{
    std::vector<uint32_t> typed;
    while (uint32_t value = keyboard.PopTypedCharacter())
        typed.push_back(value);
    return typed;
}

TEST(KeyboardState, TheTypedQueueKeepsTheLastNineLowBytes)
{
    CKeyboardState keyboard;
    for (uint32_t value = 'a'; value < 'a' + 10; ++value)
        keyboard.OnCharacter(value);
    EXPECT_EQ(DrainTyped(keyboard), (std::vector<uint32_t> { 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j' }));
    EXPECT_EQ(keyboard.PopTypedCharacter(), 0u);

    // 0 is no character; a value above 255 keeps its low byte (the pump
    // never passes one); a consumed value never reaches the queue.
    ListenerLog log;
    log.m_Consume = 'x';
    keyboard.AddCharacterListener(&LogCode, &log);
    for (uint32_t value : { 0u, 0x141u, uint32_t('x'), 13u })
        keyboard.OnCharacter(value);
    EXPECT_EQ(log.m_Codes, (std::vector<uint32_t> { 0x141, 'x', 13 }));
    EXPECT_EQ(DrainTyped(keyboard), (std::vector<uint32_t> { 0x41, 13 }));
}

TEST(KeyboardState, RepeatedDownsCountAsPressesButListenersHearTheFirst)
{
    CKeyboardState keyboard;
    ListenerLog downs;
    ListenerLog ups;
    keyboard.AddKeyDownListener(&LogCode, &downs);
    keyboard.AddKeyUpListener(&LogCode, &ups);

    for (int repeat = 0; repeat < 3; ++repeat) {
        keyboard.OnKeyDown(30);
        EXPECT_TRUE(keyboard.IsKeyDownOrPressed(30));
        // Read once per repeat; still down, so the answer stays true.
        EXPECT_EQ(keyboard.TakeNextPressedKey(), 0u);
    }
    EXPECT_EQ(downs.m_Codes, (std::vector<uint32_t> { 30 }));

    keyboard.OnKeyUp(30);
    keyboard.OnKeyUp(30);  // not down: nobody hears it
    keyboard.OnKeyUp(31);
    EXPECT_EQ(ups.m_Codes, (std::vector<uint32_t> { 30 }));
    EXPECT_FALSE(keyboard.IsKeyDown(30));
    EXPECT_FALSE(keyboard.IsKeyDownOrPressed(30));

    // A consumed key still counts as down and pressed.
    downs.m_Consume = 44;
    keyboard.OnKeyDown(44);
    EXPECT_TRUE(keyboard.IsKeyDown(44));
    EXPECT_EQ(keyboard.TakeNextPressedKey(), 44u);
}

TEST(KeyboardState, PressedKeysAreTakenLowestFirst)
{
    CKeyboardState keyboard;
    keyboard.OnKeyDown(30);
    keyboard.OnKeyDown(17);
    EXPECT_EQ(keyboard.TakeNextPressedKey(), 17u);
    EXPECT_EQ(keyboard.TakeNextPressedKey(), 30u);
    EXPECT_EQ(keyboard.TakeNextPressedKey(), 0u);
}

// Whatever read or cleared the presses before, every press after them is
// found: repeats of one key, code 0 (never taken), reads by each call.
TEST(KeyboardState, APressIsFoundAfterAnyEarlierReadOrClear)
{
    CKeyboardState keyboard;
    const auto readers = { +[](CKeyboardState& k) { k.IsKeyDownOrPressed(30); },
        +[](CKeyboardState& k) { k.WasKeyPressedWithModifiers(30); },
        +[](CKeyboardState& k) { k.TakeNextPressedKey(); }, +[](CKeyboardState& k) { k.ClearPressedKeys(true); },
        +[](CKeyboardState& k) { k.ClearAll(true); } };
    for (const auto read : readers) {
        keyboard.OnKeyDown(0);
        keyboard.OnKeyDown(30);
        keyboard.OnKeyDown(30);
        read(keyboard);
        keyboard.IsKeyDownOrPressed(0);
        EXPECT_EQ(keyboard.TakeNextPressedKey(), 0u);
        keyboard.OnKeyDown(0);
        keyboard.OnKeyDown(45);
        keyboard.OnKeyDown(45);
        // 30 is held but not pressed (or, after ClearAll, up): reading it
        // takes no press away.
        keyboard.IsKeyDownOrPressed(30);
        EXPECT_EQ(keyboard.TakeNextPressedKey(), 45u);
        EXPECT_EQ(keyboard.TakeNextPressedKey(), 0u);
        keyboard.OnKeyUp(30);
        keyboard.OnKeyUp(45);
    }
}

TEST(KeyboardState, EachModifierArgumentNamesOneCode)
{
    CKeyboardState keyboard;
    keyboard.OnKeyDown(285);  // right Ctrl
    keyboard.OnKeyDown(46);
    EXPECT_FALSE(keyboard.WasKeyPressedWithModifiers(46, kKeyLeftCtrl));
    // The refusal left the press to be read.
    EXPECT_TRUE(keyboard.WasKeyPressedWithModifiers(46, kKeyRightCtrl));
    EXPECT_FALSE(keyboard.WasKeyPressedWithModifiers(46, kKeyRightCtrl));

    keyboard.OnKeyDown(46);
    EXPECT_FALSE(keyboard.WasKeyPressedWithModifiers(46, kKeyRightCtrl, 600));
    EXPECT_TRUE(keyboard.WasKeyPressedWithModifiers(46, 0, kKeyRightCtrl, 0));
}

TEST(KeyboardState, CodesOutsideTheTableAreNeverDown)
{
    // Stored key bindings reach these calls: a bad code is simply "up".
    CKeyboardState keyboard;
    for (uint32_t code : { 512u, 600u, 0xFFFFFFFFu }) {
        keyboard.OnKeyDown(code);
        EXPECT_FALSE(keyboard.IsKeyDown(code)) << code;
        EXPECT_FALSE(keyboard.IsKeyDownOrPressed(code)) << code;
        EXPECT_FALSE(keyboard.WasKeyPressedWithModifiers(code)) << code;
        keyboard.OnKeyUp(code);
    }
    EXPECT_EQ(keyboard.TakeNextPressedKey(), 0u);
    // Code 0 is "no key" and always counts as down.
    EXPECT_TRUE(keyboard.IsKeyDown(0));
}

// Counts the pumps; the first brings in a key press and a character that
// were waiting in the queue.
class QueuedInputPump : public IFrameworkServices {
public:
    void FitMainWindowToScreenSize() override { }
    void PumpWindowsMessages() override
    {
        if (m_Pumps++ == 0) {
            GetKeyboardState()->OnKeyDown(2);
            GetKeyboardState()->OnCharacter('1');
        }
    }
    int m_Pumps = 0;
};

TEST(KeyboardState, ClearsTakeInQueuedMessagesFirstUnlessTold)
{
    CKeyboardState& keyboard = *GetKeyboardState();
    QueuedInputPump pump;
    SetFrameworkServices(&pump);

    keyboard.OnKeyDown(0);
    keyboard.OnKeyDown(30);
    keyboard.ClearAll(true);
    EXPECT_EQ(pump.m_Pumps, 0);
    EXPECT_FALSE(keyboard.IsKeyDownOrPressed(30));

    keyboard.OnCharacter('a');
    keyboard.ClearAll(false);
    // One pump per clear; what was queued is cleared with the rest.
    EXPECT_EQ(pump.m_Pumps, 3);
    EXPECT_EQ(keyboard.PopTypedCharacter(), 0u);
    EXPECT_FALSE(keyboard.IsKeyDownOrPressed(2));
    // Code 0 is left alone by the clears.
    EXPECT_TRUE(keyboard.IsKeyDownOrPressed(0));

    SetFrameworkServices(nullptr);
}

TEST(KeyboardState, RepeatSettingsConvertToSeconds)
{
    const struct {
        uint32_t m_Setting;
        float m_Delay;
    } delays[] = { { 0, 0.25f }, { 1, 0.5f }, { 2, 0.75f }, { 3, 1.0f } };
    for (const auto& c : delays)
        EXPECT_FLOAT_EQ(KeyRepeatDelayOfSetting(c.m_Setting), c.m_Delay) << c.m_Setting;

    EXPECT_EQ(KeyRepeatIntervalOfSetting(31), 0.033333335f);
    EXPECT_FLOAT_EQ(KeyRepeatIntervalOfSetting(0), 0.4f);
    EXPECT_FLOAT_EQ(KeyRepeatIntervalOfSetting(16), float(15.0 / 31.0 * 0.36666667 + 0.033333335));

    // The desktop's settings are what the screen window gets.
    platform::SetKeyboardRepeatSettings(3, 0);
    EXPECT_EQ(GetKeyRepeatDelay(), 1.0f);
    EXPECT_FLOAT_EQ(GetKeyRepeatInterval(), 0.4f);
    platform::ResetKeyboardRepeatSettings();
    EXPECT_EQ(GetKeyRepeatDelay(), 0.5f);
    EXPECT_EQ(GetKeyRepeatInterval(), 0.033333335f);
}

}  // namespace
