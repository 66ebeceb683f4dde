// CBlitAmplifyLight, "Blend Amplify Light": brightens the destination by the
// source instead of covering it (a black source leaves it, a white source
// doubles it).
#pragma once

#include "graphics/blit/BlitType.h"

class CBlitAmplifyLight : public CBlitType {
public:
    // No routines yet: every pair draws nothing.
    CBlitAmplifyLight();
    ~CBlitAmplifyLight() override;

    // The registered object (list index 5).
    static CBlitAmplifyLight& GetInstance();
};
