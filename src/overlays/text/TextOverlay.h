// CFrameOverlayTextOverlay: a text laid out with a font in a box: wrapped
// at the box width with margins, a bullet's hanging indent and a
// justification, optionally centred on the box's middle, and either shrunk
// to fit the box's height or cut off below it. The text is translated and
// then substituted; the context's transform and opacity apply unless the
// layout is being edited.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "overlays/base/FrameOverlay.h"

class CFont;
struct CFontLayoutArgs;

class CFrameOverlayTextOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CFrameOverlayTextOverlay)

public:
    CFrameOverlayTextOverlay() = default;
    ~CFrameOverlayTextOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    // Moves the box.
    void OffsetBy(int32_t dx, int32_t dy) override;
    // The class's friendly name, a blank and the stored text.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // The option file's font, replaced by the overlay's own when its index is
    // not 0; null when there is none.
    CFont* ChooseFont(const CFrameOverlayDrawContext& context) const;
    // The layout arguments at a wrapping width: the line spacing, the
    // justification for first and folded lines, the four margins and the
    // bullet margin.
    CFontLayoutArgs GetLayoutArgs(uint32_t wrappingWidth) const;
    // The box width the text wraps at: no wider than a frame can be.
    uint32_t GetLayoutBoxWidth() const;
    // Sets the stored text and remakes its translation.
    void SetText(const CJString& text);
    const CJString& GetText() const { return m_Text[0]; }
    const CJString& GetTranslatedText() const { return m_Text[1]; }

    uint32_t m_Font = 0; // index into the font library; 0: the option file's
    CPoint m_BoxTopLeft;
    uint32_t m_BoxWidth = 350;
    uint32_t m_BoxHeight = 0; // 0: unlimited (no fit, no clip)
    bool m_bFitToBox = false;
    uint32_t m_LineSpacing = 2;
    uint32_t m_Justification = 0; // row of the justification table
    CJString m_Text[2]; // stored text and its translation
    bool m_bCenterVertically = false;
    uint32_t m_InitialLeftMargin = 0;
    uint32_t m_InitialRightMargin = 0;
    uint32_t m_FoldedLeftMargin = 0;
    uint32_t m_FoldedRightMargin = 0;
    uint32_t m_BulletMargin = 0;

private:
    void DrawGuides(const CFrameOverlayDrawContext& context, CFont& font) const;
    // Shrink to fit, or cut off, or plain: draws text (height the laid-out
    // height used for the decision, boxLayoutHeight the text's height laid
    // out at the box's width) into the context's target.
    void DrawInBox(CFrameOverlayDrawContext& context, CFont& font, const CJString& text, int32_t height,
        int32_t boxLayoutHeight) const;
};
