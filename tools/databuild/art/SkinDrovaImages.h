// The images of the "Drova" skin theme: the panel its frame windows are cut
// from, the three looks of its buttons and its background texture. The
// theme's segmented borders cut these images by the metrics below, so the
// two are kept together here.
#pragma once

#include <cstdint>
#include <memory>

class CFrame;

namespace skin_art {

// Frame-library names (under "Resources/Interface/").
inline constexpr const char* kSkinPanelName = "Skin Panel";
inline constexpr const char* kSkinButtonName = "Skin Button";
inline constexpr const char* kSkinButtonHoverName = "Skin Button Hover";
inline constexpr const char* kSkinButtonPressedName = "Skin Button Pressed";
inline constexpr const char* kSkinTextureName = "Skin Texture";

// How a segmented border cuts an image: border widths, and how far the
// image reaches outside the window (its soft shadow).
struct SSegmentMetrics {
    int32_t m_Left;
    int32_t m_Right;
    int32_t m_Top;
    int32_t m_Bottom;
    int32_t m_Overhang;
};

// 64 x 64: a steel rim with a title band along the top and a translucent
// navy body, with a shadow that hangs 4 pixels outside the window. The
// band ends at the separator row, at window row 24: the client top of a
// titled window in a font of line height 14.
constexpr uint32_t kSkinPanelSize = 64;
constexpr SSegmentMetrics kSkinPanelMetrics { 16, 16, 30, 16, 4 };
constexpr int32_t kSkinPanelSeparatorRow = 24;

// 32 x 32: a glossy top edge, a flat middle that tiles without seams and a
// shaded bottom edge.
constexpr uint32_t kSkinButtonSize = 32;
constexpr SSegmentMetrics kSkinButtonMetrics { 6, 6, 12, 6, 0 };

enum class EButtonLook { Normal, Hover, Pressed };

std::unique_ptr<CFrame> DrawSkinPanel();
std::unique_ptr<CFrame> DrawSkinButton(EButtonLook look);

} // namespace skin_art
