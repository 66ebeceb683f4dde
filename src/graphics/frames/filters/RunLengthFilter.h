// CFilterRLEColor0: encodes a frame as run-length layers with colour 0
// transparent (see RunLengthEncoder.h for the format). 32-bit art keeps its
// partly transparent pixels either in four opacity bands (form 0, for
// palette targets) or in one colour layer with a parallel alpha stream
// (form 1). Runs are formed by equality in the target depth, found from the
// bit-depth filter that follows in the chain, which converts the payloads.
#pragma once

#include <cstdint>

#include "graphics/frames/filters/FrameFilter.h"

class CFilterRLEColor0 : public CFrameFilter {
public:
    enum Form : uint32_t { kOpacityBands = 0, kAlphaLayer = 1 };

    explicit CFilterRLEColor0(uint32_t form) : CFrameFilter(kRunLength), m_Form(form) { }
    CFrameFilter* Clone() const override;
    // True without change while encoding is switched off or the frame has
    // no pixels; false for an already encoded frame.
    bool Apply(CFrame& frame, const CRect& context) override;

    uint32_t GetForm() const { return m_Form; }

    bool EncodeOpacityBands(CFrame& frame);
    bool EncodeAlphaLayers(CFrame& frame);

private:
    // Dithering asked by the following bit-depth filter.
    bool DepthFilterDithers() const;

    uint32_t m_Form = kAlphaLayer;
};
