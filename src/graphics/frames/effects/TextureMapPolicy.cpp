/*
 * Draws a texture into a frame that the caller has sized, placed and cleared, with one Render call
 * per policy. Tiling renders a rectangle shape with the texture as its fill; stretching works out
 * a scale and position and renders a single transformed blit. Both use the shared effect flags and
 * take positions in frame coordinates, so the target's offset counts as well as its size.
 */
#include "graphics/frames/effects/TextureMapPolicy.h"

#include <algorithm>

#include "foundation/math/Color.h"
#include "foundation/math/Random.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/effects/FrameEffect.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DTexturedShapeRenderer.h"
#include "objects/properties/BoolProperty.h"

DEFINE_ABSTRACT_CLASS_INFO(CFrameEffectTextureMapPolicy, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffectTextureMapPolicy)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CFrameEffectTileTexture, CFrameEffectTextureMapPolicy, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffectTileTexture)
    classInfo.AddProperty(
        new CBoolProperty("Randomize Tile Offset", PROPERTY_FIELD(m_bRandomizeTileOffset), 1, 1, nullptr));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CFrameEffectStretchTexture, CFrameEffectTextureMapPolicy, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffectStretchTexture)
    classInfo.AddProperty(new CBoolProperty(
        "Stretch To Original Size", PROPERTY_FIELD(m_bStretchToOriginalSize), 1, 0, nullptr));
END_CLASS_PROPERTIES()

namespace {

// The texture's span in pixels never counts below this, so a texture one
// pixel wide scales by a large finite factor instead of dividing by zero.
constexpr float kMinTextureSpan = 0.001f;

} // namespace

CFrameEffectTextureMapPolicy::~CFrameEffectTextureMapPolicy() = default;

CFrameEffectTileTexture::~CFrameEffectTileTexture() = default;

void CFrameEffectTileTexture::MapTexture(CFrame*, CFrameInterface* texture, CFrameInterface* target)
{
    CRect rect;
    target->GetRect(rect);
    Marolvent::CShape2D shape(1, 10);
    shape.MoveTo(float(rect.left), float(rect.top));
    shape.LineTo(float(rect.right), float(rect.top));
    shape.LineTo(float(rect.right), float(rect.bottom));
    shape.LineTo(float(rect.left), float(rect.bottom));
    shape.Close();

    CShape2DTexturedShapeRenderer renderer;
    renderer.m_pShape = &shape;
    renderer.m_pTexture = texture;
    renderer.m_Flags = kFrameEffectBlitFlags;
    // With the switch off no numbers are drawn, so it also changes what later users of the shared
    // generator get.
    if (m_bRandomizeTileOffset) {
        // The order of the draws is part of the shared generator's sequence.
        CRandom& random = GetGlobalRandom();
        const uint32_t offsetY = random.GetInt(texture->GetHeight());
        const uint32_t offsetX = random.GetInt(texture->GetWidth());
        renderer.m_TextureOffsetX = int32_t(offsetX);
        renderer.m_TextureOffsetY = int32_t(offsetY);
    }
    target->Render(&renderer);
}

CFrameEffectStretchTexture::~CFrameEffectStretchTexture() = default;

void CFrameEffectStretchTexture::MapTexture(CFrame* source, CFrameInterface* texture, CFrameInterface* target)
{
    // The reference gives position as well as size, so with the source chosen the target shows its
    // own part of a layout made for the whole source.
    CFrameInterface* reference = m_bStretchToOriginalSize ? static_cast<CFrameInterface*>(source) : target;
    const float textureWidth = float(texture->GetWidth());
    const float textureHeight = float(texture->GetHeight());
    const float referenceWidth = float(reference->GetWidth());
    const float referenceHeight = float(reference->GetHeight());
    // Dividing by the width less one makes the span between the outer pixel centres fill the
    // reference: 100 over a 51-pixel texture gives 100 / 50 = 2. A one-pixel texture gives 100 /
    // 0.001 = 100000.
    const float scaleX = referenceWidth / std::max(textureWidth - 1.0f, kMinTextureSpan);
    const float scaleY = referenceHeight / std::max(textureHeight - 1.0f, kMinTextureSpan);
    // Half of the excess goes to each side: 51 x 2 is 102, 2 more than 100, so the texture starts
    // 1 pixel before the reference.
    const float x = float(reference->GetOffsetX()) - (textureWidth * scaleX - referenceWidth) * 0.5f;
    const float y = float(reference->GetOffsetY()) - (textureHeight * scaleY - referenceHeight) * 0.5f;
    CBlitXParams stretch(texture, x, y, 0.0f, scaleX, scaleY, CColor(255, 255, 255, 255),
        kFrameEffectBlitFlags, 0.0f, 0.0f, true);
    target->Render(&stretch);
}
