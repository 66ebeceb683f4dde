#include "objects/libraries/SkinTheme.h"

DEFINE_ABSTRACT_CLASS_INFO(CSkinTheme, CObject, 0)

BEGIN_CLASS_PROPERTIES(CSkinTheme)
END_CLASS_PROPERTIES()

// The toolkit's themes override all of these; a theme class that does not
// (one made by the object layer's own tests) sets nothing up and makes no
// skins, which the windows treat as "no skin".
void CSkinTheme::InitWindow(CJWindow*, CJWindow*) { }

CFrameInterface* CSkinTheme::GetWindowBackground(CJWindow*)
{
    return nullptr;
}

CButtonSkin* CSkinTheme::CreateButtonSkin(CSkinnedButton*)
{
    return nullptr;
}

CStaticTextSkin* CSkinTheme::CreateStaticTextSkin(CSkinnedStaticText*)
{
    return nullptr;
}

CFrameWindowSkin* CSkinTheme::CreateFrameWindowSkin(CSkinnedFrameWindow*)
{
    return nullptr;
}
