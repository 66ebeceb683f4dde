// CFrameEffectLayer: a stack of effects, each drawn in turn into the same
// target ("Layered Effects List"), optionally all applied to what a first
// effect ("Apply Before Layering") made of the source.
#pragma once

#include "graphics/frames/effects/FrameEffect.h"
#include "objects/properties/PropertyArray.h"
#include "objects/reflection/OwnedObjectPointer.h"

class CFrameEffectLayer : public CFrameEffect {
    DECLARE_CLASS_INFO(CFrameEffectLayer)

public:
    CFrameEffectLayer() = default;
    ~CFrameEffectLayer() override;

    // The union of the layers' bounds for in, or for the first effect's
    // bounds of in when there is one; in itself (or those bounds) when no
    // layer is set.
    CRect& GrowBounds(CRect& out, const CRect& in) const override;
    void Apply(CFrame* source, CFrameInterface* target) override;

    COwnedObjectPointer<CFrameEffect> m_pApplyBeforeLayering;
    // Null elements are skipped.
    CPropertyArray<COwnedObjectPointer<CFrameEffect>> m_pLayeredEffects;
};
