// Strokes a shape's outlines with an anti-aliased line of a width, in the
// renderable's colour, into a 32-bit frame, with the blend families of the
// fill renderer. Every outline is an open polyline from its move to its
// last point: a closed shape meets its start without a join.
//
// The line profile is shared by all outline renderers and rebuilt only when
// the width changes; each blend family keeps its own path and rasteriser.
// Outline renders do not nest.
#pragma once

#include "graphics/frames/RenderableObject.h"

namespace Marolvent {
class CShape2D;
}

class CShape2DOutlineRenderer : public CRenderableObject {
    DECLARE_CLASS_INFO(CShape2DOutlineRenderer)

public:
    CShape2DOutlineRenderer() = default;
    ~CShape2DOutlineRenderer() override;

    // False when the width is not above 0 or there is no shape or point
    // (the drawn rectangle untouched), and with an empty drawn rectangle
    // when drawing into a target AGG cannot draw into (not plain 32-bit) or
    // a shape with a coordinate that is not finite. Otherwise true, also
    // when the draw flag only asked for the drawn rectangle.
    bool Render(CFrameInterface* target) override;

    // How many times the shared line profile was built; tests watch it.
    static uint32_t GetProfileBuildCount();

    // Not owned.
    const Marolvent::CShape2D* m_pShape = nullptr;
    float m_LineWidth = 1.0f;
    float m_Scale = 1.0f;
};
