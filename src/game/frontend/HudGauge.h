// CHudGauge: a horizontal bar of up to 790 pixels over a background picture,
// showing a value within a range (the ship's shield). The bar does not jump
// to a new value: each SetValue moves it by at most the step, so a hit
// drains the gauge over a few frames. The bar's rightmost pixels (its
// rounded end) are kept apart as the cap and drawn at the end of whatever
// length shows, so a short bar still ends round.
#pragma once

#include <cstdint>
#include <memory>

class CFrame;
class CFrameInterface;

class CHudGauge {
public:
    // The longest bar, in pixels, that the range maps onto.
    static constexpr int32_t kFullLength = 790;

    // Range 0..0, length 0, step 0, no frames and no cap.
    CHudGauge();
    ~CHudGauge();
    CHudGauge(const CHudGauge&) = delete;
    CHudGauge& operator=(const CHudGauge&) = delete;

    // Looks both pictures up in the frame library (a missing name is the
    // fatal data report) and cuts the cap: the bar's rightmost capWidth
    // pixels, at the bar's height in the current frame depth. The bar is
    // drawn (barX, barY) from the background's origin.
    void Init(const char* backgroundName, const char* barName, int32_t capWidth, int32_t barX, int32_t barY);
    // step 0 makes SetValue jump at once.
    void SetRange(float minimum, float maximum, int32_t step);
    // Moves the length toward round((v - min) x 790 / (max - min)) by at
    // most the step. An empty range (min = max) aims at 0. The length may
    // leave 0..790 with a value outside the range (a Kids Mode shield goes
    // below 0).
    void SetValue(float value);
    // The background at (x, y) with the transparent blit; the bar and then
    // its cap clipped to the length from the bar's origin. A length below 0
    // draws no bar; one above 790 shows the whole bar with the cap at the
    // length's end.
    void Draw(CFrameInterface* target, int32_t x, int32_t y);

    // The background picture's size; 0 before Init.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    int32_t GetLength() const { return m_Length; }
    int32_t GetStep() const { return m_Step; }
    // Null before Init.
    const CFrame* GetCap() const { return m_pCap.get(); }

private:
    CFrame* GetBackground() const;
    CFrame* GetBar() const;

    float m_Minimum = 0.0f;
    float m_Maximum = 0.0f;
    int32_t m_Length = 0;
    int32_t m_Step = 0;
    int32_t m_BarX = 0;
    int32_t m_BarY = 0;
    int32_t m_BackgroundFrame = -1;
    int32_t m_BarFrame = -1;
    std::unique_ptr<CFrame> m_pCap;
};
