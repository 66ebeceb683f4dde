// CBlitAsShadow, "Blit As Shadow": darkens the destination wherever the
// source is visible, ignoring the source's colours; sprites' shadows are
// drawn through it.
#pragma once

#include "graphics/blit/BlitType.h"

class CBlitAsShadow : public CBlitType {
public:
    // No routines yet: every pair draws nothing.
    CBlitAsShadow();
    ~CBlitAsShadow() override;

    // The registered object (list index 2).
    static CBlitAsShadow& GetInstance();
};
