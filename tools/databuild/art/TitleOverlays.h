// The overlay layers of the title pictures, the option files "CompanyLogo"
// and "Splash": a line of text under the company's logo, and for the title
// a subtitle under the game's name with the title badge in the corner. They
// name a font and a frame of the libraries, so they are filled while the
// libraries are open over the data folder being built; a missing item ends
// the build.
#pragma once

class CFrameOverlayOptions;

namespace title {

// The fonts and pictures the layers use, and the text they show.
constexpr const char* kOverlayFont = "Big White";
constexpr const char* kTitleBadgeFrame = "Title Badge";
constexpr const char* kCompanyLogoLine = "presents";
constexpr const char* kSplashSubtitle = "A space shooter";

void FillCompanyLogoOverlays(CFrameOverlayOptions& options);
void FillSplashOverlays(CFrameOverlayOptions& options);

} // namespace title
