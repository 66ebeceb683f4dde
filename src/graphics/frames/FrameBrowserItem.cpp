/*
 * Shows one frame in the asset browser: a constructor fixes the frame pointer, given or loaded
 * through the tree, and drawing and measuring then work from it.
 */
#include "graphics/frames/FrameBrowserItem.h"

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/StandAloneFrame.h"

namespace {

CFrame* LoadFrameOfItem(CVirtualTree* tree, uint32_t index)
{
    // The cast gives null for an object that is not a frame.
    return dynamic_cast<CFrame*>(CImageBrowserItemBridge::LoadItemObject(tree, index));
}

} // namespace

CFrameBrowserItem::CFrameBrowserItem(CFrame* frame)
    : CImageBrowserItemBridge(nullptr, 0)
    , m_pFrame(frame)
{
}

CFrameBrowserItem::CFrameBrowserItem(CVirtualTree* tree, uint32_t index)
    : CImageBrowserItemBridge(tree, index)
    , m_pFrame(LoadFrameOfItem(tree, index))
{
}

CFrameBrowserItem::~CFrameBrowserItem() = default;

void CFrameBrowserItem::Draw(CFrameInterface* target, const CPoint& position)
{
    if (!m_pFrame || !target)
        return;
    CBlitType* type = nullptr;
    if (auto* standAlone = dynamic_cast<CStandAloneFrame*>(m_pFrame))
        type = standAlone->GetBlitType();
    // Also reached by a stand-alone frame whose blit type is null.
    if (!type)
        type = &CBlitTrans::GetInstance();
    target->BlitAt(m_pFrame, position.x, position.y, type);
}

void CFrameBrowserItem::Update(float)
{
}

void CFrameBrowserItem::GetRect(CRect& out)
{
    if (m_pFrame)
        m_pFrame->GetRect(out);
    else
        out.Set(0, 0, 0, 0);
}

CImageBrowserItemBridge* MakeFrameBrowserItem(CVirtualTree* tree, uint32_t index)
{
    // An item is made even when the entry yields no frame, so a non-null result does not prove
    // that one loaded.
    return new CFrameBrowserItem(tree, index);
}
