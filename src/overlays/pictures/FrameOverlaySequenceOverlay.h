// CFrameOverlaySequenceOverlay: the current frame of an animated sequence
// drawn at a position with its own scale and rotation (a transformed copy
// kept by the frame's cache), honouring the context transform about the
// position, with a tool tip over its visible pixels.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "overlays/base/FrameOverlay.h"

class CFrame;
class CSequence;

class CFrameOverlaySequenceOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CFrameOverlaySequenceOverlay)

public:
    CFrameOverlaySequenceOverlay() = default;
    ~CFrameOverlaySequenceOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // The class's friendly name and the file name of the sequence's entry.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // The library's sequence at the index (entry 0 past the end); null while
    // the library is empty.
    CSequence* GetSequence() const;
    // Whether scale and rotation are close enough to none that the frame is
    // drawn as it is rather than from the transformed-frame cache.
    bool IsDrawnUntransformed() const;
    // The picture that is drawn for frame: frame itself, or its transformed
    // copy from the frame's cache (made on first use).
    CFrame* GetDrawnPicture(CFrame* frame) const;

    // Sets the stored tool tip and remakes its translation.
    void SetToolTip(const CJString& text);
    const CJString& GetToolTip() const { return m_ToolTip[0]; }

    uint32_t m_Sequence = 0; // index into the sequence library
    CPoint m_Position;
    float m_Scale = 1.0f;
    float m_Rotation = 0.0f; // degrees
    // The stored text and its translation (a localised property).
    CJString m_ToolTip[2];
};
