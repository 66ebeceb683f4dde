// Drawing the window tree back to front through one offset-and-clip proxy,
// focus frames and the scroll-bar corner.
#include <optional>

#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/proxies/OpacityProxyFrame.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitState.h"

void CJWindow::SetDrawOffsetAndClip(COffsetClippedProxyFrame* proxy)
{
    const CPoint scroll = GetScrollOffsetOrZero();
    proxy->SetOffset(scroll.x - m_ScreenRect.left, scroll.y - m_ScreenRect.top);
    proxy->SetClipRectangle(m_LocalVisibleRect);
}

void CJWindow::Draw(CFrameInterface* frame)
{
    auto* proxy = static_cast<COffsetClippedProxyFrame*>(frame);
    DrawChildren(proxy, 0);
    DrawChildren(proxy, 1);
    if (!m_pScroll || !m_pScroll->m_pVerticalBar || !m_pScroll->m_pHorizontalBar)
        return;
    CFrameInterface* texture = GetBackgroundTexture();
    if (!texture)
        return;
    const CPoint scroll = GetScrollOffsetOrZero();
    CRect corner = { GetClientLeft() + GetClientWidth() + scroll.x, GetClientTop() + GetClientHeight() + scroll.y,
        GetWidth() + scroll.x, GetHeight() + scroll.y };
    if (corner.IsEmpty())
        return;
    CRect source = { 0, 0, corner.GetWidth(), corner.GetHeight() };
    frame->Blit(texture, &source, &corner, &CBlitNormalWrapPow2::GetInstance());
}

void CJWindow::DrawChildren(COffsetClippedProxyFrame* proxy, uint32_t layer)
{
    // Made only when a child is translucent, and reused for the rest.
    std::optional<COpacityProxyFrame> opacityProxy;
    for (CJWindow* child = m_pLastChild; child; child = child->m_pPreviousSibling) {
        if (child->m_DrawLayer != layer)
            continue;
        if (!child->m_bFirstShownSent) {
            child->m_bFirstShownSent = true;
            child->OnCommand(nullptr, kCommandFirstShown);
        }
        if (child->m_VisibleRect.right <= 0 || child->m_VisibleRect.bottom <= 0 || !child->IsVisible())
            continue;
        child->SetDrawOffsetAndClip(proxy);
        CFrameInterface* target = proxy->GetTarget();
        const bool faded = child->m_Opacity != 1.0f;
        if (faded) {
            if (!opacityProxy)
                opacityProxy.emplace();
            opacityProxy->SetTarget(target);
            opacityProxy->SetOpacity(child->m_Opacity);
            // A new target resets the clip, so the child is pointed at again.
            proxy->SetTarget(&*opacityProxy);
            child->SetDrawOffsetAndClip(proxy);
        }
        child->Draw(proxy);
        if (faded)
            proxy->SetTarget(target);

        const bool focused = child->m_bTabStop && child->m_bActive && IsFocusVisible();
        if (focused || child->m_bAlwaysFramed) {
            SetDrawOffsetAndClip(proxy);
            child->DrawFocusFrame(proxy, m_Colors[focused ? 3 : 5]);
        }
        // Back to this window for the next child (this is where the caller
        // pointed the proxy before asking for the children).
        SetDrawOffsetAndClip(proxy);
    }
}

void CJWindow::DrawFocusFrame(CFrameInterface* frame, const CColor& color)
{
    const CRect around = { m_Rect.left - 1, m_Rect.top - 1, m_Rect.right + 1, m_Rect.bottom + 1 };
    frame->DrawRectangleFrame(around, color);
}
