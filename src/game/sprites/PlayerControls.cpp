/*
 * Keeps one player's named controls: their bindings, their repeat settings and the settings file
 * entries they are loaded from. Controls are addressed by index, and an index out of range is
 * ignored or answers null or false. Bind, LoadBindings, SetupControl and SetRepeat each finish
 * with RecomputeOverlaps, because what blocks one control depends on the bindings of the others
 * and on its own repeat mode. The pressed and down answers only read state stored in the controls.
 */
#include "game/sprites/PlayerControls.h"

#include <algorithm>
#include <cstdio>

#include "foundation/system/IniSettings.h"
#include "foundation/text/LocalizableString.h"
#include "game/sprites/ControlBindingText.h"
#include "ui/input/KeyboardState.h"

namespace {

CLocalizableString g_wheelUp("Wheel Up");
CLocalizableString g_wheelDown("Wheel Down");
CLocalizableString g_mouseButton("Mouse Button");
CLocalizableString g_noJoystick("NO JOYSTICK");

// The game's menu, help and screenshot keys.
constexpr int32_t kKeyF10 = 68;
constexpr int32_t kReservedKeys[] = { int32_t(kKeyEscape), int32_t(kKeyF1), kKeyF10 };

// The section's and the keys' spellings are those of the settings files
// players already have.
constexpr const char* kConfigurationSuffix = " Control Configuration";
constexpr const char* kControllerIdKey = "Controler ID Number";

} // namespace

// Sizes the current, default and saved bindings alike, so that one index fits all three. The flag
// for loading from settings governs LoadBindings and mouse steering, which only player 0 can have;
// the controller id is read and written either way.
CPlayerControls::CPlayerControls(
    bool loadFromSettings, int32_t player, int32_t defaultControllerId, uint32_t controlCount)
    : m_Controls(controlCount)
    , m_DefaultBindings(controlCount)
    , m_SavedBindings(controlCount)
    , m_Player(player)
    , m_bLoadFromSettings(loadFromSettings)
    , m_bMouseSteering(player == 0 && loadFromSettings)
{
    char key[64];
    if (player == 0)
        std::snprintf(key, sizeof key, "%s", kControllerIdKey);
    else
        std::snprintf(key, sizeof key, "Player %d %s", player + 1, kControllerIdKey);
    const CIniSection& options = GetOptionsIniSection();
    // Stored one up, so that 0 (the value of a missing key for most
    // players) means no controller. The lowest number has no id below it.
    const int32_t stored = ReadIniInt(options.m_Path, options.m_Section, key, defaultControllerId + 1);
    // Raising the lowest stored number by one first keeps the subtraction from overflowing. A
    // stored 0 becomes id -1, no controller, and a stored 1 becomes id 0.
    m_ControllerId = std::max(stored, INT32_MIN + 1) - 1;
    // Written back one up again, so the file holds an entry even when the default was used.
    WriteIniInt(options.m_Path, options.m_Section, key, m_ControllerId + 1);
    m_bHasJoystick = m_ControllerId != -1;
    for (int32_t reserved : kReservedKeys)
        ReserveKey(reserved);
}

void CPlayerControls::SetupControl(uint32_t index, const char* group, const char* name, RepeatMode mode,
    uint32_t holdMs, uint32_t tapMs, uint8_t flag)
{
    if (index >= m_Controls.size())
        return;
    PlayerControl& control = m_Controls[index];
    control.m_Group = group;
    control.m_Name = name;
    control.m_RepeatMode = mode;
    control.m_HoldInterval = holdMs;
    control.m_TapInterval = tapMs;
    control.m_Flag = flag;
    RecomputeOverlaps();
}

// Gives a control its binding and takes the same keys or buttons away from any other control. Keys
// are compared as a pair and button sets as a whole: binding mouse buttons 1 clears another
// control's 1 but leaves its 3, a chord that RecomputeOverlaps then deals with.
void CPlayerControls::Bind(uint32_t index, const ControlBinding& binding)
{
    if (index >= m_Controls.size())
        return;
    bool tookSomething = false;
    // Without this test an empty key pair would match every control without keys and report a
    // change where nothing was taken.
    const bool keyed = binding.m_Key != 0 || binding.m_SecondKey != 0;
    for (uint32_t i = 0; i < m_Controls.size(); ++i) {
        if (i == index)
            continue;
        ControlBinding& other = m_Controls[i].m_Binding;
        if (keyed && other.m_Key == binding.m_Key && other.m_SecondKey == binding.m_SecondKey) {
            other.m_Key = 0;
            other.m_SecondKey = 0;
            tookSomething = true;
        }
        if (binding.m_JoystickButtons != 0 && other.m_JoystickButtons == binding.m_JoystickButtons) {
            other.m_JoystickButtons = 0;
            tookSomething = true;
        }
        if (binding.m_MouseButtons != 0 && other.m_MouseButtons == binding.m_MouseButtons) {
            other.m_MouseButtons = 0;
            tookSomething = true;
        }
    }
    ControlBinding& own = m_Controls[index].m_Binding;
    // Has to be worked out before the old binding is overwritten on the next line.
    const bool unbound = !own.IsEmpty() && binding.IsEmpty();
    own = binding;
    RecomputeOverlaps();
    // Called after the overlaps are renewed, so the function sees the finished state. It gets the
    // index of the control being bound, not of one that lost its binding, and a plain rebinding
    // that takes nothing is not reported.
    if ((tookSomething || unbound) && m_pChangeFunction)
        m_pChangeFunction(m_pChangeContext, index);
}

void CPlayerControls::SetRepeat(uint32_t index, RepeatMode mode, uint32_t holdMs, uint32_t tapMs)
{
    if (index >= m_Controls.size())
        return;
    m_Controls[index].m_RepeatMode = mode;
    m_Controls[index].m_HoldInterval = holdMs;
    m_Controls[index].m_TapInterval = tapMs;
    RecomputeOverlaps();
}

// Takes whatever is bound at the moment, so it belongs after the default bindings are made and
// before LoadBindings replaces them.
void CPlayerControls::SnapshotDefaults()
{
    for (uint32_t i = 0; i < m_Controls.size(); ++i)
        m_DefaultBindings[i] = m_Controls[i].m_Binding;
}

// Reads each control's entry from the given section, or from the player's own when section is
// null. The bindings are set directly and not through Bind, so equal bindings in the file are kept
// side by side and the change function is not called.
void CPlayerControls::LoadBindings(const char* section)
{
    if (!m_bLoadFromSettings)
        return;
    const CJString name = section ? CJString(section) : GetConfigurationName();
    const char* path = GetOptionsIniSection().m_Path;
    for (PlayerControl& control : m_Controls) {
        CJString key = control.m_Name;
        key += " ";
        key += control.m_Group;
        char value[128] = "";
        ReadIniString(path, name.GetCString(), key.GetCString(), value, sizeof value);
        // A missing or empty entry leaves the control with the binding it already had.
        if (value[0] != 0)
            ReadControlBinding(value, control.m_Binding);
    }
    RecomputeOverlaps();
    // The saved copy holds the bindings in effect after loading, including those the file did not
    // mention.
    for (uint32_t i = 0; i < m_Controls.size(); ++i)
        m_SavedBindings[i] = m_Controls[i].m_Binding;
}

void CPlayerControls::SetChangeFunction(ChangeFunction function, void* context)
{
    m_pChangeFunction = function;
    m_pChangeContext = context;
}

void CPlayerControls::ReserveKey(int32_t key)
{
    // Reserving a key twice keeps a single entry.
    if (!IsReservedKey(key))
        m_ReservedKeys.push_back(key);
}

bool CPlayerControls::IsReservedKey(int32_t key) const
{
    return std::find(m_ReservedKeys.begin(), m_ReservedKeys.end(), key) != m_ReservedKeys.end();
}

const PlayerControl* CPlayerControls::GetControl(uint32_t index) const
{
    return index < m_Controls.size() ? &m_Controls[index] : nullptr;
}

bool CPlayerControls::IsPressed(uint32_t index) const
{
    return index < m_Controls.size() && m_Controls[index].m_bPressed;
}

bool CPlayerControls::IsDown(uint32_t index) const
{
    return index < m_Controls.size() && m_Controls[index].m_bDown;
}

// Player 0 has no prefix and player 1 gets "Player 2". No blank is put between the prefix and the
// name suffix, while the configuration suffix brings its own.
CJString CPlayerControls::GetConfigurationName() const
{
    CJString name;
    if (m_Player != 0) {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "Player %d", m_Player + 1);
        name = prefix;
    }
    name += m_NameSuffix;
    name += kConfigurationSuffix;
    return name;
}

// Chords: a control on buttons {1} next to one on {1, 2} must not fire
// while both buttons are held, so each control learns the buttons that turn
// its set into another control's. Likewise a plain key next to the same key
// with a modifier learns the modifier. Continuous controls (thrust) stay
// down whatever else is held.
void CPlayerControls::RecomputeOverlaps()
{
    // Everything is cleared first because the button masks below are built up with OR; bits from
    // earlier bindings would otherwise stay.
    for (PlayerControl& control : m_Controls) {
        control.m_ExtraJoystickButtons = 0;
        control.m_ExtraMouseButtons = 0;
        control.m_BlockingKey = 0;
    }
    for (uint32_t i = 0; i < m_Controls.size(); ++i) {
        PlayerControl& control = m_Controls[i];
        // Only the learning is skipped: a continuous control's buttons and keys still count as the
        // other control's in the inner loop.
        if (control.m_RepeatMode == RepeatMode::Continuous)
            continue;
        const ControlBinding& own = control.m_Binding;
        for (uint32_t j = 0; j < m_Controls.size(); ++j) {
            if (j == i)
                continue;
            const ControlBinding& other = m_Controls[j].m_Binding;
            if (own.m_JoystickButtons & other.m_JoystickButtons)
                control.m_ExtraJoystickButtons |= other.m_JoystickButtons & ~own.m_JoystickButtons;
            // Buttons 1 next to 3 learn 3 & ~1 = 2, while 3 learns 1 & ~3 = 0, so the larger chord
            // is not held back by the smaller. Sets that only partly overlap hold back each other:
            // 3 learns 4 from 6, and 6 learns 1 from 3.
            if (own.m_MouseButtons & other.m_MouseButtons)
                control.m_ExtraMouseButtons |= other.m_MouseButtons & ~own.m_MouseButtons;
            // Key 30 alone next to 30 with second key 42 learns 42. The test for 0 keeps controls
            // without a key from matching one another.
            if (own.m_Key != 0 && own.m_Key == other.m_Key)
                control.m_BlockingKey = other.m_SecondKey;
        }
    }
}

// The text objects are private to this file; this getter and the three after it are how other code
// reaches them.
const CJString& GetWheelUpText()
{
    return g_wheelUp.GetText();
}

const CJString& GetWheelDownText()
{
    return g_wheelDown.GetText();
}

const CJString& GetMouseButtonText()
{
    return g_mouseButton.GetText();
}

const CJString& GetNoJoystickText()
{
    return g_noJoystick.GetText();
}
