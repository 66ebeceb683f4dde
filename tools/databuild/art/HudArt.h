// The game's own frames: the shield gauge, the counters, the weapon panel
// with its highlights and icons, the radar's three layers, the tally panel,
// the time-bonus digits, the "Game Over" banner, the options screens'
// sliders and boxes, and the image browser's two folder pictures.
#pragma once

#include <cstdint>

namespace sprite_art {

constexpr uint32_t kShieldBarWidth = 800;
constexpr uint32_t kShieldBarHeight = 14;
constexpr uint32_t kShieldLightWidth = 790;
constexpr uint32_t kShieldLightHeight = 8;
constexpr uint32_t kWeaponPanelWidth = 244;
constexpr uint32_t kWeaponPanelHeight = 48;
constexpr uint32_t kWeaponIconSide = 22;
constexpr uint32_t kRadarWidth = 175;
constexpr uint32_t kRadarHeight = 121;
constexpr uint32_t kTallyWidth = 520;
constexpr uint32_t kTallyHeight = 600;

} // namespace sprite_art
