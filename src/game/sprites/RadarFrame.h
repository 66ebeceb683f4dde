// CRadarFrame: the radar of the heads-up display, a small picture in which
// every sprite of the radar lists is one pixel in its own colour at 1/32 of
// its distance from the view's centre. The game builds one at set-up, plots
// the blips into it while it draws the world, and draws it at the bottom
// left of the screen over a dimmed patch, under its border picture. Being a
// frame, the radar is drawn like any picture; its pixels are the border
// picture's size.
//
// Blips are set through the frame's clipped SetPixel: with a border picture
// smaller than the radar's reach a far sprite simply has no blip.
#pragma once

#include <cstdint>

#include "graphics/frames/Frame.h"

class CColor;
class CGameSprite;

class CRadarFrame : public CFrame {
    DECLARE_CLASS_INFO(CRadarFrame)

public:
    // The view's centre in the radar's pixels, and the scale.
    static constexpr int32_t kCentreX = 87;
    static constexpr int32_t kCentreY = 60;
    static constexpr float kScale = 32.0f;
    // The dimmed patch around the centre: the playfield at 1/32 (121 x 101)
    // rounded to 120 x 100.
    static constexpr int32_t kDimHalfWidth = 60;
    static constexpr int32_t kDimHalfHeight = 50;

    // Looks "RadarOverlay", "RadarUnder" and "RadarBorder" up in the frame
    // library (a missing one is the fatal data report), makes the pixels
    // the border's size in the current frame depth and draws the under
    // picture into them at the centre. (Every later redraw puts it at the
    // bottom left instead, so only the first picture differs.) Also makes
    // the process-wide dimming: a darkening remap of the palette in 8-bit
    // mode, black at alpha 128 otherwise.
    CRadarFrame();
    ~CRadarFrame() override;

    // Nothing for an inactive sprite or without the game's playfield;
    // otherwise the pixel at centre + (the sprite's offset from the view's
    // centre) / 32, truncated, takes the colour.
    void PlotBlip(CGameSprite* sprite, const CColor& color);
    // Dims the 120 x 100 patch of the target around the radar's centre,
    // puts the overlay over the blips, draws the radar and then the border
    // at (x, y), and clears the radar for the next blips.
    void DrawTo(int32_t x, int32_t y, CFrameInterface* target);

private:
    int32_t m_OverlayFrame = -1;
    int32_t m_UnderFrame = -1;
    int32_t m_BorderFrame = -1;
    int32_t m_CentreX = kCentreX;
    int32_t m_CentreY = kCentreY;
};

// Callbacks of CSpriteList::ForEach that plot into the game's radar (none
// without a game or radar). The argument is not used.
// In the sprite's radar colour, except a colour whose 16-bit value is 0:
// black sprites have no blip. Sprites without a colour of their own (not
// world sprites) have none either.
void PlotBlipIfColoured(CGameSprite* sprite, void* argument);
// In the sprite's radar colour whatever it is; the world sprites' default
// colour for a sprite without one.
void PlotBlipAlways(CGameSprite* sprite, void* argument);
