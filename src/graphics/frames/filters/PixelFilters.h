// The frame filters that clean up and prepare the pixels of a freshly built
// frame: hot-spot centring, dead alpha, black-background art, cropping and
// the frame's own best palette. The depth change and the run-length encoder
// have their own files.
#pragma once

#include <cstdint>

#include "graphics/frames/filters/FrameFilter.h"

// Centres the frame on its hot spot: offset minus half the original size.
class CFilterCenterHotSpot : public CFrameFilter {
public:
    CFilterCenterHotSpot() : CFrameFilter(kCenterHotSpot) { }
    CFrameFilter* Clone() const override;
    bool Apply(CFrame& frame, const CRect& context) override;
};

// 32-bit frames: alpha below the threshold becomes 0 (colour kept).
class CFilterRemoveDeadAlpha : public CFrameFilter {
public:
    // threshold = floor(fraction x 255) in single precision.
    explicit CFilterRemoveDeadAlpha(float fraction);
    CFrameFilter* Clone() const override;
    bool Apply(CFrame& frame, const CRect& context) override;
    uint32_t GetThreshold() const { return m_Threshold; }

private:
    uint32_t m_Threshold = 0;
};

// Art drawn on black: at an 8-bit target dark pixels become transparent;
// otherwise alpha follows the brightest channel.
class CFilterBlackBias : public CFrameFilter {
public:
    CFilterBlackBias() : CFrameFilter(kBlackBias) { }
    CFrameFilter* Clone() const override;
    bool Apply(CFrame& frame, const CRect& context) override;
};

// 32-bit frames: pixels whose brightest channel is below the threshold
// become 0.
class CFilterZeroAlphaOnBlack : public CFrameFilter {
public:
    explicit CFilterZeroAlphaOnBlack(uint32_t threshold) : CFrameFilter(kZeroAlphaOnBlack), m_Threshold(threshold) { }
    CFrameFilter* Clone() const override;
    bool Apply(CFrame& frame, const CRect& context) override;

private:
    uint32_t m_Threshold = 0;
};

// Cuts the transparent border away, keeping every pixel's position relative
// to the hot spot.
class CFilterCropColor0 : public CFrameFilter {
public:
    CFilterCropColor0() : CFrameFilter(kCropColor0) { }
    CFrameFilter* Clone() const override;
    bool Apply(CFrame& frame, const CRect& context) override;
};

// 32-bit frames: divides the colour of partly covered pixels back by their
// coverage, so black-blended art regains full intensity.
class CFilterRemoveBlackBlending : public CFrameFilter {
public:
    CFilterRemoveBlackBlending() : CFrameFilter(kRemoveBlackBlending) { }
    CFrameFilter* Clone() const override;
    bool Apply(CFrame& frame, const CRect& context) override;
};

// Gives the frame a palette chosen for its own pixels: entry 0 black,
// 1 to 254 from the image, 255 white.
class CFilterCreateBestPalette : public CFrameFilter {
public:
    CFilterCreateBestPalette() : CFrameFilter(kCreateBestPalette) { }
    CFrameFilter* Clone() const override;
    bool Apply(CFrame& frame, const CRect& context) override;
};
