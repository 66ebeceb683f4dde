#include "game/sprites/ShipControls.h"

#include "game/sprites/PlayerControls.h"
#include "platform/IniFile.h"

namespace {

constexpr const char* kGroup = "General";
// No joystick unless the settings name one.
constexpr int32_t kDefaultControllerId = -1;

constexpr int32_t kKeySpace = 57;
constexpr int32_t kKeyLeftAlt = 56;
constexpr int32_t kKeyPause = 69;

struct ShipControlSetup {
    ShipControl m_Index;
    // The settings keys are made of these names, so they keep their
    // spelling, leading blanks included.
    const char* m_Name;
    RepeatMode m_Mode;
    uint32_t m_HoldMs;
    uint32_t m_TapMs;
    ControlBinding m_Binding;
};

// In this order: fire asks for Space first and thrust takes it away, so
// Space thrusts and the left button fires.
constexpr ShipControlSetup kSetups[] = {
    { ShipControl::Fire, "Shoot", RepeatMode::Repeat, 250, 50, { kKeySpace, 0, 1, 1 } },
    { ShipControl::Thrust, "Start Thrust", RepeatMode::Continuous, 250, 0, { kKeySpace, 0, 2, 0 } },
    { ShipControl::DropMine, "    Drop Mine", RepeatMode::Once, 250, 0, { kKeyLeftAlt, 0, 4, 2 } },
    { ShipControl::Pause, "Pause", RepeatMode::Once, 250, 0, { kKeyPause, 0, 256, 0 } },
};

} // namespace

std::unique_ptr<CPlayerControls> MakeShipControls()
{
    // The controller and every binding come from the settings at once.
    const platform::ProfileReadScope readTogether;
    auto controls = std::make_unique<CPlayerControls>(true, 0, kDefaultControllerId, kShipControlCount);
    for (const ShipControlSetup& setup : kSetups) {
        const uint32_t index = uint32_t(setup.m_Index);
        controls->SetupControl(index, kGroup, setup.m_Name, setup.m_Mode, setup.m_HoldMs, setup.m_TapMs);
        controls->Bind(index, setup.m_Binding);
    }
    controls->SnapshotDefaults();
    controls->LoadBindings();
    return controls;
}
