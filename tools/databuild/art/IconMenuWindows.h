// The icons of the menu windows, sequences the frame-window skins draw in
// the corner of the window (the windows name them as their skin frame):
// a speaker for the sound options, a monitor for the display options and a
// person for the player choice. Each is a round badge, 32 x 32, centred on
// its hot spot.
#pragma once

#include <cstdint>
#include <memory>

class CFrame;

namespace skin_art {

inline constexpr const char* kSoundIconName = "MenuScreen_Button_Sound";
inline constexpr const char* kDisplayIconName = "MenuScreen_Button_Display";
inline constexpr const char* kPlayerIconName = "MenuScreen_Button_ChangePlayer";
constexpr uint32_t kMenuIconSize = 32;

enum class EMenuIcon { Speaker, Monitor, Person };

std::unique_ptr<CFrame> DrawMenuIcon(EMenuIcon icon);

} // namespace skin_art
