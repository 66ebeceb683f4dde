// CVideoOptions: the framework's display-settings window, a menu window
// titled "Display Options" with two tab pages. "General" holds the screen
// brightness slider, which changes the screen at once, writes "Screen
// Brightness" and tells the game; "Info" reports the screen's back buffers
// and, on a 16-bit screen, its pixel format. The game's display options
// derive from it and add their own controls to the General page.
#pragma once

#include <cstdint>

#include "ui/dialogs/MenuWindow.h"

class CJSlider;
class CJStatic;
class CJTabControl;

class CVideoOptions : public CMenuWindow {
public:
    // Slider positions 0..100 span brightness 1.0 to 1.5.
    static constexpr uint32_t kSliderMaximum = 100;
    static constexpr float kMinimumBrightness = 1.0f;
    static constexpr float kBrightnessRange = 0.5f;

    explicit CVideoOptions(CJWindow* parent);

    // Code 0 from the done button closes the window; code 1 from the slider
    // applies its brightness (ApplyBrightness). Every other command goes to
    // the frame window.
    void OnCommand(CJWindow* sender, uint32_t code) override;
    // Places the done button again below the tab control, centred, for a
    // derived window that made the pages bigger.
    void PlaceExtraControl();

    // The slider position that shows brightness: rounded to the nearest
    // step and kept within 0..kSliderMaximum (a value that is not a number
    // gives 0), so a stored position comes back as itself.
    static uint32_t SliderPositionOf(float brightness);
    static float BrightnessOf(uint32_t sliderPosition);
    // Writes "Screen Brightness", sets the screen's brightness and hands a
    // CChangedGammaMessage to the current game (none without a game).
    static void ApplyBrightness(float brightness);

    CJStatic* GetBrightnessLabel() const { return m_pBrightnessLabel; }
    CJSlider* GetBrightnessSlider() const { return m_pBrightnessSlider; }
    CJTabControl* GetTabControl() const { return m_pTabControl; }
    CJWindow* GetGeneralPage() const { return m_pGeneralPage; }
    CJWindow* GetInfoPage() const { return m_pInfoPage; }
    CJStatic* GetBackBufferLabel() const { return m_pBackBufferLabel; }
    CJStatic* GetBackBufferText() const { return m_pBackBufferText; }
    // Both null unless the screen is 16-bit.
    CJStatic* GetPixelFormatLabel() const { return m_pPixelFormatLabel; }
    CJStatic* GetPixelFormatText() const { return m_pPixelFormatText; }
    CJButton* GetDoneButton() const { return m_pDoneButton; }

protected:
    // Children, owned by the window tree.
    CJStatic* m_pBrightnessLabel = nullptr;
    CJSlider* m_pBrightnessSlider = nullptr;
    CJTabControl* m_pTabControl = nullptr;
    CJWindow* m_pGeneralPage = nullptr;
    CJWindow* m_pInfoPage = nullptr;
    CJStatic* m_pBackBufferLabel = nullptr;
    CJStatic* m_pBackBufferText = nullptr;
    CJStatic* m_pPixelFormatLabel = nullptr;
    CJStatic* m_pPixelFormatText = nullptr;
    CJButton* m_pDoneButton = nullptr;

private:
    void BuildGeneralPage();
    void BuildInfoPage();
};
