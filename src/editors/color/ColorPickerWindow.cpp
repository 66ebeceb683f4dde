/*
 * Builds a window for picking a colour and keeps its parts in step. The gradient control holds the
 * current hue, saturation and lightness; the labels and swatch show values derived from them. A
 * drag or slider move arrives in OnCommand, which passes the values through the two setters and
 * then calls ReportColor. Calling a setter directly updates the gradient and labels but leaves the
 * slider, swatch and target alone and runs no command.
 */
#include "editors/color/ColorPickerWindow.h"

#include "editors/color/HueGradientControl.h"
#include "editors/color/SelectedColorControl.h"
#include "objects/messages/Command.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr const char* kTitle = "Color";
constexpr const char* kUnknownValue = "??";
// The value labels keep the width of the widest value, so the row does not
// move while the values change.
constexpr const char* kWidestValue = "360";

CJStatic* AddValueLabel(CJWindow* window)
{
    auto* label = new CJStatic(window, kUnknownValue);
    const int32_t widest = GetFontStringWidth(label->GetFont(), CJString(kWidestValue));
    if (label->GetWidth() < widest)
        label->SetWidth(widest);
    label->SetAutoSize(false);
    window->AddChild(label, kPlaceRightOfPrevious, nullptr, 0, kDefaultOffset);
    return label;
}

void ShowWhole(CJStatic* label, float value)
{
    CJString text;
    // The cast drops the fraction, as HslToTruncatedRgb does: a saturation of 0.5 is 127.5 and
    // shows as 127.
    text.Format("%d", int(value));
    label->SetTitle(text);
}

} // namespace

CColorPickerWindow::CColorPickerWindow(CJWindow* themeParent, uint32_t gradientBitDepth)
    : CJFrameWindow(themeParent, kTitle)
{
    AddCloseButton();
    AddChild(new CJStatic(this, "H:"), kPlaceTopLeft);
    m_pHueLabel = AddValueLabel(this);
    AddChild(new CJStatic(this, "S:"), kPlaceRightOfPrevious);
    m_pSaturationLabel = AddValueLabel(this);
    AddChild(new CJStatic(this, "V:"), kPlaceRightOfPrevious);
    m_pLightnessLabel = AddValueLabel(this);

    // Created before the slider and swatch: the slider copies its width, and GetColor reads it
    // without a null test.
    m_pGradient = new CHueGradientControl(this, gradientBitDepth);
    AddChild(m_pGradient, kPlaceBelow, m_pHueLabel);

    m_pLightnessSlider = new CJSlider(this, kSliderMaximum + 1, 0);
    m_pLightnessSlider->SetWidth(m_pGradient->GetWidth());
    m_pLightnessSlider->SetValue(kSliderStart, true);
    AddChild(m_pLightnessSlider, kPlaceBelowPrevious);

    m_pSwatch = new CSelectedColorControl(this);
    // Taken from the gradient's defaults, not from the slider: saturation 0 and lightness 0.5 give
    // 127.5, cut to 127, in each channel.
    CColor color = GetColor();
    m_pSwatch->SetColor(color);
    AddChild(m_pSwatch, kPlaceRightOf, m_pGradient);

    AddChild(new CJStatic(this, "Drag "), kPlaceBelow, m_pLightnessSlider);

    // The width is read after the last child is added, and the saved layout is loaded after this
    // default place is set.
    MoveTo(kOpeningRight - GetWidth(), 0);
    LoadLayout(kLayoutSection, false);
}

// Defined here because unique_ptr needs the complete CCommand to delete it, and the header only
// forward-declares that class.
CColorPickerWindow::~CColorPickerWindow() = default;

void CColorPickerWindow::SetCommand(CCommand* command)
{
    m_pCommand.reset(command);
}

void CColorPickerWindow::SetHueAndSaturation(float hue, float saturation)
{
    ShowWhole(m_pHueLabel, hue);
    ShowWhole(m_pSaturationLabel, saturation * 255.0f);
    m_pGradient->SetHueAndSaturation(hue, saturation);
}

void CColorPickerWindow::SetLightness(float lightness)
{
    m_pGradient->SetLightness(lightness);
    ShowWhole(m_pLightnessLabel, lightness * 255.0f);
}

CColor CColorPickerWindow::GetColor() const
{
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    HslToTruncatedRgb(m_pGradient->GetHue(), m_pGradient->GetSaturation(), m_pGradient->GetLightness(), red, green,
        blue);
    return CColor(red, green, blue, 255);
}

void CColorPickerWindow::OnCommand(CJWindow* sender, uint32_t code)
{
    // The change command may close this window (its owner's editor rebuilt):
    // it is then freed only after this returns.
    CToolkitDispatchScope scope(this);
    if (code == kCommandChanged && sender && (sender == m_pGradient || sender == m_pLightnessSlider)) {
        // The gradient stored the new pick before it notified, so this call is there for the
        // labels.
        if (sender == m_pGradient) {
            SetHueAndSaturation(m_pGradient->GetHue(), m_pGradient->GetSaturation());
        } else {
            // Position 64 gives 0.504, 127 gives exactly 1, and 128 gives 1.008, which is cut to
            // 1.
            float lightness = float(m_pLightnessSlider->GetValue()) / kSliderFullLightness;
            SetLightness(lightness > 1.0f ? 1.0f : lightness);
        }
        ReportColor();
        if (scope.IsWindowGone())
            return;
    }
    CJFrameWindow::OnCommand(sender, code);
}

// The swatch and target are written before the command runs, so the command already finds the new
// colour in both. Without a target the alpha is 255.
void CColorPickerWindow::ReportColor()
{
    CColor color = GetColor();
    const uint32_t alpha = m_pTargetColor ? m_pTargetColor->GetAlpha() : 255;
    color.SetRGBA(color.GetRed(), color.GetGreen(), color.GetBlue(), alpha);
    m_pSwatch->SetColor(color);
    if (m_pTargetColor)
        *m_pTargetColor = color;
    if (m_pCommand)
        m_pCommand->Execute();
}
