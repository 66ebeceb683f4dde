// The run-length blit routines of the transparent-mask mode, which the
// normal, black-bias and amplify-light modes register for the same pairs.
// Walks and run format: RunWalk.h.
#pragma once

#include "graphics/blit/BlitType.h"

// Layered 8-bit source (flag 2) onto 8 bits: pass k takes span tables 2k and
// 2k + 1; the opacity level decides which layer each pass draws.
void BlitLayered8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType* type);
// Layered 8-bit source onto 16 bits: every drawn pixel becomes
// Palette16Table[index]; the level only decides which layers are drawn.
void BlitLayered8To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                      CRect* destRect, CBlitType* type);
// 16-bit runs with a translucent pass (flag 4) onto 16 bits. Plain form:
// span tables 10/11 then 12/13 at opacity 1, 14/15 then 16/17 below.
void BlitRuns16To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType* type);
// Packed form: 10/11 then 18/19 at opacity 1, 20/21 then 22/23 below.
void BlitRuns16To16MMX(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                       CRect* destRect, CBlitType* type);
// The form the processor test picks (CCpuFeatures::HasMMX); modes call it once,
// in their constructors.
BlitFunction ChooseBlitRuns16To16();
// 16-bit runs onto 32 bits: opaque runs widened with alpha 255, translucent
// runs widened with their alpha byte as the fourth byte; any opacity.
void BlitRuns16To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType* type);
// 24-bit runs onto 24 bits: span tables 24/25 then 26/27 at opacity 1, 28/29
// then 30/31 below.
void BlitRuns24To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType* type);
// 24-bit runs onto 32 bits: the kernels of 24 -> 24 applied pixel by pixel at
// the destination's four-byte step; the fourth byte is not written.
void BlitRuns24To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType* type);
