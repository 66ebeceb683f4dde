// CFrameOverlayJButtonOverlay: a skinned push button shown as a picture in a
// layout. Every draw builds a temporary CJButton of the overlay's theme and
// title at the position (at the size the toolkit gives it), draws it through
// the context's transform (about the button's centre) and throws it away;
// nothing of it takes input.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "overlays/base/FrameOverlay.h"

class CJButton;
class CJWindow;

class CFrameOverlayJButtonOverlay : public CFrameOverlay {
    DECLARE_CLASS_INFO(CFrameOverlayJButtonOverlay)

public:
    CFrameOverlayJButtonOverlay() = default;
    ~CFrameOverlayJButtonOverlay() override;

    void Draw(CFrameOverlayDrawContext& context) override;
    void OffsetBy(int32_t dx, int32_t dy) override;
    // The class's friendly name, a blank and the stored title.
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    // Sets the stored title and remakes its translation.
    void SetTitle(const CJString& text);
    const CJString& GetTitle() const { return m_Title[0]; }

    // The button a draw shows, with the title given (translated and
    // substituted by the caller), moved to the position; the caller deletes
    // it. themeParent must outlive it.
    CJButton* BuildButton(CJWindow* themeParent, const CJString& title) const;

    uint32_t m_Theme = 0; // index into the skin theme list
    CPoint m_Position;
    CJString m_Title[2]; // stored text and its translation
};
