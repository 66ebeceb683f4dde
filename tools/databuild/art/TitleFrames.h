// The title pictures the start-up shows: the company's logo while the
// engine starts and the game's splash while the game loads, both opaque
// (the splash player copies them with the "Normal" blit), and the badge the
// splash's overlay adds. All are drawn in memory by the engine's renderers,
// from fixed seeds only.
#pragma once

#include <cstdint>
#include <memory>

class CFrame;

namespace Marolvent {
class CShape2D;
}

namespace title {

constexpr uint32_t kCompanyLogoWidth = 640;
constexpr uint32_t kCompanyLogoHeight = 360;
constexpr uint32_t kSplashWidth = 800;
constexpr uint32_t kSplashHeight = 600;
constexpr uint32_t kTitleBadgeWidth = 200;
constexpr uint32_t kTitleBadgeHeight = 48;

// The names on the pictures.
constexpr const char* kCompanyName = "Marolvent";
constexpr const char* kGameName = "Drova";

// "Marolvent" in gold lettering under a ringed-planet mark, on a dark ground.
std::unique_ptr<CFrame> DrawCompanyLogo();
// The company's mark and name, small, on a translucent rounded plate: the
// picture the title's overlay puts in a corner (straight alpha).
std::unique_ptr<CFrame> DrawTitleBadge();
// "Drova" in lettering over a nebula, a star field and a planet's horizon.
std::unique_ptr<CFrame> DrawSplash();

// The outlines of the names where the pictures letter them.
void AppendCompanyLogoName(Marolvent::CShape2D& shape);
void AppendSplashName(Marolvent::CShape2D& shape);

} // namespace title
