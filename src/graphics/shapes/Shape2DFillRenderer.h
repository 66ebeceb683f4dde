// Fills a shape in the renderable's colour, anti-aliased, by the non-zero
// rule, into a 32-bit frame. The blend flags choose the family: 1 additive,
// 2 composition with the destination's alpha. Shape coordinates are scaled,
// then moved to the renderable's position, in the target's frame
// coordinates.
//
// The AGG path, rasteriser and scan line are shared by all fill renderers
// and kept for the process's life so their blocks are reused: fill renders
// do not nest.
#pragma once

#include "graphics/frames/RenderableObject.h"

namespace Marolvent {
class CShape2D;
}

class CShape2DFillRenderer : public CRenderableObject {
    DECLARE_CLASS_INFO(CShape2DFillRenderer)

public:
    CShape2DFillRenderer() = default;
    ~CShape2DFillRenderer() override;

    // False without a shape or verbs, and (leaving an empty drawn rectangle)
    // when drawing into a target AGG cannot draw into (not plain 32-bit) or
    // a shape with a coordinate that is not finite. Otherwise true, also
    // when the draw flag only asked for the drawn rectangle.
    bool Render(CFrameInterface* target) override;

    // Not owned.
    const Marolvent::CShape2D* m_pShape = nullptr;
    float m_Scale = 1.0f;
};
