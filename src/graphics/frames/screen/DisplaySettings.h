// The display settings: the back-buffer size, which follows the desktop and
// the window mode, and the numbers of the screen projection, which maps the
// logical screen (the screen frame's size) centred and aspect-true into the
// back buffer. One process-wide record, from GetDisplaySettings.
#pragma once

#include <cstdint>

#include "platform/gfx/Matrix4.h"

struct CRect;

class CDisplaySettings {
public:
    // Creates the screen's device, or resets the one there is, for a logical
    // screen of width x height: back-buffer size, presentation, fixed states,
    // projection, then an open scene on an opaque black back buffer. False
    // with the reason in GetLastDeviceError; nothing else changes then.
    bool SetUpDevice(bool fullScreen, uint32_t width, uint32_t height);

    // "Full screen uses Desktop Resolution" of the options section.
    static bool GetFullScreenUsesDesktopResolution();
    static void SetFullScreenUsesDesktopResolution(bool on);

    // Height as asked, width 4/3 of it; full screen may take the desktop
    // size, and a window shrinks to fit a small desktop with room for its
    // frame and the task bar.
    void ComputeBackBufferSize(bool fullScreen, uint32_t width, uint32_t height);
    // The screen projection for a logical screen of width x height.
    void ComputeProjection(uint32_t width, uint32_t height);
    // The screen projection onto a picture of the logical size itself (the
    // device scales that picture to the back buffer), then an identity view
    // and the screen projection on the device (when there is one). The world
    // transform is never set.
    void UpdateViewTransform(uint32_t width, uint32_t height);

    // Back-buffer pixels to logical screen coordinates, in place.
    void MapBackBufferToScreen(float* x, float* y) const;
    // The part of the screen inside the safe-area percentage, in logical
    // coordinates, rounded outwards.
    CRect& GetSafeAreaRect(CRect& out) const;
    // Outlines the safe area on the screen frame.
    void DrawSafeArea() const;

    // Set by nothing in the engine; the framework's start-up reads it.
    bool m_bFlag = false;
    uint32_t m_BackBufferWidth = 10;
    uint32_t m_BackBufferHeight = 10;
    // Added to x in the projection's translation.
    float m_ProjectionOffsetX = 0.0f;
    float m_SafeAreaPercent = 90.0f;
    float m_NearPlane = 1.0f;
    float m_FarPlane = 100000.0f;
    float m_CameraDistance = 500.0f;

private:
    // The projection of a logical screen of width x height, centred and
    // aspect-true, onto a target of the size given.
    gfx::Mat4 ProjectOnto(uint32_t width, uint32_t height, uint32_t targetWidth, uint32_t targetHeight) const;
};

CDisplaySettings& GetDisplaySettings();

// The projection every screen draw starts from (row vectors, p x M).
const gfx::Mat4& GetScreenProjection();
