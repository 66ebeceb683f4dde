#include "graphics/shapes/Shape2DTexturedShapeRenderer.h"

DEFINE_CLASS_INFO(CShape2DTexturedShapeRenderer, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShape2DTexturedShapeRenderer)
END_CLASS_PROPERTIES()

CShape2DTexturedShapeRenderer::~CShape2DTexturedShapeRenderer() = default;

bool CShape2DTexturedShapeRenderer::Render(CFrameInterface*)
{
    return false;
}
