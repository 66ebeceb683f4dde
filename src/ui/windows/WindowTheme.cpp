/*
 * Defines the class information of the window themes and their defaults: no background texture,
 * and the font of the parent window.
 */
#include "ui/windows/WindowTheme.h"

#include <memory>

#include "ui/windows/JWindow.h"

DEFINE_ABSTRACT_CLASS_INFO(CJWindowTheme, CSkinTheme, 1.0)
BEGIN_CLASS_PROPERTIES(CJWindowTheme)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CJWindowClassicTheme, CJWindowTheme, 1.0)
BEGIN_CLASS_PROPERTIES(CJWindowClassicTheme)
END_CLASS_PROPERTIES()

CFrameInterface* CJWindowTheme::GetWindowBackground(CJWindow*)
{
    return nullptr;
}

void CJWindowClassicTheme::InitWindow(CJWindow* window, CJWindow* parent)
{
    // A window without a parent keeps the font it already has.
    if (parent)
        window->SetFont(parent->GetFont());
}

CJWindowTheme* AsWindowTheme(CSkinTheme* theme)
{
    // Null in gives null out, as dynamic_cast does.
    return dynamic_cast<CJWindowTheme*>(theme);
}

CJWindowClassicTheme* GetClassicTheme()
{
    static std::unique_ptr<CJWindowClassicTheme> s_pTheme(new CJWindowClassicTheme());
    return s_pTheme.get();
}
