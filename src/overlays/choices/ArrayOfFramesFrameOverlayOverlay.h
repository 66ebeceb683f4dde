// CArrayOfFramesFrameOverlayOverlay: a picture of the frame library picked
// from a list by a substituted number, cross-fading into the next picture
// as the number's fraction grows (a health meter of ten pictures, say).
// Takes the context's opacity and transform about its position, except
// while the game's editor window is open.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/properties/PropertyArray.h"
#include "overlays/base/FrameOverlay.h"

class CArrayOfFramesFrameOverlayOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CArrayOfFramesFrameOverlayOverlay)

public:
    CArrayOfFramesFrameOverlayOverlay();
    ~CArrayOfFramesFrameOverlayOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;

    // Appends a frame library index.
    void AddFrame(uint32_t frameIndex);

    CPropertyArray<uint32_t> m_FrameIndexArray; // indexes into the frame library
    CJString m_ArrayIndex;
    CPoint m_Position;
};
