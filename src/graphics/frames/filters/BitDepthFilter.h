// CFilterChangeBitDepth: brings a frame down to the depth frames are built
// in: 32, 24 or 16 bits to palette indices, 32 or 24 to RGB565, 32 to 24
// when no pixel needs its alpha. Plain pixels and run-length layers are both
// converted in place; a smaller pixel only overwrites bytes already read.
#pragma once

#include <cstdint>

#include "graphics/frames/filters/FrameFilter.h"

class CFilterChangeBitDepth : public CFrameFilter {
public:
    // Always filter id 11, also when added as the dithered id 12.
    CFilterChangeBitDepth(bool dither, uint32_t depth);
    CFrameFilter* Clone() const override;
    // True in every case; a frame no conversion covers keeps its pixels.
    bool Apply(CFrame& frame, const CRect& context) override;

    uint32_t GetDepth() const { return m_Depth; }
    bool GetDither() const { return m_Dither != 0; }

    static void ConvertTo8(CFrame& frame, bool dither);
    static void ConvertTo16(CFrame& frame, bool dither);
    static void ConvertTo24(CFrame& frame);

private:
    uint32_t m_Depth = 0;
    uint8_t m_Dither = 0;
};
