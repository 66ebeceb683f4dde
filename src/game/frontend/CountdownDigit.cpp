/*
 * Works out from the time alone which digit is due and how it looks, keeping no state between
 * calls.
 */
#include "game/frontend/CountdownDigit.h"

CCountdownDigitLook ComputeCountdownDigitLook(float d)
{
    CCountdownDigitLook look;
    if (d > 0.0f) {
        const float u = d / kCountdownLead;
        look.m_ScaleX = 1.0f + (kCountdownStartZoom - 1.0f) * u;
        look.m_Opacity = kCountdownPeakOpacity * (1.0f - u);
    } else {
        look.m_Opacity = kCountdownPeakOpacity * (1.0f - d / -kCountdownFade);
    }
    return look;
}

uint32_t FindCountdownDigit(float timeLeft)
{
    // The windows are 0.63 s wide and a second apart, so they cannot overlap: 2.1 gives 2, while
    // 2.3 gives 0.
    for (uint32_t n = 3; n >= 1; --n) {
        const float second = float(n);
        if (second - kCountdownFade < timeLeft && timeLeft < second + kCountdownLead)
            return n;
    }
    return 0;
}
