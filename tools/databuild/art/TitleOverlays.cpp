#include "art/TitleOverlays.h"

#include "DataWriter.h"
#include "art/TitleFrames.h"
#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "graphics/frames/FrameList.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/pictures/FrameOverlayFrameOverlay.h"
#include "overlays/text/TextOverlay.h"
#include "ui/fonts/FontList.h"

namespace title {

namespace {

// Rows of the overlays' justification table.
constexpr uint32_t kJustifyCenter = 1;

// Where the lines sit: below the logo's rule, below the title's lettering.
constexpr int32_t kCompanyLogoLineTop = 300;
constexpr int32_t kSplashSubtitleTop = 298;
// The badge's distance from the title's bottom-right corner.
constexpr int32_t kBadgeMargin = 16;

uint32_t FindFont(const char* name)
{
    const int32_t index = GetFontList().Find(name, -1);
    if (index < 0)
        FailBuild("the overlay font \"%s\" is not in the font library", name);
    return uint32_t(index);
}

uint32_t FindFrame(const char* name)
{
    const int32_t index = GetFrameList().Find(name, -1);
    if (index < 0)
        FailBuild("the overlay picture \"%s\" is not in the frame library", name);
    return uint32_t(index);
}

// A line of text centred across the whole picture. It names its font
// itself, although the file's font would serve, so that the file reads as
// what it draws.
CFrameOverlayTextOverlay* NewCentredLine(const char* text, int32_t top, uint32_t pictureWidth, uint32_t font)
{
    auto* overlay = new CFrameOverlayTextOverlay;
    overlay->ResetToDefaults();
    overlay->m_Font = font;
    overlay->m_BoxTopLeft = CPoint { 0, top };
    overlay->m_BoxWidth = pictureWidth;
    overlay->m_Justification = kJustifyCenter;
    overlay->SetText(CJString(text));
    return overlay;
}

} // namespace

void FillCompanyLogoOverlays(CFrameOverlayOptions& options)
{
    options.ResetToDefaults();
    options.m_TextFont = FindFont(kOverlayFont);
    options.AddOverlay(
        NewCentredLine(kCompanyLogoLine, kCompanyLogoLineTop, kCompanyLogoWidth, options.m_TextFont));
}

void FillSplashOverlays(CFrameOverlayOptions& options)
{
    options.ResetToDefaults();
    options.m_TextFont = FindFont(kOverlayFont);
    options.AddOverlay(NewCentredLine(kSplashSubtitle, kSplashSubtitleTop, kSplashWidth, options.m_TextFont));
    auto* badge = new CFrameOverlayFrameOverlay;
    badge->ResetToDefaults();
    badge->m_Image = FindFrame(kTitleBadgeFrame);
    badge->m_Position = CPoint { int32_t(kSplashWidth - kTitleBadgeWidth) - kBadgeMargin,
        int32_t(kSplashHeight - kTitleBadgeHeight) - kBadgeMargin };
    options.AddOverlay(badge);
}

} // namespace title
