// CRenderableObject: anything that draws itself into a frame (transformed
// blits, the shape renderers). A frame's Render hands itself to the object.
//
// The field order is shared with the renderers built on it: the transformed
// blit keeps its mirror and blend bits in the flags.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "objects/reflection/ReflectionMacros.h"

class CFrameInterface;

class CRenderableObject : public CObject {
    DECLARE_CLASS_INFO(CRenderableObject)

public:
    CRenderableObject();
    // Copies every field.
    CRenderableObject(const CRenderableObject& other);
    CRenderableObject& operator=(const CRenderableObject&) = delete;
    ~CRenderableObject() override;

    // Draws into target; whether anything was drawn.
    virtual bool Render(CFrameInterface* target) = 0;
    // Renders into a one-pixel frame at (x, y) filled with a key colour that
    // no renderer draws; a hit is any change of it. out (may be null)
    // receives the pixel of a hit.
    virtual bool HitTest(int32_t x, int32_t y, CColor* out);

    uint32_t m_Flags = 0;
    CColor m_Color;
    float m_X = 0.0f;
    float m_Y = 0.0f;
    // The draw flag. Cleared, the renderer only measures: it draws nothing
    // and leaves the rectangle it would cover in m_Spare (the transformed
    // frame cache sizes its copies this way). Clipping is m_bClip's alone.
    bool m_bDraw = true;
    bool m_bClip = false;
    // In the target frame's coordinates; used while m_bClip is set.
    CRect m_ClipRect;
    // Belong to the renderers; only copied here.
    uint32_t m_Spare[4];
};
