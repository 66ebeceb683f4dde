// CMipMapFrameProperty: a frame's chain of successively halved copies (mip
// levels), which a strongly scaled-down transformed blit reads instead of the
// full frame. It is the frame's value of the program-only dynamic property
// "Mip Map Frame Texture", built on first request and kept until the frame
// drops its dynamic values; it assumes the frame's pixels do not change
// meanwhile.
#pragma once

#include <cstdint>

#include "objects/reflection/ReflectionMacros.h"

class CFrame;
class CFrameInterface;
class CPObjectProperty;

class CMipMapFrameProperty : public CObject {
    DECLARE_CLASS_INFO(CMipMapFrameProperty)

public:
    static constexpr uint32_t kLevelCount = 12;

    CMipMapFrameProperty() = default;
    // Deletes the levels it made; repeated pointers and the source stay.
    ~CMipMapFrameProperty() override;
    CMipMapFrameProperty(const CMipMapFrameProperty&) = delete;
    CMipMapFrameProperty& operator=(const CMipMapFrameProperty&) = delete;

    // Attaches a new property to frame and fills its levels: level 1 is the
    // frame halved, level k level k - 1 halved; a frame that cannot be halved
    // repeats the level before it. Every distinct frame of the chain, the
    // source included, is then cropped to its visible pixels, so the frame
    // may change its size and offsets.
    static CMipMapFrameProperty* Build(CFrameInterface* frame);

    // The frame to draw at (scaleX, scaleY): the source while either scale
    // is above 0.5; otherwise the level reached by doubling both scales until
    // one passes 0.5 or the chain stops halving. The scales come back as the
    // ones to draw the chosen level with. Null from a property that was
    // copied rather than built (copies carry no levels).
    CFrameInterface* SelectLevel(float& scaleX, float& scaleY) const;

    CFrameInterface* GetSource() const { return m_pSource; }
    // level: 1 to kLevelCount.
    CFrameInterface* GetLevel(uint32_t level) const { return m_pLevels[level - 1]; }

private:
    // Not owned.
    CFrameInterface* m_pSource = nullptr;
    // Owned where they differ from the source and from the level before.
    CFrameInterface* m_pLevels[kLevelCount] = {};
};

// One mip step: destination becomes source at half its width and height,
// each pixel the rounded average of a 2 x 2 block per byte, offsets halved
// (truncated toward zero). 24- and 32-bit sources only; another depth leaves
// destination without pixels. False (destination untouched) when a side is
// odd or 0, and for run-length frames, whose blocks are not pixel rows.
bool HalveFrame(CFrame& destination, const CFrameInterface& source);

// "Mip Map Frame Texture" of CFrameInterface and its derived classes; never
// written to an object file.
CPObjectProperty& GetMipMapDynamicProperty();

// The frame's levels, built on first request; null when the frame holds a
// value of another class.
CMipMapFrameProperty* GetMipMapFrameProperty(CFrameInterface* frame);
