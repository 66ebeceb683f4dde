// CBlitAsShadow, "Blit As Shadow": darkens the destination wherever the
// source is visible, ignoring the source's colours; sprites' shadows are
// drawn through it. Sources: 32-bit frames (the shadow follows their alpha)
// onto 32 bits, and 16-bit run-length frames with a translucent pass onto
// 16 bits.
#pragma once

#include "graphics/blit/BlitType.h"

class CBlitAsShadow : public CBlitType {
public:
    // Strength of the shadow on a 0..255 scale: 100/256 of full darkness.
    static constexpr uint32_t kStrength = 100;

    // Picks the packed or plain run routine by the processor test.
    CBlitAsShadow();
    ~CBlitAsShadow() override;

    // The registered object (list index 2).
    static CBlitAsShadow& GetInstance();
};
