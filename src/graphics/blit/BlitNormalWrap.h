// The tiling modes: source coordinates wrap around the source's size instead
// of ending at its edge, so a small texture fills any area (window
// backgrounds, skin borders). Three wrap by bit masks, at the largest power
// of two not above the source's size (a 6-pixel-wide source wraps every 4
// columns); the any-size mode draws whole copies of the source. None is
// registered in CBlitTypeList: callers use the objects directly. Only the
// left and top of a source rectangle are read; width and height come from
// the destination rectangle.
#pragma once

#include "graphics/blit/BlitType.h"

// Columns and rows wrapped. Also recolours a compressed 16-bit destination
// with the tiled source, keeping its runs.
class CBlitNormalWrapPow2 : public CBlitType {
public:
    CBlitNormalWrapPow2();
    ~CBlitNormalWrapPow2() override;
    bool WrapsSource() const override { return true; }

    static CBlitNormalWrapPow2& GetInstance();
};

// Columns wrapped; rows are read as they are (rows outside the source are
// left undrawn).
class CBlitNormalWrapXPow2 : public CBlitType {
public:
    CBlitNormalWrapXPow2();
    ~CBlitNormalWrapXPow2() override;
    bool WrapsSource() const override { return true; }

    static CBlitNormalWrapXPow2& GetInstance();
};

// Rows wrapped; each row is copied from the source rectangle's left column
// on (columns outside the source are left undrawn).
class CBlitNormalWrapYPow2 : public CBlitType {
public:
    CBlitNormalWrapYPow2();
    ~CBlitNormalWrapYPow2() override;
    bool WrapsSource() const override { return true; }

    static CBlitNormalWrapYPow2& GetInstance();
};

// Any size: tiles whole copies of the source through the transparent-mask
// mode, at this mode's opacity, so tiles keep its key colour, alpha and run
// handling.
class CBlitNormalWrapAny : public CBlitType {
public:
    CBlitNormalWrapAny();
    ~CBlitNormalWrapAny() override;
    bool WrapsSource() const override { return true; }

    static CBlitNormalWrapAny& GetInstance();
};
