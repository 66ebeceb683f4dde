// Blurs a whole 32-bit frame in place; it draws no shape. Blend flag 4
// chooses the recursive Gaussian (float radius), otherwise a stack blur
// (tent weights, radius rounded to whole pixels, at most 254). Both average
// the colour weighted by alpha, so transparent pixels do not darken their
// neighbours. The blur effect passes flags 2.
#pragma once

#include <cstdint>

#include "graphics/frames/RenderableObject.h"

class CBlurRenderer : public CRenderableObject {
    DECLARE_CLASS_INFO(CBlurRenderer)

public:
    // The flags become the renderable's blend flags (m_Flags), which Render
    // reads; m_Mode keeps the word as given.
    explicit CBlurRenderer(float radius = 0.0f, uint32_t flags = 0);
    ~CBlurRenderer() override;

    // True, except that a target without plain 32-bit pixels is left as it
    // is and answers false. A radius not above 0 does nothing (true).
    bool Render(CFrameInterface* target) override;

    float m_Radius;
    uint32_t m_Mode;
};

// One stack-blur pass over a line of count pixels, step bytes apart, in
// place; radius is capped at 254, and 0 leaves the line as it is. Exposed
// for tests of the per-line rule.
void StackBlurLine(uint8_t* first, uint32_t count, intptr_t step, uint32_t radius);
