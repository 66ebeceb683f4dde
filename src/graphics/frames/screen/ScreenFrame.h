// CScreenFrame: the frame that stands for the display. It has no pixels:
// its size and format describe the logical screen (800 x 600 unless a size
// was set before, 32 bits per pixel), and what is drawn on it becomes calls
// on the screen's one graphics device (graphics/frames/ScreenDevice.h). There
// is one, from GetScreenFrame.
#pragma once

#include <cstdint>

#include "graphics/frames/Frame.h"

class CScreenFrame : public CFrame {
    DECLARE_CLASS_INFO(CScreenFrame)

public:
    // Full screen, fade idle at level 1.0, brightness 1.0, hold 5.0 s, size
    // 0 x 0. The device is not touched.
    CScreenFrame();
    ~CScreenFrame() override;

    // --- CFrameInterface ---------------------------------------------------------------------
    // "Normal", "Transparent Mask" and the power-of-two tiling draw the
    // source's texture directly; other modes are clipped to the screen and
    // go through BlitUnclipped.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    // Transformed blits, filled and outlined shapes become device draws;
    // anything else renders itself into the screen (which has no pixels).
    bool Render(CRenderableObject* object) override;
    // Filled rectangles blend with the picture by the colour's alpha.
    void FillRect(const CRect& rect, const CColor& color) override;
    void FillWithColor(const CColor& color) override;
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    // One pixel wide whatever the width; nothing when the line lies wholly
    // beyond one edge of the screen.
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    // The picture lives on the device: these find nothing to read or change.
    void ClearRect(const CRect& rect) override {}
    void Clear() override {}
    void FillWithByte(uint8_t value) override {}
    bool GetPixelColor(int32_t x, int32_t y, CColor& out) const override { return false; }
    uint32_t GetPixel(int32_t x, int32_t y) const override { return 0; }
    void RemapRect(const CRect& rect, const CColorTable& table) override {}

    // --- CFrame's own slot -------------------------------------------------------------------------
    // Rectangles in pixel coordinates: the source's picture placed so that
    // source pixel (left, top) lands at the destination's corner, with the
    // mode's opacity, clipped to the destination unless the whole source is
    // drawn. Modes without their own screen path draw the plain picture;
    // the any-size tiling draws each tile this way.
    bool BlitUnclipped(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;

    // --- the screen's own slots ----------------------------------------------------------------
    // A one-pixel outline along the rectangle's edges.
    virtual void DrawRectOutline(const CRect& rect, const CColor& color);
    // Two slots that do nothing on this screen; kept so that the slot order
    // stays that of the design.
    virtual void ReservedScreenHookA(uintptr_t first, uintptr_t second, uintptr_t third) {}
    virtual void ReservedScreenHookB(uintptr_t word) {}

    // --- mode ----------------------------------------------------------------------------------------
    // Sets the mode and the device up for the logical size (800 x 600 when
    // none is set) at 32 bits per pixel; on success stores "Full Screen".
    bool SetFullScreen(bool fullScreen);
    bool IsFullScreen() const { return m_bFullScreen; }
    // The logical size, without pixels; the format stays.
    void SetLogicalSize(uint16_t width, uint16_t height);

    // The main window's paint message in windowed mode with the device ready:
    // the running game paints (see SetScreenPaintHandler). The rectangle is
    // not used.
    void NotifyGameOfPaint(const void* rect);

    // --- present and fades (ScreenPresent.cpp) ---------------------------------------------
    // Finishes the picture (fade overlay, black bars round the logical
    // screen, the safe area when its option is on), shows it, resets a lost
    // device once it can be reset, and opens the next scene on black.
    // Always true.
    bool Present();
    // From the current level towards black, then a hold of holdSeconds at
    // black before the picture fades back in by itself. wait 1 blocks until
    // the fade is idle.
    void FadeOut(float seconds, float holdSeconds, int32_t wait);
    void FadeIn(float seconds, int32_t wait);
    // Advances the fade by elapsedSeconds.
    void UpdateFade(float elapsedSeconds);
    // Updates and presents by the millisecond tick until the fade is idle.
    void WaitForFade();
    // Scales the fade level; below 0 is stored as 0.
    void SetBrightness(float brightness);
    // Palette fades belong to 8-bit screens: nothing to do here.
    void FadeToPalette(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, uintptr_t e) {}
    void CrossFadePalettes(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d, uintptr_t e, uintptr_t f, uintptr_t g) {}

    // Never changed: the video options report them.
    uint32_t m_BackBufferCount = 0;
    bool m_bBackBuffersInVideoMemory = false;
    bool m_b565 = true;
    // Multiplies the fade level when the fade overlay is drawn.
    float m_Brightness = 1.0f;
    bool m_bFullScreen = true;
    // 0 fading in, 1 fading out, 2 idle.
    int32_t m_FadeState = 2;
    // 1.0 shows the picture, 0.0 is black.
    float m_FadeLevel = 1.0f;
    float m_FadeDuration = 0.0f;
    float m_HoldTime = 5.0f;
    // Set by the splash player after its first picture.
    bool m_bSplashShown = false;
};

CScreenFrame& GetScreenFrame();

// The game's paint, installed by the framework (which sits above this layer);
// null while no game runs.
using ScreenPaintHandler = void (*)();
void SetScreenPaintHandler(ScreenPaintHandler handler);

// While the application is inactive: asks the ready device whether it is
// still lost (the answer only matters to the next Present).
void TestDirect3DDeviceCooperativeLevel();
