// CSkinTheme: how the toolkit's windows look. The object layer keeps the
// theme library; the toolkit derives the concrete themes, which set up new
// windows and make the skins that draw buttons, static texts and frame
// windows.
#pragma once

#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CButtonSkin;
class CFrameInterface;
class CFrameWindowSkin;
class CJWindow;
class CSkinnedButton;
class CSkinnedFrameWindow;
class CSkinnedStaticText;
class CStaticTextSkin;

class CSkinTheme : public CObject {
    DECLARE_CLASS_INFO(CSkinTheme)

public:
    // Sets up a window under construction: called after its metrics were
    // reset to "not set" and before their defaults are computed.
    virtual void InitWindow(CJWindow* window, CJWindow* parent);
    // The texture the window draws as its background; null for the shared
    // window textures.
    virtual CFrameInterface* GetWindowBackground(CJWindow* window);
    // New skins owned by the window; null when none can be made.
    virtual CButtonSkin* CreateButtonSkin(CSkinnedButton* button);
    virtual CStaticTextSkin* CreateStaticTextSkin(CSkinnedStaticText* staticText);
    virtual CFrameWindowSkin* CreateFrameWindowSkin(CSkinnedFrameWindow* frameWindow);
};
