/*
 * Puts proxy frames in front of a context's target while an overlay draws, and takes them away
 * again. Each scope saves the target in its constructor, installs what it needs and restores the
 * saved pointer in its destructor, so scopes on one context must end in the reverse order of their
 * making. Drawing enters the proxy installed last and passes on towards the saved target. The
 * context must outlive the scope, which keeps a reference to it.
 */
#include "overlays/base/FrameOverlayTransform.h"

#include <cstdint>

#include "graphics/frames/proxies/OffsetProxyFrame.h"
#include "graphics/frames/proxies/OffsetRotateScaleProxyFrame.h"
#include "graphics/frames/proxies/OpacityProxyFrame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/base/FrameOverlayDrawContext.h"

namespace {

std::unique_ptr<COffsetRotateScaleProxyFrame> MakeTransformProxy(
    const CFrameOverlayDrawContext& context, const CFPoint& hotSpot)
{
    auto proxy = std::make_unique<COffsetRotateScaleProxyFrame>();
    proxy->SetHotSpot(hotSpot);
    proxy->SetOffset(CFPoint { context.m_OffsetX, context.m_OffsetY });
    proxy->SetScaleXY(CFPoint { context.m_ScaleX, context.m_ScaleY });
    proxy->SetRotation(context.m_Rotation);
    // Takes the target as it stands now, which is the opacity proxy when one was installed just
    // before.
    proxy->SetTarget(context.m_pTarget);
    return proxy;
}

// -value without overflow: a position read from a file may be any 32-bit
// number.
int32_t NegatedSaturated(int32_t value)
{
    // Negating INT32_MIN overflows a signed 32-bit integer, so it gives 2147483647, one short of
    // the true result.
    return value == INT32_MIN ? INT32_MAX : -value;
}

} // namespace

bool IsTransformSuppressed(const CFrameOverlayDrawContext& context, TransformSuppression suppression)
{
    switch (suppression) {
    case TransformSuppression::kWhileGameEditorOpen:
        return IsGameEditorOpen();
    case TransformSuppression::kWhileEditing:
        return context.m_bEditing;
    case TransformSuppression::kNever:
        break;
    }
    return false;
}

CSeparateOpacityTransformScope::CSeparateOpacityTransformScope(
    CFrameOverlayDrawContext& context, const CFPoint& hotSpot, TransformSuppression suppression)
    : m_Context(context)
    , m_pSavedTarget(context.m_pTarget)
{
    // Leaving here keeps both proxies null; the destructor then writes back the target that is
    // already in place.
    if (IsTransformSuppressed(context, suppression))
        return;
    if (context.m_Opacity < 1.0f) {
        m_pOpacity = std::make_unique<COpacityProxyFrame>(context.m_pTarget, context.m_Opacity);
        context.m_pTarget = m_pOpacity.get();
    }
    // With opacity 0.5 and offset (10, 0), drawing meets the transform proxy, then the opacity
    // proxy, then the saved target. With opacity 1 only the transform proxy is made.
    if (!context.IsIdentityTransform()) {
        m_pTransform = MakeTransformProxy(context, hotSpot);
        context.m_pTarget = m_pTransform.get();
    }
}

CSeparateOpacityTransformScope::~CSeparateOpacityTransformScope()
{
    // Runs before the members are destroyed, so the context no longer points at a proxy when the
    // proxies go.
    m_Context.m_pTarget = m_pSavedTarget;
}

CCombinedTransformScope::CCombinedTransformScope(
    CFrameOverlayDrawContext& context, const CFPoint& hotSpot, TransformSuppression suppression)
    : m_Context(context)
    , m_pSavedTarget(context.m_pTarget)
{
    if (IsTransformSuppressed(context, suppression) || context.IsIdentityAndOpaque())
        return;
    m_pTransform = MakeTransformProxy(context, hotSpot);
    m_pTransform->SetOpacity(context.m_Opacity);
    context.m_pTarget = m_pTransform.get();
}

CCombinedTransformScope::~CCombinedTransformScope()
{
    m_Context.m_pTarget = m_pSavedTarget;
}

CSubtreeMoveScope::CSubtreeMoveScope(CFrameOverlayDrawContext& context, int32_t dx, int32_t dy)
    : m_Context(context)
    , m_pSavedTarget(context.m_pTarget)
    , m_pOffset(std::make_unique<COffsetProxyFrame>(context.m_pTarget, NegatedSaturated(dx), NegatedSaturated(dy)))
{
    context.m_pTarget = m_pOffset.get();
}

CSubtreeMoveScope::~CSubtreeMoveScope()
{
    m_Context.m_pTarget = m_pSavedTarget;
}

void SetOverlayHoverText(CFrameOverlayDrawContext& context, const CJString& translatedToolTip)
{
    if (!context.HasPointer())
        return;
    context.m_HoverText = context.Substitute(translatedToolTip);
}
