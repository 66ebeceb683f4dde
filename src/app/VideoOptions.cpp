/*
 * Builds the display settings window and carries the brightness between the slider, the screen,
 * the ini file and the game. The constructor fills both pages, hands them to the tab control and
 * puts the done button below it. A slider change reaches OnCommand, which converts the position
 * with BrightnessOf and passes the result to ApplyBrightness. SliderPositionOf is the inverse and
 * sets the slider from the screen's current brightness. The info page's texts are taken from the
 * screen once, during construction.
 */
#include "app/VideoOptions.h"

#include <cmath>

#include "app/GameBase.h"
#include "app/VideoOptionsTexts.h"
#include "foundation/system/IniSettings.h"
#include "foundation/text/LocalizableString.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "objects/messages/Message.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"
#include "ui/controls/TabControl.h"
#include "ui/windows/ToolkitState.h"

namespace texts = video_options_texts;

namespace {

constexpr const char* kBrightnessKey = "Screen Brightness";
constexpr const char* kLegacyColorModeKey = "Use Legacy Color Mode";
constexpr int32_t kRightAligned = 2;
constexpr uint32_t kScreenBitDepth16 = 16;

CJStatic* AddRightAlignedLabel(CJWindow* page, const CLocalizableString& text, int32_t code, CJWindow* reference)
{
    CJStatic* label = new CJStatic(page, text.GetText());
    label->SetAlignment(kRightAligned);
    page->AddChild(label, code, reference);
    return label;
}

// Placed relative to the previous child, so call it right after adding the label it belongs to.
CJStatic* AddValueText(CJWindow* page, const CJString& text)
{
    CJStatic* value = new CJStatic(page, text);
    page->AddChild(value, kPlaceRightOfPrevious);
    return value;
}

CJString PixelFormatText(const CScreenFrame& screen)
{
    CJString text(screen.m_b565 ? "565" : "555");
    const CIniSection& options = GetOptionsIniSection();
    // A missing key reads as 0 and adds nothing; a 565 screen with the key set to 1 gives "565
    // Legacy Mode".
    if (ReadIniInt(options.m_Path, options.m_Section, kLegacyColorModeKey, 0) != 0)
        text += " Legacy Mode";
    return text;
}

CJString BackBufferText(const CScreenFrame& screen)
{
    const CLocalizableString& place
        = screen.m_bBackBuffersInVideoMemory ? texts::InVideoMemory() : texts::InSystemMemory();
    CJString text;
    // Two buffers in video memory give "2 In Video memory" when the text is untranslated.
    text.Format("%u %s", screen.m_BackBufferCount, place.GetText().GetCString());
    return text;
}

} // namespace

CVideoOptions::CVideoOptions(CJWindow* parent)
    : CMenuWindow(parent, texts::Title().GetText())
{
    m_pGeneralPage = new CJWindow(this, texts::General().GetText());
    m_pInfoPage = new CJWindow(this, texts::Info().GetText());
    BuildGeneralPage();
    BuildInfoPage();

    m_pTabControl = new CJTabControl(this);
    m_pTabControl->AddPage(m_pGeneralPage);
    m_pTabControl->AddPage(m_pInfoPage);
    m_pTabControl->SelectPageSilently(0);
    AddChild(m_pTabControl, kPlaceTopLeft);

    m_pDoneButton = new CJButton(this, texts::Done().GetText(), nullptr);
    AddChild(m_pDoneButton, kPlaceBelowCentredPrevious);
    // Nothing waits for a confirmation, since the slider has already applied its value, so one
    // button serves as both default and cancel.
    SetDefaultButton(m_pDoneButton);
    SetCancelButton(m_pDoneButton);
    AssignShortcutKeys();
}

void CVideoOptions::BuildGeneralPage()
{
    m_pBrightnessLabel = AddRightAlignedLabel(m_pGeneralPage, texts::Brightness(), kPlaceTopLeft, nullptr);
    m_pBrightnessSlider = new CJSlider(m_pGeneralPage, kSliderMaximum + 1, 0);
    m_pBrightnessSlider->SetValue(SliderPositionOf(GetScreenFrame().m_Brightness), true);
    m_pGeneralPage->AddChild(m_pBrightnessSlider, kPlaceRightOfPrevious);
    m_pBrightnessSlider->SetWidth(m_pBrightnessLabel->GetWidth());
}

void CVideoOptions::BuildInfoPage()
{
    const CScreenFrame& screen = GetScreenFrame();
    if (screen.GetBitDepth() == kScreenBitDepth16) {
        m_pPixelFormatLabel = AddRightAlignedLabel(m_pInfoPage, texts::PixelFormat(), kPlaceTopLeft, nullptr);
        m_pPixelFormatText = AddValueText(m_pInfoPage, PixelFormatText(screen));
        m_pBackBufferLabel
            = AddRightAlignedLabel(m_pInfoPage, texts::BackBuffers(), kPlaceBelowRightAligned, m_pPixelFormatLabel);
    } else {
        // Without the pixel format row there is no label to align with, so this row takes the top
        // left place itself.
        m_pBackBufferLabel = AddRightAlignedLabel(m_pInfoPage, texts::BackBuffers(), kPlaceTopLeft, nullptr);
    }
    m_pBackBufferText = AddValueText(m_pInfoPage, BackBufferText(screen));
}

void CVideoOptions::PlaceExtraControl()
{
    // Both pointers are null until late in the constructor, so an earlier call does nothing.
    if (m_pDoneButton && m_pTabControl)
        m_pDoneButton->Place(kPlaceBelowCentred, m_pTabControl, kDefaultOffset, kDefaultOffset, 0);
}

void CVideoOptions::OnCommand(CJWindow* sender, uint32_t code)
{
    // Closing from the done button is deferred while the scope is open.
    CToolkitDispatchScope scope(this);
    // The test for a null sender matters: a control that is not built yet is null too and would
    // otherwise compare equal.
    if (sender && sender == m_pDoneButton && code == kCommandActivated) {
        ProcessClose();
        return;
    }
    // Unlike the done button's command, the slider's also goes on to the base class.
    if (sender && sender == m_pBrightnessSlider && code == kCommandChanged)
        ApplyBrightness(BrightnessOf(m_pBrightnessSlider->GetValue()));
    CMenuWindow::OnCommand(sender, code);
}

uint32_t CVideoOptions::SliderPositionOf(float brightness)
{
    // Rounded, not cut: 1 + 33/200 is stored as 1.16499996, which must come
    // back as position 33. A hand-edited value lands at the nearer end.
    const float position = std::round((brightness - kMinimumBrightness) * (float(kSliderMaximum) / kBrightnessRange));
    // Written as a negated test so that NaN, which fails every ordered comparison, gives 0 instead
    // of reaching the cast. Brightness 1.25 gives 0.25 * 200 = 50, while 0.8 gives -40 and 1.7
    // gives 140, which end at 0 and 100.
    if (!(position > 0.0f))
        return 0;
    if (position >= float(kSliderMaximum))
        return kSliderMaximum;
    return uint32_t(position);
}

float CVideoOptions::BrightnessOf(uint32_t sliderPosition)
{
    // Position 33 gives 1 + 16.5 / 100 = 1.165. The position is not limited here: 200 would give
    // 2.0.
    return kMinimumBrightness + float(sliderPosition) * kBrightnessRange / float(kSliderMaximum);
}

void CVideoOptions::ApplyBrightness(float brightness)
{
    const CIniSection& options = GetOptionsIniSection();
    // Each change is stored at once, so closing the window has nothing left to save.
    WriteIniFloat(options.m_Path, options.m_Section, kBrightnessKey, brightness);
    GetScreenFrame().SetBrightness(brightness);
    // Handed to the current game alone, not broadcast to the plug-ins.
    if (CGameBase* game = GetCurrentGame())
        game->HandleMessage(CChangedGammaMessage(brightness));
}
