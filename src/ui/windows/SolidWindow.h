// CJSolidWindow: a window that keeps clipboard commands and hints to itself.
// Clipboard commands go to its front child only, and a hint never shows
// through it from a window behind. It is the base of the frame windows and
// the menus; being what the frame-window skin reads, a plain solid window
// answers that it has no close button and no icon.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "ui/skins/WindowSkin.h"

class CJSolidWindow : public CSkinnedFrameWindow {
public:
    explicit CJSolidWindow(CJWindow* themeParent);
    CJSolidWindow(CJWindow* themeParent, const CJString& title);
    CJSolidWindow(CJWindow* themeParent, const char* title);

    // The front (active) child's answer; false without children.
    bool ClipboardCut(uint32_t type) override;
    bool ClipboardCopy(uint32_t type) override;
    bool ClipboardPaste(uint32_t type) override;
    bool ClipboardDelete(uint32_t type) override;
    // Clears the hint and answers true.
    bool UpdateHint(const CPoint& point) override;

    bool HasCloseButton() const override { return false; }
    int32_t GetIconSequence() const override { return 0; }
};
