/*
 * Shows one browser picture in a window sized to it and forwards ticks, drawing and presses to its
 * bridge. SetItem asks for the picture's rectangle and derives size and origin from it; the
 * rectangle is then kept, so a later change of the picture's extent goes unseen until SetItem runs
 * again. GetItemPosition combines the origin with the centring for both drawing and presses.
 */
#include "editors/objecteditor/WindowedBrowsableImage.h"

#include <algorithm>
#include <cstdint>

#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/ImageBrowserItemBridge.h"

namespace {

constexpr uint32_t kLeftButton = 0;

} // namespace

CWindowedBrowsableImage::CWindowedBrowsableImage(CJWindow* themeParent)
    : CJWindow(themeParent, kTitle)
{
    SetColor0(CColor(0, 0, 0, 0));
}

CWindowedBrowsableImage::~CWindowedBrowsableImage() = default;

void CWindowedBrowsableImage::SetItem(CImageBrowserItemBridge* item)
{
    m_pItem.reset(item);
    // Without a bridge the window keeps its last size, rectangle and origin.
    if (!m_pItem)
        return;
    m_pItem->GetRect(m_ItemRect);
    if (m_ItemRect.right > kUnknownEdge && m_ItemRect.bottom > kUnknownEdge) {
        SetSize(m_ItemRect.right - m_ItemRect.left, m_ItemRect.bottom - m_ItemRect.top);
        // A picture from (-20, -10) to (80, 40) gives a 100 x 50 window with the origin at (20,
        // 10), so its top left corner falls on pixel (0, 0).
        m_Origin = { -m_ItemRect.left, -m_ItemRect.top };
    } else {
        SetSize(kFallbackSize, kFallbackSize);
        m_Origin = { kFallbackSize / 2, kFallbackSize / 2 };
    }
}

CPoint CWindowedBrowsableImage::GetItemPosition() const
{
    // Truncating halves, as the window has always centred; in 64 bits, since
    // a bridge that knows no edges may answer any rectangle.
    const auto half = [](int64_t window, int64_t low, int64_t high) { return (window - (high - low)) / 2; };
    // In a window widened to 140, a picture from -20 to 80 shifts by (140 - 100) / 2 = 20, which
    // moves an origin of 20 to 40.
    const int64_t dx = m_bCentreHorizontally ? half(GetWidth(), m_ItemRect.left, m_ItemRect.right) : 0;
    const int64_t dy = m_bCentreVertically ? half(GetHeight(), m_ItemRect.top, m_ItemRect.bottom) : 0;
    // Clamped before narrowing, as a sum outside 32 bits would not survive the cast.
    const auto held = [](int64_t value) { return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); };
    return { held(m_Origin.x + dx), held(m_Origin.y + dy) };
}

void CWindowedBrowsableImage::Update(float seconds)
{
    if (m_pItem)
        m_pItem->Update(seconds);
}

void CWindowedBrowsableImage::Draw(CFrameInterface* frame)
{
    const CColor& background = GetColor0();
    if (background.GetAlpha() != 0) {
        const CPoint content = GetContentSize();
        frame->FillRect({ 0, 0, content.x, content.y }, background);
    }
    if (!m_pItem)
        return;
    // A picture without height is drawn at its origin, uncentred.
    const CPoint position = m_ItemRect.top < m_ItemRect.bottom ? GetItemPosition() : m_Origin;
    m_pItem->Draw(frame, position);
}

bool CWindowedBrowsableImage::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (CJWindow::OnMouseDown(button, point))
        return true;
    if (m_pItem) {
        CPoint content;
        ScreenToContentPoint(point, content);
        // The bridge gets the press relative to its own origin, so the position is subtracted from
        // the content point.
        const CPoint position = GetItemPosition();
        if (m_pItem->OnMouseDown(button, { content.x - position.x, content.y - position.y }))
            return true;
    }
    // Other buttons, and left presses while notifying is off, are reported as not taken.
    if (button == kLeftButton && m_bNotifyOnClick) {
        NotifyParent(kCommandActivated);
        return true;
    }
    return false;
}
