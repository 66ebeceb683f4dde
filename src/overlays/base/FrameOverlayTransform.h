// The steps through which the kinds honour the context's transform: each is
// a scope that puts proxy frames in front of context.m_pTarget for the
// kind's drawing and puts the target back when it ends.
//
//   void CFrameOverlayFrameOverlay::Draw(CFrameOverlayDrawContext& context)
//   {
//       CSeparateOpacityTransformScope transform(context, hotSpot);
//       ... draw into context.m_pTarget ...
//   }                                        // target restored here
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Point.h"
#include "foundation/text/String.h"

class CFrameInterface;
class CFrameOverlayDrawContext;
class COffsetProxyFrame;
class COffsetRotateScaleProxyFrame;
class COpacityProxyFrame;

// When a kind draws plainly at its position instead of through the
// transform.
enum class TransformSuppression : uint8_t {
    kWhileGameEditorOpen, // pictures, sequences, toolkit windows, arrays
    kWhileEditing, // text: the context's editing flag
    kNever,
};

// Frame, sequence, JWindow and JButton overlays: an opacity proxy when the
// context opacity is below 1, then, unless the transform is the identity,
// an offset-rotate-scale proxy about hotSpot with the context's offset,
// scale and rotation. Nothing while the game's editor window is open.
class CSeparateOpacityTransformScope {
public:
    CSeparateOpacityTransformScope(CFrameOverlayDrawContext& context, const CFPoint& hotSpot,
        TransformSuppression suppression = TransformSuppression::kWhileGameEditorOpen);
    ~CSeparateOpacityTransformScope();
    CSeparateOpacityTransformScope(const CSeparateOpacityTransformScope&) = delete;
    CSeparateOpacityTransformScope& operator=(const CSeparateOpacityTransformScope&) = delete;

    bool IsTransforming() const { return m_pOpacity || m_pTransform; }

private:
    CFrameOverlayDrawContext& m_Context;
    CFrameInterface* m_pSavedTarget;
    std::unique_ptr<COpacityProxyFrame> m_pOpacity;
    std::unique_ptr<COffsetRotateScaleProxyFrame> m_pTransform;
};

// Text, the arrays and the overlay button's real button: one
// offset-rotate-scale proxy about hotSpot carrying the context opacity,
// offset, scale and rotation, unless the transform is the identity at full
// opacity.
class CCombinedTransformScope {
public:
    CCombinedTransformScope(
        CFrameOverlayDrawContext& context, const CFPoint& hotSpot, TransformSuppression suppression);
    ~CCombinedTransformScope();
    CCombinedTransformScope(const CCombinedTransformScope&) = delete;
    CCombinedTransformScope& operator=(const CCombinedTransformScope&) = delete;

    bool IsTransforming() const { return m_pTransform != nullptr; }

private:
    CFrameOverlayDrawContext& m_Context;
    CFrameInterface* m_pSavedTarget;
    std::unique_ptr<COffsetRotateScaleProxyFrame> m_pTransform;
};

// Kinds that move everything they hold (nested option file, offset-scaled
// amount): drawing made at (X, Y) lands at (X + dx, Y + dy) through an
// offset proxy of (-dx, -dy).
class CSubtreeMoveScope {
public:
    CSubtreeMoveScope(CFrameOverlayDrawContext& context, int32_t dx, int32_t dy);
    ~CSubtreeMoveScope();
    CSubtreeMoveScope(const CSubtreeMoveScope&) = delete;
    CSubtreeMoveScope& operator=(const CSubtreeMoveScope&) = delete;

private:
    CFrameOverlayDrawContext& m_Context;
    CFrameInterface* m_pSavedTarget;
    std::unique_ptr<COffsetProxyFrame> m_pOffset;
};

// Whether a kind with this suppression skips the transform step now.
bool IsTransformSuppressed(const CFrameOverlayDrawContext& context, TransformSuppression suppression);

// A kind whose tool tip applies under the pointer writes it here: the
// translated tool tip, substituted, becomes the hover text (the last one
// drawn wins). Nothing without a pointer position.
void SetOverlayHoverText(CFrameOverlayDrawContext& context, const CJString& translatedToolTip);
