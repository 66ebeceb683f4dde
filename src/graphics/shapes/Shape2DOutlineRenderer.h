// Strokes a shape's path with a width in the renderable's colour,
// anti-aliased. Rasterising is not built yet: Render draws nothing and
// answers false.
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

    bool Render(CFrameInterface* target) override;

    // Not owned.
    const Marolvent::CShape2D* m_pShape = nullptr;
    float m_LineWidth = 1.0f;
    float m_Scale = 1.0f;
};
