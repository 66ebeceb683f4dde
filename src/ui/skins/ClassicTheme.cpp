/*
 * Gives windows their built-in look: the factories hand a new skin the window it draws and this
 * theme, and one shared theme serves as the default. The skins hold the theme by plain pointer, so
 * it has to outlive them.
 */
#include "ui/skins/ClassicTheme.h"

#include <memory>

#include "ui/skins/ClassicSkins.h"

DEFINE_CLASS_INFO(CJWindowClassicTheme, CSkinTheme, 0)

BEGIN_CLASS_PROPERTIES(CJWindowClassicTheme)
END_CLASS_PROPERTIES()

void CJWindowClassicTheme::InitWindow(CJWindow* window, CJWindow* parent)
{
    if (parent)
        window->SetFont(parent->GetFont());
}

CButtonSkin* CJWindowClassicTheme::CreateButtonSkin(CSkinnedButton* button)
{
    return new CJWindowClassicButtonSkin(button, this);
}

CStaticTextSkin* CJWindowClassicTheme::CreateStaticTextSkin(CSkinnedStaticText* staticText)
{
    return new CJWindowClassicStaticSkin(staticText, this);
}

CFrameWindowSkin* CJWindowClassicTheme::CreateFrameWindowSkin(CSkinnedFrameWindow* frameWindow)
{
    return new CJWindowClassicFrameWindowSkin(frameWindow, this);
}

CJWindowClassicTheme* GetClassicTheme()
{
    // A function-local static is constructed once, on the first call.
    static std::unique_ptr<CJWindowClassicTheme> s_pTheme(new CJWindowClassicTheme());
    return s_pTheme.get();
}
