// CJWindowClassicTheme: the built-in look, needing no data. A window takes
// its parent's font and nothing else; windows without a theme use the
// shared one.
#pragma once

#include "objects/libraries/SkinTheme.h"

class CJWindowClassicTheme : public CSkinTheme {
    DECLARE_CLASS_INFO(CJWindowClassicTheme)

public:
    void InitWindow(CJWindow* window, CJWindow* parent) override;
    CButtonSkin* CreateButtonSkin(CSkinnedButton* button) override;
    CStaticTextSkin* CreateStaticTextSkin(CSkinnedStaticText* staticText) override;
    CFrameWindowSkin* CreateFrameWindowSkin(CSkinnedFrameWindow* frameWindow) override;
};

// Made on first use, destroyed at exit.
CJWindowClassicTheme* GetClassicTheme();
