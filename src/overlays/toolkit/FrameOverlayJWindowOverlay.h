// CFrameOverlayJWindowOverlay: a skinned toolkit window shown as a picture
// in a layout. Every draw builds a temporary CJFrameWindow of the overlay's
// theme, title, size, transparency and icon, draws it at the position
// through the context's transform (about the window's middle) and throws it
// away; nothing of it takes input.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "overlays/base/FrameOverlay.h"

class CFrameInterface;
class CJFrameWindow;
class CJWindow;

class CFrameOverlayJWindowOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CFrameOverlayJWindowOverlay)

public:
    CFrameOverlayJWindowOverlay() = default;
    ~CFrameOverlayJWindowOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // The class's friendly name, a blank and the stored title.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // Sets the stored title and remakes its translation.
    void SetTitle(const CJString& text);
    const CJString& GetTitle() const { return m_Title[0]; }

    // The window a draw shows, with the title given (translated and
    // substituted by the caller), placed at the position; the caller
    // deletes it. themeParent must outlive it.
    CJFrameWindow* BuildWindow(CJWindow* themeParent, const CJString& title) const;

    uint32_t m_Theme = 0; // index into the skin theme list
    CPoint m_Position;
    CPoint m_Size { 100, 100 };
    bool m_bTransparent = false;
    CJString m_Title[2]; // stored text and its translation
    uint32_t m_IconSequence = 0; // index into the sequence library, 0 for none
};

// A toolkit window built outside any window tree (the toolkit overlays'
// temporary windows), drawn at its own rectangle: through an offset-clipped
// proxy over target whose offset (-left, -top) lands the window's own
// coordinates at its position.
void DrawDetachedWindow(CJWindow& window, CFrameInterface* target);
// A position, and a size of at least 0, that keep a window's edges inside
// the range frames draw in (files may hold any 32-bit numbers).
bool IsDrawableWindowPlacement(const CPoint& position, const CPoint& size);
