// Blit routines that several modes register for the same pair of plain
// formats: the transparent-mask and normal modes draw these pairs alike, and
// the black-bias and amplify-light modes borrow them.
#pragma once

#include <cstdint>

#include "graphics/blit/BlitType.h"

// The colours of 8-bit sources drawn onto 24 or 32 bits: the mode's palette
// when it holds one, else the current palette; null when neither does (the
// registered modes' palettes are empty), and then nothing is drawn.
const uint8_t* GetPaletteColors(CBlitType* type);

// Every 16-bit pixel widened to blue, green, red with alpha 255. Opacity ignored.
void BlitRgb16To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType* type);
// Every pixel's three bytes copied. Opacity ignored.
void BlitCopy24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type);
// Every pixel's three bytes copied, alpha 255. Opacity ignored.
void BlitRgb24To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType* type);
// The normal mode's 16 -> 16: opacity 1 copies, any other opacity blends every
// pixel by BlendPixel565 with the opacity index.
void BlitCopy16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type);
// The normal mode's 32 -> 32: all four bytes copied, alpha included; opacity ignored.
void BlitCopy32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type);
// The transparent-mask mode's alpha rows onto 24 bits: Blend32Over24Row at
// opacity 1, else Blend32Over24RowByOpacity.
void BlitAlpha32To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType* type);
// The transparent-mask mode's alpha rows onto 16 bits: Blend32Over565Pixel
// with weight 255 per pixel; opacity ignored.
void BlitAlpha32To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType* type);
