// CPlayerControls: the keyboard and mouse of one player turned into a few
// named game controls. Each control is bound to a key (optionally with a
// second key held), joystick buttons and mouse buttons (the wheel counting
// as two), and its repeat mode decides when holding it gives presses. The
// game polls once per update and asks which controls were pressed.
//
// Bindings come from the program and the settings file; the game never
// writes them back. Joystick buttons are kept, loaded and freed of
// conflicts, but no joystick is read.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "game/sprites/PlayerControl.h"

class CPlayerControls {
public:
    // Runs when a binding took a key or buttons away from another control,
    // or a control lost its whole binding.
    using ChangeFunction = void (*)(void* context, uint32_t changedIndex);

    // The pointer is read as a stick around this point of the 800 x 600
    // pointer space, full deflection this far away.
    static constexpr float kStickCentreX = 400.0f;
    static constexpr float kStickCentreY = 300.0f;
    static constexpr float kStickRange = 200.0f;

    // controlCount empty controls. Takes the controller id from the options
    // section ("Controler ID Number", for later players "Player %d Controler
    // ID Number"), stored as id + 1 so that a missing key means
    // defaultControllerId, and writes it back. Player 0 steers with the
    // mouse when it loads from the settings. Escape, F1 and F10 are
    // reserved for the game's menu, help and screenshots.
    CPlayerControls(
        bool loadFromSettings, int32_t player, int32_t defaultControllerId, uint32_t controlCount);

    CPlayerControls(const CPlayerControls&) = delete;
    CPlayerControls& operator=(const CPlayerControls&) = delete;

    // --- set-up ---------------------------------------------------------------------------------
    void SetupControl(uint32_t index, const char* group, const char* name, RepeatMode mode, uint32_t holdMs,
        uint32_t tapMs, uint8_t flag = 0);
    // Binds control index. Any other control on the same key and second key,
    // or with exactly the same joystick or mouse set, loses that part.
    void Bind(uint32_t index, const ControlBinding& binding);
    void SetRepeat(uint32_t index, RepeatMode mode, uint32_t holdMs, uint32_t tapMs);
    // The bindings as they are become the defaults.
    void SnapshotDefaults();
    // Reads each control's binding from the section (null: the
    // configuration name) under "<name> <group>"; a missing or empty value
    // keeps the binding. Only when loading from the settings.
    void LoadBindings(const char* section = nullptr);
    void SetChangeFunction(ChangeFunction function, void* context);
    // Adds the key to the reserved list once.
    void ReserveKey(int32_t key);
    // Put between the player and " Control Configuration".
    void SetConfigurationNameSuffix(const char* suffix) { m_NameSuffix = suffix; }

    // --- polling --------------------------------------------------------------------------------
    // Reads the keys and buttons, and with updateStick the mouse stick, at
    // the tick clock's time, and derives the presses. ignoreMouse leaves the
    // mouse out of this poll.
    void Poll(bool updateStick, bool ignoreMouse);
    bool IsPressed(uint32_t index) const;
    bool IsDown(uint32_t index) const;
    // The pointer as a stick, each component in -1..1; held at the circle
    // (or square, without the circle limit) with the pointer put back on it.
    void UpdateMouseStick();
    const CFPoint& GetStick() const { return m_Stick; }
    void SetPollingEnabled(bool enabled) { m_bPollingEnabled = enabled; }
    // A frozen poll reads no input: the controls stay down or up as they were.
    void SetPollingFrozen(bool frozen) { m_bPollingFrozen = frozen; }
    void SetLimitStickToCircle(bool limit) { m_bLimitStickToCircle = limit; }

    // --- queries --------------------------------------------------------------------------------
    uint32_t GetControlCount() const { return uint32_t(m_Controls.size()); }
    // Null when out of range.
    const PlayerControl* GetControl(uint32_t index) const;
    // Empty for player 0, else "Player n" counted from 1; then the suffix
    // and " Control Configuration" (with its leading blank).
    CJString GetConfigurationName() const;
    int32_t GetControllerId() const { return m_ControllerId; }
    bool HasJoystick() const { return m_bHasJoystick; }
    bool HasMouseSteering() const { return m_bMouseSteering; }
    bool IsReservedKey(int32_t key) const;
    // The mouse and wheel bits the last poll read.
    uint32_t GetPolledMouseBits() const { return m_MouseBits; }
    const std::vector<ControlBinding>& GetDefaultBindings() const { return m_DefaultBindings; }
    // As the settings left them at the last load.
    const std::vector<ControlBinding>& GetSavedBindings() const { return m_SavedBindings; }

private:
    void RecomputeOverlaps();
    void ReadDownSet(bool ignoreMouse);
    void DerivePresses(uint32_t tick);

    std::vector<PlayerControl> m_Controls;
    std::vector<ControlBinding> m_DefaultBindings;
    std::vector<ControlBinding> m_SavedBindings;
    std::vector<int32_t> m_ReservedKeys;
    ChangeFunction m_pChangeFunction = nullptr;
    void* m_pChangeContext = nullptr;
    CJString m_NameSuffix;
    CFPoint m_Stick;
    int32_t m_Player;
    int32_t m_ControllerId = -1;
    uint32_t m_MouseBits = 0;
    bool m_bLoadFromSettings;
    bool m_bMouseSteering;
    bool m_bHasJoystick = false;
    bool m_bLimitStickToCircle = true;
    bool m_bPollingEnabled = true;
    bool m_bPollingFrozen = false;
};

// Texts for showing bindings, translated.
const CJString& GetWheelUpText();
const CJString& GetWheelDownText();
const CJString& GetMouseButtonText();
const CJString& GetNoJoystickText();
