// CBlitTrans, "Transparent Mask": the default mode of sprites, glyphs and
// images. It skips the key colour of palette and 16-bit sources, blends
// 32-bit sources by their alpha and draws run-length sources with their
// translucent layers.
#pragma once

#include "graphics/blit/BlitType.h"

class CBlitTrans : public CBlitType {
public:
    CBlitTrans();
    ~CBlitTrans() override;

    // The registered object (list index 0).
    static CBlitTrans& GetInstance();
};
