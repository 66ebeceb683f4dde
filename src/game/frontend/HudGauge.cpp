/*
 * Turns a value within a range into a length in pixels and draws a bar picture cut off at that
 * length. Init finds the pictures and builds the cap, SetRange gives the scale, SetValue moves
 * m_Length, and Draw only reads it. The step counts per SetValue call, not per second, so the
 * caller's rate sets the bar's speed.
 */
#include "game/frontend/HudGauge.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Rect.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"

CHudGauge::CHudGauge() = default;

CHudGauge::~CHudGauge() = default;

void CHudGauge::Init(const char* backgroundName, const char* barName, int32_t capWidth, int32_t barX, int32_t barY)
{
    CFrameList& frames = GetFrameList();
    m_BackgroundFrame = frames.FindOrFail(backgroundName, -1);
    m_BarFrame = frames.FindOrFail(barName, -1);
    m_BarX = barX;
    m_BarY = barY;
    CFrame* bar = GetBar();
    m_pCap = std::make_unique<CFrame>();
    m_pCap->Create(uint32_t(std::max(capWidth, 0)), bar ? bar->GetHeight() : 0, GetFrameBitDepth());
    if (!bar)
        return;
    // A copy keeps the end's own alpha; a run-length bar that the copy mode
    // cannot read goes through the transparent mode instead.
    const int32_t x = capWidth - int32_t(bar->GetWidth());
    // x is negative for a bar wider than the cap: a bar of 790 with a cap of 20 goes to -770, so
    // just its last 20 columns land in the cap.
    if (!m_pCap->BlitAt(bar, x, 0, &CBlitNormal::GetInstance()))
        m_pCap->BlitAt(bar, x, 0, &CBlitTrans::GetInstance());
}

void CHudGauge::SetRange(float minimum, float maximum, int32_t step)
{
    m_Minimum = minimum;
    m_Maximum = maximum;
    m_Step = step;
}

void CHudGauge::SetValue(float value)
{
    int32_t target = 0;
    if (m_Maximum != m_Minimum) {
        // With a range of 0 to 100, a value of 50 gives 395 and a value of -10 gives -79.
        const float length = (value - m_Minimum) * float(kFullLength) / (m_Maximum - m_Minimum);
        // Values far outside the range (or not numbers) stop at the ends of
        // what a length can hold.
        target = std::isfinite(length) ? int32_t(std::clamp(std::lround(length), -(1L << 30), 1L << 30)) : 0;
    }
    // The min stops the last move at the target: with a step of 10, a length of 395 aiming at 380
    // goes to 385, then 380, and stays there.
    if (m_Step <= 0)
        m_Length = target;
    else if (target > m_Length)
        m_Length += std::min(m_Step, target - m_Length);
    else
        m_Length -= std::min(m_Step, m_Length - target);
}

void CHudGauge::Draw(CFrameInterface* target, int32_t x, int32_t y)
{
    CBlitType* trans = &CBlitTrans::GetInstance();
    if (CFrame* background = GetBackground())
        target->BlitAt(background, x, y, trans);
    CFrame* bar = GetBar();
    if (!bar)
        return;
    x += m_BarX;
    y += m_BarY;
    // Only the drawing treats a negative length as 0. m_Length keeps its value, so a gauge at -79
    // has to climb back past 0 before a bar shows.
    const int32_t length = std::max(m_Length, 0);
    const CRect clip { x, y, x + length, y + int32_t(bar->GetHeight()) };
    target->BlitAtClipped(bar, x, y, clip, trans);
    // The cap's right edge stands at the length. At length 5 a cap of 20 starts 15 pixels left of
    // the bar's origin, and the clip leaves its last 5 columns.
    if (m_pCap)
        target->BlitAtClipped(m_pCap.get(), x + length - int32_t(m_pCap->GetWidth()), y, clip, trans);
}

int32_t CHudGauge::GetWidth() const
{
    const CFrame* background = GetBackground();
    return background ? background->GetWidth() : 0;
}

int32_t CHudGauge::GetHeight() const
{
    const CFrame* background = GetBackground();
    return background ? background->GetHeight() : 0;
}

CFrame* CHudGauge::GetBackground() const
{
    // Tested while still signed, as -1 cast to uint32_t would be a huge index.
    return m_BackgroundFrame >= 0 ? GetFrameList().GetAt(uint32_t(m_BackgroundFrame)) : nullptr;
}

CFrame* CHudGauge::GetBar() const
{
    return m_BarFrame >= 0 ? GetFrameList().GetAt(uint32_t(m_BarFrame)) : nullptr;
}
