// Fills a shape in the renderable's colour. Rasterising is not built yet:
// Render draws nothing and answers false.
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

    bool Render(CFrameInterface* target) override;

    // Not owned.
    const Marolvent::CShape2D* m_pShape = nullptr;
    float m_Scale = 1.0f;
};
