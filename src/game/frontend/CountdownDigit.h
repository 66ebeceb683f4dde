// The big countdown of a time-out level's last three seconds: each digit
// (3, 2, 1) bursts in stretched to eleven times its width, shrinks to its
// own width within 0.13 s while it fades in to 0.35, then fades out over
// half a second. The level overlays draw it at the screen's centre.
#pragma once

#include <cstdint>

// How a digit looks d seconds after its own second (d = time left - n).
struct CCountdownDigitLook {
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_Opacity = 0.0f;
};

// Each digit n shows while n - 0.5 < time left < n + 0.13.
constexpr float kCountdownLead = 0.13f;
constexpr float kCountdownFade = 0.5f;
constexpr float kCountdownPeakOpacity = 0.35f;
constexpr float kCountdownStartZoom = 11.0f;

// For d > 0: u = d / 0.13, scale x = 1 + 10u, opacity 0.35 (1 - u);
// otherwise unscaled at opacity 0.35 (1 - d / -0.5).
CCountdownDigitLook ComputeCountdownDigitLook(float d);

// The first n of 3, 2, 1 whose window holds the time left; 0 for none.
uint32_t FindCountdownDigit(float timeLeft);
