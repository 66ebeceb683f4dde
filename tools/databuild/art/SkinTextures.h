// The tiled textures of the windows: the faces of classic windows ("Window
// Texture", "Inactive Window Texture"), their title bars ("Window Title
// Tile", "Inactive Window Title Tile") and the "Drova" theme's background
// ("Skin Texture"). Each is tileable noise finished with a bevel, opaque,
// with power-of-two sides, so the wrapping blit can tile it.
#pragma once

#include <cstdint>
#include <memory>

class CFrame;

namespace skin_art {

constexpr uint32_t kWindowTextureSize = 64;
constexpr uint32_t kTitleTileWidth = 64;
constexpr uint32_t kTitleTileHeight = 16;
constexpr uint32_t kSkinTextureSize = 64;

// Brushed steel, blue while active and grey while not.
std::unique_ptr<CFrame> DrawWindowTexture(bool active);
// A lit bar: blue while active and grey while not.
std::unique_ptr<CFrame> DrawWindowTitleTile(bool active);
// Dark navy plating under the "Drova" theme's windows.
std::unique_ptr<CFrame> DrawSkinTexture();

} // namespace skin_art
