// CSelectedColorControl: the colour picker's swatch, a 20 x 20 square of
// the picked colour in a one-pixel outline.
#pragma once

#include "foundation/math/Color.h"
#include "ui/windows/JWindow.h"

class CSelectedColorControl : public CJWindow {
public:
    static constexpr int32_t kSize = 20;

    explicit CSelectedColorControl(CJWindow* themeParent);

    void SetColor(const CColor& color) { m_Color = color; }
    const CColor& GetColor() const { return m_Color; }

    void Draw(CFrameInterface* frame) override;

private:
    CColor m_Color { 255, 255, 255, 255 };
};
