/*
 * Combines several effects into one, for bounds and for drawing alike. Both methods run the
 * optional first effect, then feed its result to each layer that is set; GrowBounds must follow
 * the same path as Apply for a frame sized from it to hold what is drawn. List order is drawing
 * order, so later layers land on top of earlier ones.
 */
#include "graphics/frames/effects/FrameEffectLayer.h"

#include <algorithm>
#include <memory>

#include "graphics/frames/Frame.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"

DEFINE_CLASS_INFO(CFrameEffectLayer, CFrameEffect, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffectLayer)
    classInfo.AddProperty(
        new CPropertyArrayProperty("Layered Effects List", PROPERTY_ARRAY_FIELD(m_pLayeredEffects), true,
            new CPObjectProperty("Layered Effects", 0, sizeof(COwnedObjectPointer<CFrameEffect>), 0,
                CFrameEffect::SGetClassInfo(), 1),
            1));
    classInfo.AddProperty(new CPObjectProperty("Apply Before Layering",
        PROPERTY_FIELD(m_pApplyBeforeLayering), 0, CFrameEffect::SGetClassInfo(), 1));
END_CLASS_PROPERTIES()

CFrameEffectLayer::~CFrameEffectLayer() = default;

CRect& CFrameEffectLayer::GrowBounds(CRect& out, const CRect& in) const
{
    // A copy, so that out may be the same rectangle as in: in is last read before out is written.
    CRect base = in;
    if (m_pApplyBeforeLayering)
        m_pApplyBeforeLayering->GrowBounds(base, in);
    bool any = false;
    for (const COwnedObjectPointer<CFrameEffect>& layer : m_pLayeredEffects) {
        if (!layer)
            continue;
        CRect grown;
        layer->GrowBounds(grown, base);
        // The first layer replaces out, whose incoming value must not enter the union.
        if (!any) {
            out = grown;
            any = true;
            continue;
        }
        out.Set(std::min(out.left, grown.left), std::min(out.top, grown.top),
            std::max(out.right, grown.right), std::max(out.bottom, grown.bottom));
    }
    if (!any)
        out = base;
    return out;
}

void CFrameEffectLayer::Apply(CFrame* source, CFrameInterface* target)
{
    // Owns the intermediate frame until the layers have drawn from it.
    std::unique_ptr<CFrame> first;
    if (m_pApplyBeforeLayering)
        first.reset(m_pApplyBeforeLayering->ApplyToNewFrame(source));
    CFrame* layered = first ? first.get() : source;
    for (const COwnedObjectPointer<CFrameEffect>& layer : m_pLayeredEffects) {
        if (layer)
            layer->Apply(layered, target);
    }
}
