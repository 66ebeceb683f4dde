/*
 * Supplies the alpha look to windows: it copies the options into a window, creates the skins that
 * draw it and passes their drawing on to a border. The skins receive a pointer to this theme, so
 * it must outlive them. Without options, InitWindow changes nothing and no background is offered.
 */
#include "ui/skins/AlphaTheme.h"

#include "graphics/frames/Frame.h"
#include "objects/properties/PObjectProperty.h"
#include "ui/skins/AlphaSkins.h"
#include "ui/windows/JWindow.h"

DEFINE_CLASS_INFO(CJWindowAlphaTheme, CSkinTheme, 0)

BEGIN_CLASS_PROPERTIES(CJWindowAlphaTheme)
    CPObjectProperty* options = new CPObjectProperty("Options", PROPERTY_FIELD(m_pOptions), 0,
        CAlphaSkinData::SGetClassInfo(), 1, CAlphaSkinData::SGetClassInfo());
    // The options object carries the whole look, so the property is marked as one that may not be
    // empty.
    options->SetMayBeEmpty(false);
    classInfo.AddProperty(options);
END_CLASS_PROPERTIES()

void CJWindowAlphaTheme::InitWindow(CJWindow* window, CJWindow*)
{
    const CAlphaSkinData* options = m_pOptions.Get();
    if (!options)
        return;
    window->SetFont(options->GetGeneralFont());
    window->SetColor2(options->m_ShortcutColor);
    window->SetColor0(options->m_BackgroundColor);
    const CColor& select = options->m_SelectColor;
    // Only red, green and blue are passed on; the select colour's alpha is not used here.
    window->SetColor4(select.GetRed(), select.GetGreen(), select.GetBlue());
    window->SetSpacing(HeldSkinMetric(options->m_HorizontalSpacing), HeldSkinMetric(options->m_VerticalSpacing));
    // The window keeps its margin in one signed byte.
    window->SetMargin(options->m_Margin);
}

CFrameInterface* CJWindowAlphaTheme::GetWindowBackground(CJWindow*)
{
    const CAlphaSkinData* options = m_pOptions.Get();
    // Both the options and their window border may be null, and the texture is read through both.
    if (!options || !options->m_pWindowBorder)
        return nullptr;
    return GetSkinImage(options->m_pWindowBorder->m_BackgroundTexture);
}

CButtonSkin* CJWindowAlphaTheme::CreateButtonSkin(CSkinnedButton* button)
{
    return new CJWindowAlphaButtonSkin(button, this);
}

CStaticTextSkin* CJWindowAlphaTheme::CreateStaticTextSkin(CSkinnedStaticText* staticText)
{
    return new CJWindowAlphaStaticTextSkin(staticText, this);
}

CFrameWindowSkin* CJWindowAlphaTheme::CreateFrameWindowSkin(CSkinnedFrameWindow* frameWindow)
{
    return new CJWindowAlphaFrameWindowSkin(frameWindow, this);
}

void CJWindowAlphaTheme::DrawBorderedBox(CJWindow* window, CFrameInterface* frame, const CRect& rect,
    CSkinBorder* border, bool drawBackground, bool specialTopRight, bool drawFrame)
{
    // The background goes first so that the frame lands on top. Callers may also ask for the two
    // halves in separate calls, as the frame window skin does.
    if (drawBackground && border)
        border->DrawBackground(window, frame, rect, this);
    if (drawFrame && border)
        border->DrawBorder(window, frame, rect, this, specialTopRight);
}
