#include "graphics/shapes/BlurRenderer.h"

DEFINE_CLASS_INFO(CBlurRenderer, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBlurRenderer)
END_CLASS_PROPERTIES()

CBlurRenderer::CBlurRenderer(float radius, uint32_t mode)
    : m_Radius(radius)
    , m_Mode(mode)
{
}

CBlurRenderer::~CBlurRenderer() = default;

bool CBlurRenderer::Render(CFrameInterface*)
{
    return false;
}
