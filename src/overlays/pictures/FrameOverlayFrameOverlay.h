// CFrameOverlayFrameOverlay: one picture of the frame library drawn with its
// hot spot at a position, faded, moved, turned and scaled by the context
// (about the picture's centre) unless the game's editor window is open.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "overlays/base/FrameOverlay.h"

class CFrame;

class CFrameOverlayFrameOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CFrameOverlayFrameOverlay)

public:
    CFrameOverlayFrameOverlay() = default;
    ~CFrameOverlayFrameOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // The class's friendly name and the file name of the picture's entry.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // The library's picture at the index (entry 0 past the end); null while
    // the library is empty.
    CFrame* GetImage() const;

    uint32_t m_Image = 0; // index into the frame library
    CPoint m_Position;
};
