// CBlitXParams: draws one frame onto another rotated, scaled, mirrored,
// tinted, additively or composed with the target's alpha. Draws that need no
// transform go through the ordinary blit modes; the rest through AGG and the
// BlitX pipelines. Callers build one (usually on the stack) and hand it to
// the target's Render.
//
// Base fields as used here: m_Flags holds the blit flags (1 additive, 2
// destination alpha, 4 and 8 mirror about the hot spot, 16 Blackman filter);
// m_bDraw is the draw flag (false: only measure); m_bClip and m_ClipRect
// clip the destination; m_Spare holds the drawn rectangle.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "graphics/frames/RenderableObject.h"

class CBlitXParams : public CRenderableObject {
    DECLARE_CLASS_INFO(CBlitXParams)

public:
    CBlitXParams() = default;
    CBlitXParams(CFrameInterface* source, float x, float y, float rotation, float scaleX, float scaleY,
        const CColor& color, uint32_t flags, float hotSpotX, float hotSpotY, bool draw);
    ~CBlitXParams() override;

    // Results: true with an empty drawn rectangle when the draw is invisible
    // or culled; false with an empty rectangle for a missing source, the
    // target as source, a scale not above 0, a source that cannot be made
    // 32-bit, or (when drawing) a target that is not plain 32-bit. The fast
    // path answers the blit's result (false when only measuring); the
    // transformed path answers true.
    bool Render(CFrameInterface* target) override;
    // Whether the source pixel under target point (x, y) has alpha above 0;
    // false when a scale is not above 0.
    bool HitTest(int32_t x, int32_t y, CColor* out) override;
    // The inverse transform of a target point, into the source's frame
    // coordinates.
    void MapToSource(const CFPoint& target, CFPoint& source) const;

    CRect GetDrawnRect() const;

    // Not owned.
    CFrameInterface* m_pSource = nullptr;
    // Degrees; positive turns clockwise on screen.
    float m_Rotation = 0.0f;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    // In the source's frame coordinates: placed at (m_X, m_Y), and the centre
    // of rotation, scaling and mirroring.
    float m_HotSpotX = 0.0f;
    float m_HotSpotY = 0.0f;

private:
    void SetDrawnRect(const CRect& rect);
    bool RenderFast(CFrameInterface* target, CFrameInterface* source);
    // The transformed path; writes the drawn rectangle.
    void DrawTransformed(CFrameInterface* target, CFrameInterface* source, float pivotX, float pivotY,
        float scaleX, float scaleY, float angle);
};

// Converts a source that is not plain 32-bit to 32 bits in place, keeping
// its offsets, through "Normal" or else "Transparent Mask". False (source
// untouched) when it is not a CFrame or neither mode can draw it.
bool MakeBlitXSource32(CFrameInterface* source);
