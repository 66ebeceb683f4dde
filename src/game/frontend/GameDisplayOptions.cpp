/*
 * Adds two pairs of radio buttons to the general page of the video options: full screen or
 * windowed, and the resolution used in full screen. A click only sets a flag in OnCommand; the
 * next Update stores the resolution choice, switches the mode, sets the radios again from the
 * screen's real state and tells the current game.
 */
#include "game/frontend/GameDisplayOptions.h"

#include "app/GameBase.h"
#include "app/GameBaseServices.h"
#include "foundation/text/LocalizableString.h"
#include "game/frontend/MenuImages.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/screen/DisplaySettings.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"

namespace {

const CLocalizableString g_Type("Type");
const CLocalizableString g_FullScreen("Full Screen");
const CLocalizableString g_Windowed("Windowed");
const CLocalizableString g_Resolution("Resolution");
const CLocalizableString g_Letterboxed("Desktop\n(Letterboxed)");
const CLocalizableString g_Stretched("800 X 600\n(Stretched)");

constexpr const char* kSkinFrameName = "MenuScreen_Button_Display";

} // namespace

CGameDisplayOptions::CGameDisplayOptions(CJWindow* parent)
    : CVideoOptions(parent)
{
    SetSkinFrameByName(kSkinFrameName);
    if (CJSlider* slider = GetBrightnessSlider()) {
        slider->SetTrackImage(GetMenuImage(kMenuSliderTrack));
        slider->SetThumbImage(GetMenuImage(kMenuSliderThumb));
        slider->SetTop(slider->GetRect().top - kSliderRaise);
    }

    CJWindow* page = GetGeneralPage();
    m_pTypeLabel = new CJStatic(page, g_Type.GetText());
    page->AddChild(m_pTypeLabel, kPlaceBelowPrevious);
    m_pFullScreen = new CJRadioButton(page, g_FullScreen.GetText(), nullptr);
    page->AddChild(m_pFullScreen, kPlaceRightOfCentredPrevious);
    // The second radio of each pair is given the first, while the first is given null; this keeps
    // the two pairs apart.
    m_pWindowed = new CJRadioButton(page, g_Windowed.GetText(), m_pFullScreen);
    page->AddChild(m_pWindowed, kPlaceRightOfCentredPrevious);

    SetWidth(GetWidth() + kExtraWidth);
    page->SetWidth(page->GetWidth() + kExtraWidth);

    m_pResolutionLabel = new CJStatic(page, g_Resolution.GetText());
    page->AddChild(m_pResolutionLabel, kPlaceBelow, m_pFullScreen);
    // The row's height comes from the full-screen radio and its left edge from the type label. The
    // move must come before the next radio is added, because that one is placed from this label.
    m_pResolutionLabel->SetLeft(m_pTypeLabel->GetRect().left);
    m_pLetterboxed = new CJRadioButton(page, g_Letterboxed.GetText(), nullptr);
    page->AddChild(m_pLetterboxed, kPlaceRightOfCentredPrevious);
    m_pStretched = new CJRadioButton(page, g_Stretched.GetText(), m_pLetterboxed);
    page->AddChild(m_pStretched, kPlaceRightOfCentredPrevious);

    RefreshControls();
    PlaceExtraControl();
}

void CGameDisplayOptions::RefreshControls()
{
    const bool fullScreen = GetScreenFrame().IsFullScreen();
    // In a window this is false whatever the stored setting, so the stretched radio shows as
    // checked while both are disabled.
    const bool desktop = fullScreen && CDisplaySettings::GetFullScreenUsesDesktopResolution();
    m_pFullScreen->SetChecked(fullScreen ? 1 : 0);
    m_pWindowed->SetChecked(fullScreen ? 0 : 1);
    m_pResolutionLabel->SetEnabled(fullScreen);
    m_pLetterboxed->SetEnabled(fullScreen);
    m_pStretched->SetEnabled(fullScreen);
    m_pLetterboxed->SetChecked(desktop ? 1 : 0);
    m_pStretched->SetChecked(desktop ? 0 : 1);
}

bool CGameDisplayOptions::IsOneOfTheRadios(const CJWindow* window) const
{
    // Null is ruled out first, so a command without a sender cannot match a radio pointer that is
    // null.
    return window
        && (window == m_pFullScreen || window == m_pWindowed || window == m_pLetterboxed
            || window == m_pStretched);
}

void CGameDisplayOptions::OnCommand(CJWindow* sender, uint32_t code)
{
    // Only noted here, so the mode does not change inside the radio's own command call, and
    // several clicks before the next Update cause one switch.
    if (code == kCommandActivated && IsOneOfTheRadios(sender))
        m_bChanged = 1;
    CVideoOptions::OnCommand(sender, code);
}

void CGameDisplayOptions::Update(float seconds)
{
    CVideoOptions::Update(seconds);
    if (!m_bChanged)
        return;
    // Cleared before the switch, so a radio command raised during it is kept for the next Update.
    m_bChanged = 0;
    // Stored before the mode is set, so the new choice is already in place when full screen is
    // entered.
    CDisplaySettings::SetFullScreenUsesDesktopResolution(m_pLetterboxed->GetChecked() != 0);
    CGameBaseServices& services = GetGameBaseServices();
    if (m_pFullScreen->GetChecked() != 0)
        services.SetFullScreenMode();
    else
        services.SetWindowedMode();
    // Reads the mode actually in force, so the radios fall back if the switch did not happen.
    RefreshControls();
    if (CGameBase* game = GetCurrentGame())
        game->OnScreenModeChanged();
}
