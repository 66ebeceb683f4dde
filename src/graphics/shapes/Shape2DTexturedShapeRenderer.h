// Fills a shape with a texture frame repeated (or, with flag 4, mirrored)
// endlessly across the plane. The pattern is fixed to the target's frame
// coordinates: moving the renderer moves the filled area, not the pattern.
// The blend flags (1 additive, 2 destination alpha) and the colour choose
// the transformed blit's pixel format. The tile-texture policy sets the
// fields directly.
#pragma once

#include <cstdint>

#include "graphics/frames/RenderableObject.h"

namespace Marolvent {
class CShape2D;
}

class CShape2DTexturedShapeRenderer : public CRenderableObject {
    DECLARE_CLASS_INFO(CShape2DTexturedShapeRenderer)

public:
    CShape2DTexturedShapeRenderer() = default;
    ~CShape2DTexturedShapeRenderer() override;

    // False without a texture, a shape or points, for an empty texture or
    // one that cannot be made 32-bit, and (with an empty drawn rectangle)
    // when drawing into a target that is not plain 32-bit or a shape with a
    // coordinate that is not finite. Otherwise true, also when only
    // measuring. A texture of another depth is converted to 32 bits in place.
    bool Render(CFrameInterface* target) override;

    // Neither is owned.
    CFrameInterface* m_pTexture = nullptr;
    const Marolvent::CShape2D* m_pShape = nullptr;
    // Added to the target's frame coordinates to find the texture pixel.
    int32_t m_TextureOffsetX = 0;
    int32_t m_TextureOffsetY = 0;
};
