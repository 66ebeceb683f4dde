/*
 * Shows a screen layout as a browser picture by drawing it over a frame from the frame library.
 * The constructor builds the preview and Update rebuilds it each time its countdown runs out, so
 * later changes to the layout appear; GetRect and Draw only use the finished picture. The item's
 * handle is both the layout's index and the tree entry whose name can select the background.
 */
#include "overlays/base/FrameOverlayBrowserItem.h"

#include "foundation/lists/VirtualTree.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "overlays/base/FrameOverlayOptionsList.h"

namespace {

// The frame-library index the file previews on, or -1 with no frames.
int32_t FindBackground(const CFrameOverlayOptions& options, CVirtualTree* tree, uint32_t handle)
{
    CFrameList& frames = GetFrameList();
    if (frames.GetCount() == 0)
        return -1;
    // Preview frame 0 counts as unset and lets the tree name decide. With 10 frames, a setting of
    // 12 falls back to frame 0.
    if (options.m_PreviewFrame != 0)
        return options.m_PreviewFrame < frames.GetCount() ? int32_t(options.m_PreviewFrame) : 0;
    CJString name;
    if (tree)
        tree->GetName(name, handle);
    if (name.IsEmpty())
        return 0;
    int32_t index = frames.Find(name.GetCString(), -1);
    if (index < 0)
        index = frames.FindByFileNameChars(name.GetCString());
    return index < 0 ? 0 : index;
}

} // namespace

CFrameOverlayBrowserItem::CFrameOverlayBrowserItem(CVirtualTree* tree, uint32_t handle)
    : CImageBrowserItemBridge(tree, handle)
{
    BuildPreview();
}

CFrameOverlayBrowserItem::~CFrameOverlayBrowserItem() = default;

void CFrameOverlayBrowserItem::BuildPreview()
{
    ++m_BuildCount;
    // Replaced before the checks, so an early return cannot leave the previous picture on show.
    m_pPreview = std::make_unique<CFrame>();
    m_BackgroundIndex = -1;
    CFrameOverlayOptionsList& layouts = GetFrameOverlayOptionsList();
    if (GetHandle() >= layouts.GetCount())
        return;
    CFrameOverlayOptions* options = layouts.GetAt(GetHandle());
    if (!options)
        return;
    m_BackgroundIndex = FindBackground(*options, GetTree(), GetHandle());
    CFrame* background = m_BackgroundIndex < 0 ? nullptr : GetFrameList().GetAt(uint32_t(m_BackgroundIndex));
    if (!background)
        return;
    CRect rect;
    background->GetRect(rect);
    m_pPreview->Create(background->GetWidth(), background->GetHeight(), GetFrameBitDepth());
    // Cancels the background's own origin: with a left edge of -5 it is placed at x = 5.
    m_pPreview->BlitAt(background, -rect.left, -rect.top, &CBlitNormal::GetInstance());
    options->DrawOnFrame(m_pPreview.get(), nullptr, true, nullptr);
}

void CFrameOverlayBrowserItem::Update(float seconds)
{
    m_Countdown -= seconds;
    if (m_Countdown > 0.0f)
        return;
    // Restarts the full period without carrying over the overshoot, so a long stall causes one
    // rebuild, not several.
    m_Countdown = kRebuildPeriod;
    BuildPreview();
}

void CFrameOverlayBrowserItem::GetRect(CRect& out)
{
    m_pPreview->GetRect(out);
}

void CFrameOverlayBrowserItem::Draw(CFrameInterface* target, const CPoint& position)
{
    if (m_pPreview->GetWidth() == 0 || m_pPreview->GetHeight() == 0)
        return;
    target->BlitAt(m_pPreview.get(), position.x, position.y, &CBlitNormal::GetInstance());
}

CImageBrowserItemBridge* CreateFrameOverlayBrowserItem(CVirtualTree* tree, uint32_t handle)
{
    return new CFrameOverlayBrowserItem(tree, handle);
}
