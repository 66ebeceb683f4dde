// CFrameOverlayTextMadeOfImagesOverlay: a text spelt with one picture per
// letter, cut from 26 consecutive frames of the frame library starting at
// the picture of an A. Letters squeeze together (even overlap) to fit the
// width. Drawn plainly: the context's opacity and transform do not apply.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "overlays/base/FrameOverlay.h"

class CFrame;

// The spacing between letters that fits count letters of letterWidth in
// width: the spacing shrinks by 1 while the total is wider than width, and
// stops once a letter and its spacing take no room.
struct CLetterSpacing {
    int64_t m_Spacing = 0;
    int64_t m_Total = 0; // count x letter width + (count - 1) x spacing
};
// count must be at least 1.
CLetterSpacing FitLetterSpacing(uint32_t count, int32_t letterWidth, int32_t spacing, uint32_t width);

class CFrameOverlayTextMadeOfImagesOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CFrameOverlayTextMadeOfImagesOverlay)

public:
    CFrameOverlayTextMadeOfImagesOverlay() = default;
    ~CFrameOverlayTextMadeOfImagesOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // The class's friendly name, a blank and the stored text.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // Sets the stored text and remakes its translation.
    void SetText(const CJString& text);
    const CJString& GetText() const { return m_Text[0]; }

    uint32_t m_LetterA = 0; // index into the frame library
    int32_t m_LetterSpacing = 2;
    CPoint m_TopLeft;
    uint32_t m_Width = 350;
    uint32_t m_Justification = 0; // row of the justification table
    CJString m_Text[2]; // stored text and its translation
};
