// The screen frame's present and fade.
#include <algorithm>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/system/TinkerOptions.h"
#include "graphics/blit/BlitType.h"
#include "graphics/frames/screen/DisplaySettings.h"
#include "graphics/frames/screen/ScreenDevice.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "platform/Clock.h"

namespace {

// Far longer than the default 800 x 600 screen, so that a bar runs on past the display's edge
// instead of ending inside the border.
constexpr int32_t kBarLength = 10000;

} // namespace

bool CScreenFrame::Present()
{
    // Fade and brightness multiply, and the overlay's opacity is the distance from 1.0: level 0.5
    // at brightness 1.5 gives 0.75, a black overlay of opacity 0.25; the full level gives 1.5, a
    // white overlay of 0.5.
    const float level = m_FadeLevel * m_Brightness;
    CRect r;
    GetRect(r);
    if (level < 1.0f)
        FillRect(r, CColor(0, 0, 0, OpacityToIndex(1.0f - level)));
    if (level > 1.0f)
        FillRect(r, CColor(255, 255, 255, OpacityToIndex(level - 1.0f)));
    // Where the projection letter-boxes the logical screen these are the
    // borders.
    const CColor black(0, 0, 0, 255);
    FillRect(CRect{r.right, r.top, r.right + kBarLength, r.bottom}, black);
    FillRect(CRect{r.left - kBarLength, r.top, r.left, r.bottom}, black);
    FillRect(CRect{r.left, r.top - kBarLength, r.right, r.top}, black);
    FillRect(CRect{r.left, r.bottom, r.right, r.bottom + kBarLength}, black);
    if (GetDrawSafeZoneRectOption().GetValue())
        GetDisplaySettings().DrawSafeArea();

    gfx::Device* device = GetScreenDevice();
    if (!device)
        return true;
    // Closes the scene that the previous call opened; Direct3D wants the picture presented outside
    // a scene.
    device->EndScene();
    // A device that is lost but cannot be reset yet is left alone: the next
    // present asks again.
    if (device->Present() == gfx::Result::DeviceLost
        && device->TestCooperativeLevel() == gfx::Result::DeviceNotReset) {
        SetFullScreen(m_bFullScreen);
        // Setting the mode up again may change the device, so the old pointer is not used past
        // this point.
        device = GetScreenDevice();
        if (!device)
            return true;
        device->EndScene();
    }
    // Drawing up to the next call lands in the scene opened here.
    device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
    device->BeginScene();
    return true;
}

void CScreenFrame::FadeOut(float seconds, float holdSeconds, int32_t wait)
{
    // The duration is for the whole range from 1.0 to 0.0, and the level is not reset: a 2 s fade
    // that starts at 0.5 takes 1 s.
    m_FadeDuration = seconds;
    m_FadeState = 1;
    m_HoldTime = holdSeconds;
    if (wait == 1)
        WaitForFade();
}

void CScreenFrame::FadeIn(float seconds, int32_t wait)
{
    m_FadeDuration = seconds;
    m_FadeState = 0;
    // A short hold left by FadeOut could otherwise run out in the next update and replace the
    // duration just given with 1 s.
    m_HoldTime = 5.0f;
    if (wait == 1)
        WaitForFade();
}

void CScreenFrame::UpdateFade(float elapsedSeconds)
{
    // The hold runs only once the level is black, even when the fade is idle. FadeOut(2, 3, 0)
    // takes about 2 s down, 3 s at black and 1 s back up.
    if (m_FadeLevel <= 0.001f) {
        m_HoldTime -= elapsedSeconds;
        if (m_HoldTime < 0.0f) {
            m_FadeState = 0;
            m_FadeDuration = 1.0f;
            m_HoldTime = 5.0f;
        }
    }
    if (m_FadeState == 0) {
        // A linear step, 0.125 for 0.25 s of a 2 s fade. Without a positive duration the level
        // jumps to its end and nothing is divided by zero.
        m_FadeLevel
            = m_FadeDuration > 0.0f ? std::clamp(m_FadeLevel + elapsedSeconds / m_FadeDuration, 0.0f, 1.0f) : 1.0f;
        if (m_FadeLevel >= 1.0f)
            m_FadeState = 2;
    } else if (m_FadeState == 1) {
        m_FadeLevel
            = m_FadeDuration > 0.0f ? std::clamp(m_FadeLevel - elapsedSeconds / m_FadeDuration, 0.0f, 1.0f) : 0.0f;
        if (m_FadeLevel <= 0.0f)
            m_FadeState = 2;
    }
}

void CScreenFrame::WaitForFade()
{
    uint32_t previous = platform::GetTickCount32();
    while (m_FadeState != 2) {
        const uint32_t now = platform::GetTickCount32();
        // The unsigned difference stays right when the tick counter wraps. After a FadeOut the
        // loop ends at black; the hold is left to later updates.
        UpdateFade(float(now - previous) / 1000.0f);
        previous = now;
        Present();
    }
}

void CScreenFrame::SetBrightness(float brightness)
{
    m_Brightness = brightness < 0.0f ? 0.0f : brightness;
}

void TestDirect3DDeviceCooperativeLevel()
{
    gfx::Device* device = GetScreenDevice();
    if (IsDirect3DDeviceReady() && device)
        device->TestCooperativeLevel();
}
