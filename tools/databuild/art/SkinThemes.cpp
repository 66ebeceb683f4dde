#include "art/SkinThemes.h"

#include <string>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/SkinDrovaImages.h"
#include "foundation/math/Color.h"
#include "ui/skins/AlphaSkinData.h"
#include "ui/skins/AlphaTheme.h"
#include "ui/skins/ClassicTheme.h"
#include "ui/skins/SegmentedImageSkinBorder.h"

namespace skin_art {
namespace {

// Where the menu windows' icon badges sit: over the panel's top-left rivet,
// clear of the centred title and above the first row of controls.
constexpr int32_t kIconOffsetX = 22;
constexpr int32_t kIconOffsetY = 14;

CSegmentedImageSkinBorder* MakeSegmentedBorder(const char* image, const SSegmentMetrics& metrics)
{
    auto* border = new CSegmentedImageSkinBorder();
    SetObjectProperty(*border, "Background Image To Segment", image);
    border->m_LeftBorderWidth = metrics.m_Left;
    border->m_RightBorderWidth = metrics.m_Right;
    border->m_TopBorderHeight = metrics.m_Top;
    border->m_BottomBorderHeight = metrics.m_Bottom;
    border->m_LeftOverhang = border->m_RightOverhang = metrics.m_Overhang;
    border->m_TopOverhang = border->m_BottomOverhang = metrics.m_Overhang;
    border->m_bDrawCenter = true;
    return border;
}

} // namespace

std::unique_ptr<CJWindowAlphaTheme> MakeDrovaTheme()
{
    // Every field starts at its property default, as in a theme made in the
    // editor (the list box keeps its classic border), then takes the look.
    auto theme = std::make_unique<CJWindowAlphaTheme>();
    theme->ResetToDefaults();
    if (!theme->GetOptions())
        theme->m_pOptions.Reset(new CAlphaSkinData());
    CAlphaSkinData* options = theme->GetOptions();
    options->ResetToDefaults();

    CSegmentedImageSkinBorder* window = MakeSegmentedBorder(kSkinPanelName, kSkinPanelMetrics);
    // Windows that fill their own background (lists, edit boxes) tile this.
    SetObjectProperty(*window, "Background Texture", kSkinTextureName);
    options->m_pWindowBorder.Reset(window);
    options->m_pButtonBorder.Reset(MakeSegmentedBorder(kSkinButtonName, kSkinButtonMetrics));
    options->m_pHoverButtonBorder.Reset(MakeSegmentedBorder(kSkinButtonHoverName, kSkinButtonMetrics));
    options->m_pPressedButtonBorder.Reset(MakeSegmentedBorder(kSkinButtonPressedName, kSkinButtonMetrics));

    options->m_ShortcutColor = CColor(255, 196, 64, 255);
    options->m_BackgroundColor = CColor(14, 22, 38, 255);
    options->m_SelectColor = CColor(44, 120, 170, 255);
    options->m_Margin = 8;
    options->m_SpaceAroundText = 2;
    options->m_IconOffset = CPoint { kIconOffsetX, kIconOffsetY };
    // The general and static-text fonts stay 0: the toolkit's default,
    // which the start-up makes "Big White".
    SetObjectProperty(*options, "Window/Window Heading Font", kHeadingFontName);
    SetObjectProperty(*options, "Button/Enter Hover Sound", kHoverSoundName);
    SetObjectProperty(*options, "Button/Exit Hover Sound", kLeaveSoundName);
    return theme;
}

namespace {

std::string ThemePath(const char* name)
{
    return std::string(kSkinThemeFolder) + "/" + name + ".JWindowSkin";
}

void WriteSkinThemes(CDataWriter& writer)
{
    CJWindowClassicTheme classic;
    writer.SaveObject(ThemePath(kClassicThemeName), classic);
    writer.SaveObject(ThemePath(kDrovaThemeName), *MakeDrovaTheme());
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Objects, 30, "skin themes", &WriteSkinThemes);

} // namespace
} // namespace skin_art
