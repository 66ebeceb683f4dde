/*
 * Supplies the default answers of window skins, the saving of shared blit opacities and the
 * classic title height. The opacities belong to shared blit modes, so a change left in place would
 * show in later drawing by others.
 */
#include "ui/skins/WindowSkin.h"

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTrans.h"
#include "ui/windows/ToolkitFont.h"

CWindowSkin::~CWindowSkin() = default;

bool CWindowSkin::HandleMessage(CMessage*)
{
    return false;
}

CFont* CFrameWindowSkin::GetTitleFont()
{
    return m_pWindow->GetFont();
}

CSkinOpacityScope::CSkinOpacityScope()
    : m_TransOpacity(CBlitTrans::GetInstance().GetOpacity())
    , m_WrapAnyOpacity(CBlitNormalWrapAny::GetInstance().GetOpacity())
{
}

CSkinOpacityScope::~CSkinOpacityScope()
{
    CBlitTrans::GetInstance().SetOpacity(m_TransOpacity);
    CBlitNormalWrapAny::GetInstance().SetOpacity(m_WrapAnyOpacity);
}

void CSkinOpacityScope::SetImageOpacity(float opacity)
{
    CBlitTrans::GetInstance().SetOpacity(opacity);
}

int32_t GetClassicTitleHeight(CJWindow* window)
{
    if (window->GetTitle().GetLength() == 0)
        return 0;
    const int32_t lh = GetFontLineHeight(window->GetFont());
    // The division drops the remainder first: a line height of 14 gives 14 + 4 * 2 + 2 = 24.
    return lh + 4 * (lh / 5) + 2;
}
