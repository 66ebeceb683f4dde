// The title's build steps: the pictures in the Files phase, their overlay
// layers in the Objects phase, once the libraries can name the pictures and
// the fonts.
#include <memory>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/TitleFrames.h"
#include "art/TitleOverlays.h"
#include "graphics/frames/Frame.h"
#include "overlays/base/FrameOverlayOptions.h"

namespace {

void WriteTitleFrames(CDataWriter& writer)
{
    writer.WriteFrame("Title/CompanyLogo", *title::DrawCompanyLogo(), SFrameOptions::Opaque());
    writer.WriteFrame("Title/Splash", *title::DrawSplash(), SFrameOptions::Opaque());
    writer.WriteFrame(
        std::string("Title/") + title::kTitleBadgeFrame, *title::DrawTitleBadge(), SFrameOptions::Sprite());
}

void WriteTitleOverlays(CDataWriter& writer)
{
    CFrameOverlayOptions companyLogo;
    title::FillCompanyLogoOverlays(companyLogo);
    writer.SaveObject("Resources/Overlays/CompanyLogo.FOO", companyLogo);
    CFrameOverlayOptions splash;
    title::FillSplashOverlays(splash);
    writer.SaveObject("Resources/Overlays/Splash.FOO", splash);
}

const bool g_frames = RegisterBuildStep(EBuildPhase::Files, 20, "title frames", &WriteTitleFrames);
const bool g_overlays = RegisterBuildStep(EBuildPhase::Objects, 20, "title overlays", &WriteTitleOverlays);

} // namespace
