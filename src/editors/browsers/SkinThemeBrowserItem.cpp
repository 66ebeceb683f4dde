#include "editors/browsers/SkinThemeBrowserItem.h"

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Static.h"
#include "ui/controls/edit/Edit.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/ScreenWindow.h"

CSkinThemeBrowserItem::CSkinThemeBrowserItem(CVirtualTree* tree, uint32_t handle)
    : CImageBrowserItemBridge(tree, handle)
    , m_ThemeId(handle)
{
    BuildPreview();
}

CSkinThemeBrowserItem::~CSkinThemeBrowserItem() = default;

void CSkinThemeBrowserItem::BuildPreview()
{
    m_pWindow.reset();
    // Windows made over the specifier take the theme; it is needed only
    // while they are made.
    CThemeSpecifier specifier(m_ThemeId);
    m_pWindow = std::make_unique<CJFrameWindow>(&specifier, "Window");
    CJFrameWindow* window = m_pWindow.get();
    auto* button = new CJButton(window, "Button", nullptr);
    window->AddChild(button, kPlaceTopLeft);
    window->AddChild(new CJCheckBox(window, "Check Box", nullptr), kPlaceRightOfPrevious);
    window->AddChild(new CJStatic(window, "Static Text"), kPlaceBelow, button);
    window->AddChild(new CJEdit(window, CJString("Text Edit")), kPlaceRightOfPrevious);
    m_Countdown = kRebuildPeriod;
    ++m_BuildCount;
}

void CSkinThemeBrowserItem::Update(float seconds)
{
    m_Countdown -= seconds;
    if (m_Countdown <= 0.0f)
        BuildPreview();
    m_pWindow->Update(seconds);
}

void CSkinThemeBrowserItem::GetRect(CRect& out)
{
    out = { -kMargin, -kMargin, m_pWindow->GetWidth() + kMargin, m_pWindow->GetHeight() + kMargin };
}

void CSkinThemeBrowserItem::Draw(CFrameInterface* target, const CPoint& position)
{
    // The outer proxy puts the window's origin at the position; the window
    // points the inner one at itself as it does for any window it draws.
    COffsetClippedProxyFrame outer(target);
    outer.SetOffset(-position.x, -position.y);
    COffsetClippedProxyFrame inner(&outer);
    m_pWindow->MoveTo(0, 0);
    CLentParentScope lent(m_pWindow.get(), GetMainScreenWindow());
    m_pWindow->SetDrawOffsetAndClip(&inner);
    m_pWindow->Draw(&inner);
}

CImageBrowserItemBridge* CreateSkinThemeBrowserItem(CVirtualTree* tree, uint32_t handle)
{
    return new CSkinThemeBrowserItem(tree, handle);
}
