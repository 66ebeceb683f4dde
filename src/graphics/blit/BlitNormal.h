// CBlitNormal, "Normal": the plain copy mode. Every source pixel is copied,
// converted into the destination's format. Frames copy regions, build their
// caches and convert depths through it.
#pragma once

#include "graphics/blit/BlitType.h"

class CBlitNormal : public CBlitType {
public:
    CBlitNormal();
    ~CBlitNormal() override;

    // The registered object (list index 1).
    static CBlitNormal& GetInstance();
};
