// Blurs the target frame's pixels in place with a radius; the blur effect
// passes mode 2. The blur is not built yet: Render leaves the frame as it is
// and answers false.
#pragma once

#include <cstdint>

#include "graphics/frames/RenderableObject.h"

class CBlurRenderer : public CRenderableObject {
    DECLARE_CLASS_INFO(CBlurRenderer)

public:
    explicit CBlurRenderer(float radius = 1.0f, uint32_t mode = 0);
    ~CBlurRenderer() override;

    bool Render(CFrameInterface* target) override;

    float m_Radius;
    uint32_t m_Mode;
};
