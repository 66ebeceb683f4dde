// The control bindings and the controller id come from the player's settings
// file, which may have been edited by hand or replaced by anything. The
// ship's controls are made from it and polled with every key and button
// held: whatever the values, nothing may crash, the derived state must hold
// together, and the only thing written back is the controller id.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorkFolder.h"
#include "foundation/system/IniSettings.h"
#include "game/sprites/PlayerControls.h"
#include "game/sprites/ShipControls.h"
#include "platform/IniFile.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

namespace {

void CheckControls(const CPlayerControls& controls)
{
    for (uint32_t i = 0; i < controls.GetControlCount(); ++i) {
        const PlayerControl* control = controls.GetControl(i);
        // A blocking key is another control's second key on the same key.
        if (control->m_BlockingKey != 0) {
            bool found = false;
            for (uint32_t j = 0; j < controls.GetControlCount(); ++j) {
                const ControlBinding& other = controls.GetControl(j)->m_Binding;
                found |= j != i && other.m_Key == control->m_Binding.m_Key
                    && other.m_SecondKey == control->m_BlockingKey;
            }
            if (!found)
                __builtin_trap();
        }
        if (controls.IsPressed(i) && !controls.IsDown(i))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bReady = [] {
        const std::string path = fuzz::WorkFolder::Get().Path() + "/Game.CFG";
        GetOptionsIniSection().SetFileName(path.c_str());
        return true;
    }();
    (void)s_bReady;
    if (size > (64u << 10))
        return 0;
    fuzz::WorkFolder::Get().Write("Game.CFG", data, size);
    platform::ClearProfileCache();

    auto controls = MakeShipControls();
    const CIniSection& options = GetOptionsIniSection();
    // What is written back reads back as the id (unless the file refuses
    // writes, when it holds what it held).
    const int32_t stored = ReadIniInt(options.m_Path, options.m_Section, "Controler ID Number", 0);
    if (stored != controls->GetControllerId() + 1 && stored != 0)
        __builtin_trap();

    CKeyboardState* keyboard = GetKeyboardState();
    CMouseState* mouse = GetMouseState();
    for (uint32_t code = 1; code < CKeyboardState::kKeyCodeCount; ++code)
        keyboard->OnKeyDown(code);
    mouse->SetButtons(31);
    mouse->OnWheel(2.0f);
    for (int poll = 0; poll < 3; ++poll) {
        controls->Poll(true, false);
        CheckControls(*controls);
    }
    keyboard->ClearAll(true);
    mouse->SetButtons(0);
    mouse->ClearWheel();
    platform::ClearProfileCache();
    return 0;
}
