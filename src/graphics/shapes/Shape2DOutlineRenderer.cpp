#include "graphics/shapes/Shape2DOutlineRenderer.h"

DEFINE_CLASS_INFO(CShape2DOutlineRenderer, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShape2DOutlineRenderer)
END_CLASS_PROPERTIES()

CShape2DOutlineRenderer::~CShape2DOutlineRenderer() = default;

bool CShape2DOutlineRenderer::Render(CFrameInterface*)
{
    return false;
}
