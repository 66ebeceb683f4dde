#include "graphics/shapes/Shape2DFillRenderer.h"

DEFINE_CLASS_INFO(CShape2DFillRenderer, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShape2DFillRenderer)
END_CLASS_PROPERTIES()

CShape2DFillRenderer::~CShape2DFillRenderer() = default;

bool CShape2DFillRenderer::Render(CFrameInterface*)
{
    return false;
}
