/*
 * Reads the shape straight from the edited object's memory at each draw and renders its outline
 * fitted to the preview. The width is worked out once, at construction; a shape that changes later
 * is scaled into that same width.
 */
#include "editors/shape/ShapePropertyEditorPreview.h"

#include <cmath>

#include "graphics/frames/FrameInterface.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "graphics/shapes/Shape2DProperty.h"

using Marolvent::CShape2D;

namespace {

struct Bounds {
    float m_Left = 0.0f;
    float m_Top = 0.0f;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
};

Bounds BoundsOf(const CShape2D& shape)
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    shape.GetBoundsF(left, top, right, bottom);
    return { left, top, right - left, bottom - top };
}

} // namespace

// The width is computed by reading the shape, so the property and object members must stay
// declared before m_PreviewWidth.
CShapePropertyEditorPreview::CShapePropertyEditorPreview(
    CJWindow* themeParent, CShape2DProperty* property, void* editedObject)
    : CJWindow(themeParent)
    , m_pProperty(property)
    , m_pEditedObject(editedObject)
    , m_PreviewWidth(WidthFor(GetShape()))
{
    SetSize(m_PreviewWidth, kHeight);
}

CShapePropertyEditorPreview::~CShapePropertyEditorPreview() = default;

const CShape2D& CShapePropertyEditorPreview::GetShape() const
{
    return *reinterpret_cast<const CShape2D*>(
        static_cast<const char*>(m_pEditedObject) + m_pProperty->GetFieldOffset());
}

int32_t CShapePropertyEditorPreview::WidthFor(const CShape2D& shape)
{
    const Bounds bounds = BoundsOf(shape);
    // Written as a negation so that a height that is no number is turned away too.
    if (!(bounds.m_Height > 0.0f))
        return 0;
    // A shape 100 wide and 50 high gets 22 * 100 / 50 = 44 pixels.
    const float width = std::ceil(float(kHeight) * bounds.m_Width / bounds.m_Height);
    // Also what a width that is no number, or infinite, gets.
    if (!(width <= float(kMaximumWidth)))
        return kMaximumWidth;
    return width > 0.0f ? int32_t(width) : 0;
}

CShapePropertyEditorPreview::Placement CShapePropertyEditorPreview::PlaceShape(
    const CShape2D& shape, int32_t previewWidth)
{
    Placement placement;
    const Bounds bounds = BoundsOf(shape);
    if (!(bounds.m_Height > 0.0f))
        return placement;
    // The smaller scale wins, so neither side overflows. A shape of 1000 by 50 in 200 pixels could
    // take 0.44 by height but only 0.2 by width; it is drawn 10 pixels high, and from a top left
    // corner at the origin m_X is 0 and m_Y is 6.
    float scale = float(kHeight) / bounds.m_Height;
    if (bounds.m_Width > 0.0f && float(previewWidth) / bounds.m_Width < scale)
        scale = float(previewWidth) / bounds.m_Width;
    // The shape's centre lands on the preview's centre.
    placement.m_bDrawn = true;
    placement.m_Scale = scale;
    placement.m_X = float(previewWidth) * 0.5f - (bounds.m_Left + bounds.m_Width * 0.5f) * scale;
    placement.m_Y = float(kHeight) * 0.5f - (bounds.m_Top + bounds.m_Height * 0.5f) * scale;
    return placement;
}

void CShapePropertyEditorPreview::Draw(CFrameInterface* frame)
{
    const CShape2D& shape = GetShape();
    const Placement placement = PlaceShape(shape, m_PreviewWidth);
    if (!placement.m_bDrawn || !frame)
        return;
    CShape2DOutlineRenderer renderer;
    renderer.m_pShape = &shape;
    renderer.m_LineWidth = 1.0f;
    renderer.m_Scale = placement.m_Scale;
    renderer.m_X = placement.m_X;
    renderer.m_Y = placement.m_Y;
    frame->Render(&renderer);
}
