// CColorPickerWindow: a small framed window titled "Color" in which a
// colour is chosen by hue and saturation (a gradient field) and lightness
// (a slider below it), with a swatch of the result and the three values:
//
//   H:120 S:255 V:128
//   +--------------------------------+ +--+
//   |  hue across, saturation down   | |  |
//   +--------------------------------+ +--+
//   [============ lightness ===========]
//   Drag
//
// Every change is written to the target colour (when there is one) and
// runs the change command; the owner reads GetColor. The picker does not
// start from the edited colour: it always opens on grey (127, 127, 127).
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Color.h"
#include "ui/windows/FrameWindow.h"

class CCommand;
class CHueGradientControl;
class CJSlider;
class CJStatic;
class CSelectedColorControl;

class CColorPickerWindow : public CJFrameWindow {
public:
    static constexpr const char* kLayoutSection = "ColorPickerWindow";
    // The window opens with its right edge here, at the top.
    static constexpr int32_t kOpeningRight = 640;
    // Slider positions 0..kSliderMaximum; lightness is position / 127.
    static constexpr uint32_t kSliderMaximum = 128;
    static constexpr uint32_t kSliderStart = 64;
    static constexpr float kSliderFullLightness = 127.0f;

    // gradientBitDepth 0: the screen's.
    explicit CColorPickerWindow(CJWindow* themeParent, uint32_t gradientBitDepth = 0);
    ~CColorPickerWindow() override;

    // Owns the command, deleting the previous one; null for none.
    void SetCommand(CCommand* command);
    // A colour the picker writes every change to (its alpha kept); not owned.
    void SetTargetColor(CColor* target) { m_pTargetColor = target; }

    // The labels show the whole hue and saturation x 255; stored in the
    // gradient.
    void SetHueAndSaturation(float hue, float saturation);
    // A changed lightness rebuilds the gradient; the label shows it x 255.
    void SetLightness(float lightness);
    // The gradient's hue, saturation and lightness as channels, opaque.
    CColor GetColor() const;

    void OnCommand(CJWindow* sender, uint32_t code) override;

    CHueGradientControl* GetGradient() const { return m_pGradient; }
    CJSlider* GetLightnessSlider() const { return m_pLightnessSlider; }
    CSelectedColorControl* GetSwatch() const { return m_pSwatch; }
    CJStatic* GetHueLabel() const { return m_pHueLabel; }
    CJStatic* GetSaturationLabel() const { return m_pSaturationLabel; }
    CJStatic* GetLightnessLabel() const { return m_pLightnessLabel; }

private:
    void ReportColor();

    CJStatic* m_pHueLabel = nullptr;
    CJStatic* m_pSaturationLabel = nullptr;
    CJStatic* m_pLightnessLabel = nullptr;
    CJSlider* m_pLightnessSlider = nullptr;
    CHueGradientControl* m_pGradient = nullptr;
    CSelectedColorControl* m_pSwatch = nullptr;
    CColor* m_pTargetColor = nullptr;
    std::unique_ptr<CCommand> m_pCommand;
};
