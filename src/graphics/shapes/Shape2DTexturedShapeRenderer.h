// Fills a shape with a texture frame repeated across the plane from an
// offset. The tile-texture policy sets the fields directly (flags 2).
// Rasterising is not built yet: Render draws nothing and answers false.
#pragma once

#include "graphics/frames/RenderableObject.h"

namespace Marolvent {
class CShape2D;
}

class CShape2DTexturedShapeRenderer : public CRenderableObject {
    DECLARE_CLASS_INFO(CShape2DTexturedShapeRenderer)

public:
    CShape2DTexturedShapeRenderer() = default;
    ~CShape2DTexturedShapeRenderer() override;

    bool Render(CFrameInterface* target) override;

    // Neither is owned.
    CFrameInterface* m_pTexture = nullptr;
    const Marolvent::CShape2D* m_pShape = nullptr;
    float m_TextureOffsetX = 0.0f;
    float m_TextureOffsetY = 0.0f;
};
