// The toolkit's side of the skin themes: what a theme does for a window
// under construction and the background it gives it. CJWindowClassicTheme is
// the shared default: a window takes its parent's font and nothing else.
#pragma once

#include "objects/libraries/SkinTheme.h"

class CFrameInterface;
class CJWindow;

class CJWindowTheme : public CSkinTheme {
    DECLARE_CLASS_INFO(CJWindowTheme)

public:
    // Sets up a window under construction (colours, fonts, metrics, skin).
    virtual void InitWindow(CJWindow* window, CJWindow* parent) = 0;
    // The texture the window draws as its background; null for none.
    virtual CFrameInterface* GetWindowBackground(CJWindow* window);
};

class CJWindowClassicTheme : public CJWindowTheme {
    DECLARE_CLASS_INFO(CJWindowClassicTheme)

public:
    void InitWindow(CJWindow* window, CJWindow* parent) override;
};

// The toolkit part of a skin theme, or null for a theme that is not one.
CJWindowTheme* AsWindowTheme(CSkinTheme* theme);
// Made on first use, destroyed at exit.
CJWindowClassicTheme* GetClassicTheme();
