// What the shape renderers share about their target frame and their own
// renderable fields: the frame's pixels wrapped for AGG with the clip box,
// the blend family chosen by the flags, the measured bounds of a path, and
// the draw flag and drawn rectangle kept in the renderable's base fields.
#pragma once

#include <agg_path_storage.h>
#include <agg_rendering_buffer.h>
#include <agg_trans_affine.h>
#include <cstdint>

#include "foundation/math/Rect.h"

class CFrameInterface;
class CRenderableObject;

// The blend families of the renderable's flag values 1 (additive) and 2
// (destination alpha).
enum class EShapeBlend { Plain, Additive, AlphaOver, AlphaAdditive };
EShapeBlend ChooseShapeBlend(uint32_t flags);

// The first bool of the renderable: false means Render only measures.
bool IsShapeDrawOn(const CRenderableObject& object);
// The rectangle a render covers, in the target's frame coordinates, kept in
// the renderable's four trailing words.
CRect GetShapeDrawnRect(const CRenderableObject& object);
void SetShapeDrawnRect(CRenderableObject& object, const CRect& rect);

// The integer bounds (floor of the least, ceiling of the greatest x and y,
// through f32) of the path's vertices under matrix; (0, 0, 0, 0) for an
// empty path. False when a vertex is not finite: such a path is not drawn.
bool GetTransformedPathBounds(agg::path_storage& path, const agg::trans_affine& matrix, CRect& out);

// The matrix of a renderable: scaled first, then moved to its position.
agg::trans_affine MakeShapeMatrix(float scale, float x, float y);

// A frame as AGG sees it, or nothing when AGG cannot draw into it.
class CShapeTarget {
public:
    // False for a missing frame, a frame without pixels, a compressed frame
    // or any depth but 32 bits: the pixel formats write 4-byte pixels.
    bool Attach(CFrameInterface* frame, const CRenderableObject& object);

    agg::rendering_buffer& GetBuffer() { return m_Buffer; }
    int32_t GetOffsetX() const { return m_OffsetX; }
    int32_t GetOffsetY() const { return m_OffsetY; }
    // Inclusive pixel box (AGG's convention): the whole frame, or the clip
    // rectangle moved into pixel coordinates; may be empty (x1 > x2).
    const agg::rect_i& GetClipBox() const { return m_ClipBox; }
    bool IsClipBoxEmpty() const { return m_ClipBox.x1 > m_ClipBox.x2 || m_ClipBox.y1 > m_ClipBox.y2; }

private:
    agg::rendering_buffer m_Buffer;
    int32_t m_OffsetX = 0;
    int32_t m_OffsetY = 0;
    agg::rect_i m_ClipBox {0, 0, -1, -1};
};
