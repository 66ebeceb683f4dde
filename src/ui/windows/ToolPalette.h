// CJToolPalette: a frame window with a grip strip (two raised bars) in place
// of a title bar, along its left side or its top; the strip moves it.
#pragma once

#include <cstdint>

#include "ui/windows/FrameWindow.h"

class CFrameInterface;

constexpr uint32_t kToolPaletteGripLeft = 0;
constexpr uint32_t kToolPaletteGripTop = 1;

class CJToolPalette : public CJFrameWindow {
public:
    CJToolPalette(CJWindow* themeParent, uint32_t orientation);

    uint32_t GetOrientation() const { return m_Orientation; }
    // The grip strip is 8 dialog units deep.
    int32_t GetGripDepth() const;

    void Draw(CFrameInterface* frame) override;
    int32_t GetClientLeft() override;
    int32_t GetClientTop() override;

private:
    void DrawGrip(CFrameInterface* frame);

    uint32_t m_Orientation;
};
