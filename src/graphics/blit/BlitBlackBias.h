// CBlitBlackBias: combines palette indices through a mix table and blends
// 16-bit frames by the opacity. Two objects of this class are registered,
// "Blend Black Bias" and "Blend Test Light", identical in every row; the
// toolkit draws disabled controls through the first at opacity 0.6.
#pragma once

#include "graphics/blit/BlitType.h"

class CBlitBlackBias : public CBlitType {
public:
    // No routines yet: every pair draws nothing.
    CBlitBlackBias();
    ~CBlitBlackBias() override;

    // "Blend Black Bias" (list index 3).
    static CBlitBlackBias& GetInstance();
    // "Blend Test Light" (list index 4).
    static CBlitBlackBias& GetTestLightInstance();
};
