#include "game/frontend/CreditsControl.h"

#include "foundation/math/Rect.h"
#include "game/frontend/CreditsText.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"

namespace {

constexpr uint32_t kAllEdges = 15;

} // namespace

CJCreditsControl::CJCreditsControl(CJWindow* parent, bool framed, const char* fileName)
    : CJWindow(parent, "~CJCreditsControl")
    , m_bFramed(framed ? 1 : 0)
{
    m_pText = std::make_unique<CCreditsText>(fileName, GetFont());
    const int32_t unit = GetDialogUnit();
    SetSize(kWidthUnits * unit, kHeightUnits * unit);
}

CJCreditsControl::~CJCreditsControl() = default;

void CJCreditsControl::Draw(CFrameInterface* frame)
{
    if (m_bFramed)
        DrawBevelBox(GetFont(), frame, CRect { 0, 0, GetWidth(), GetHeight() }, false, kAllEdges, false);
    CRect visible;
    if (!GetVisibleClientRect(kInset, kInset, visible))
        return;
    // A proxy of its own over the window's: the area's top left becomes the
    // origin and its size the frame's, and the window's proxy is left as it
    // was.
    COffsetClippedProxyFrame area(frame);
    area.SetOffset(-visible.left, -visible.top);
    const CRect whole { 0, 0, visible.GetWidth(), visible.GetHeight() };
    area.SetClipRectangle(whole);
    if (m_bFramed)
        area.FillRect(whole, GetColor0());
    m_pText->Draw(&area);
}
