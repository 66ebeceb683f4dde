// CMaxAlphaFrameProperty: the largest alpha among a frame's pixels, which
// lets a tinted blit skip a frame that would not show. It is the frame's
// value of the program-only dynamic property "Max Alpha Frame Property",
// found on first request and kept until the frame drops its dynamic values;
// it assumes the frame's pixels do not change meanwhile.
#pragma once

#include <cstdint>

#include "objects/reflection/ReflectionMacros.h"

class CFrameInterface;
class CPObjectProperty;

class CMaxAlphaFrameProperty : public CObject {
    DECLARE_CLASS_INFO(CMaxAlphaFrameProperty)

public:
    CMaxAlphaFrameProperty() = default;

    // 255 unless the frame was plain 32-bit when the value was found.
    uint32_t m_MaxAlpha = 255;
};

// The largest alpha byte of a plain 32-bit frame (0 without pixels); 255 for
// other depths and for run-length frames, whose blocks are not pixel rows.
uint32_t FindLargestAlpha(const CFrameInterface& frame);

// "Max Alpha Frame Property" of CFrameInterface and its derived classes;
// never written to an object file.
CPObjectProperty& GetMaxAlphaDynamicProperty();

// The frame's value, found and attached on first request.
CMaxAlphaFrameProperty* GetMaxAlphaFrameProperty(CFrameInterface* frame);
