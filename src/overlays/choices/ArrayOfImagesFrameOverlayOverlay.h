// CArrayOfImagesFrameOverlayOverlay: the sequence twin of the array of
// frames: a sequence of the library picked by a substituted number, each
// drawn at its current frame, cross-fading into the next.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/properties/PropertyArray.h"
#include "overlays/base/FrameOverlay.h"

class CArrayOfImagesFrameOverlayOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CArrayOfImagesFrameOverlayOverlay)

public:
    CArrayOfImagesFrameOverlayOverlay();
    ~CArrayOfImagesFrameOverlayOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;

    // Appends a sequence library index.
    void AddSequence(uint32_t sequenceIndex);

    CPropertyArray<uint32_t> m_SequenceIndexArray; // indexes into the sequence library
    CJString m_ArrayIndex;
    CPoint m_Position;
};
