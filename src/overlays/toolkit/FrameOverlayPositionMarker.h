// CFrameOverlayPositionMarker: a named rectangle of a layout. In play it
// draws nothing and only gives its tool tip as hover text while the pointer
// is inside it; while editing it shows as a grey box labelled with its ID
// and title. The overlay button (CFrameOverlayButton) is a marker that also
// describes a real toolkit button.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "overlays/base/FrameOverlay.h"

class CFont;

class CFrameOverlayPositionMarker : public CFrameOverlay {
    DECLARE_CLASS_INFO(CFrameOverlayPositionMarker)

public:
    CFrameOverlayPositionMarker() = default;
    ~CFrameOverlayPositionMarker() override;

    // The tool tip under the pointer; while editing also the grey box and
    // its label.
    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // The class's friendly name, a blank and the ID; for a titled marker
    // then ": " and the first ten characters of the stored title.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // Each sets the stored text and remakes its translation.
    void SetTitle(const CJString& text);
    void SetToolTip(const CJString& text);
    const CJString& GetTitle() const { return m_Title[0]; }
    const CJString& GetTranslatedTitle() const { return m_Title[1]; }
    const CJString& GetToolTip() const { return m_ToolTip[0]; }
    const CJString& GetTranslatedToolTip() const { return m_ToolTip[1]; }

    // The editing label: the ID, then, unless the translated title equals
    // it (case-sensitively), ": " (left out after an empty ID) and the first
    // ten characters of the translated title.
    CJString GetLabel() const;
    // (x, y) lies in [left, left + width) x [top, top + height).
    bool Contains(int32_t x, int32_t y) const;

    CJString m_Title[2]; // stored text and its translation
    CPoint m_Position { 300, 300 };
    CPoint m_Size { 10, 10 };
    CJString m_ToolTip[2]; // stored text and its translation

protected:
    // A non-empty tool tip becomes the context's hover text (translated,
    // substituted) when the context's pointer lies inside the marker.
    void ShowToolTipUnderPointer(CFrameOverlayDrawContext& context) const;
    // The opaque grey (127, 127, 127) box over the marker's rectangle.
    void DrawEditingBox(CFrameOverlayDrawContext& context) const;
    // The label in the option file's text font (nothing when the file has
    // none): narrower than 30 pixels one line centred on the box, else
    // word-wrapped to the box's width from its top-left corner, 2 pixels
    // between lines.
    void DrawLabel(CFrameOverlayDrawContext& context) const;
    // The context's option file's text font; null without an option file or
    // when its font index is 0.
    static CFont* GetLabelFont(const CFrameOverlayDrawContext& context);
};
