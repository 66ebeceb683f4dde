// CHueGradientControl: the colour picker's field of every hue (across) and
// saturation (down) at one lightness, drawn from a frame that is rebuilt
// whenever the lightness changes. Dragging over it with the left button
// picks the hue and saturation under the pointer and tells the parent
// (kCommandChanged); points outside the field are ignored, so a drag that
// leaves it keeps the last pick.
#pragma once

#include <cstdint>

#include "graphics/frames/Frame.h"
#include "ui/windows/JWindow.h"

class CHueGradientControl : public CJWindow {
public:
    static constexpr uint32_t kWidth = 256;
    static constexpr uint32_t kHeight = 128;
    // The cursors while picking and elsewhere.
    static constexpr uint32_t kPickingCursor = 6;
    static constexpr uint32_t kIdleCursor = 4;

    // The frame takes bitDepth (0: the screen's).
    explicit CHueGradientControl(CJWindow* themeParent, uint32_t bitDepth = 0);
    ~CHueGradientControl() override;

    // Degrees 0..360, and 0..1.
    float GetHue() const { return m_Hue; }
    float GetSaturation() const { return m_Saturation; }
    float GetLightness() const { return m_Lightness; }
    void SetHueAndSaturation(float hue, float saturation);
    // A changed lightness rebuilds the gradient.
    void SetLightness(float lightness);
    // Every pixel (x, y) is hue x / (W - 1) x 360, saturation y / (H - 1)
    // at the lightness, each channel times 255 truncated, opaque.
    void RebuildGradient();
    CFrame& GetGradient() { return m_Gradient; }
    void SetDrawGradient(bool draw) { m_bDrawGradient = draw; }

    void Draw(CFrameInterface* frame) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    CSequence* GetCursor(const CPoint& point) override;

private:
    CFrame m_Gradient;
    float m_Hue = 0.0f;
    float m_Saturation = 0.0f;
    float m_Lightness = 0.5f;
    bool m_bDrawGradient = true;
};

// The channels of a colour in the hue-saturation-lightness model, each
// times 255 and truncated: what the picker shows and gives.
void HslToTruncatedRgb(float hue, float saturation, float lightness, uint32_t& red, uint32_t& green, uint32_t& blue);
