// Shape text from object files: read it, write it back, edit it, and draw it
// filled and outlined into a small frame. Huge, infinite and NaN numbers
// must neither crash nor hang the renderers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "graphics/shapes/ShapeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Marolvent::CShape2D shape(1, 10);
    Marolvent::ReadShapeText(shape, text.c_str());
    CJString written;
    Marolvent::AppendShapeText(shape, written);
    Marolvent::CShape2D again(1, 10);
    Marolvent::ReadShapeText(again, written.GetCString());

    CFrame frame;
    frame.Create(24, 16, 32);
    frame.SetOffset(-3, 2);
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    fill.m_Flags = size & 3;
    frame.Render(&fill);
    CShape2DOutlineRenderer outline;
    outline.m_pShape = &shape;
    outline.m_LineWidth = float(size % 7) * 0.75f;
    outline.m_Flags = (size >> 2) & 3;
    frame.Render(&outline);
    frame.DrawLineF(shape.GetLength(), 1.0f, 5.0f, shape.GetPointAtDistance(3.0f).y, OpaqueWhite, 1.0f);

    if (shape.GetVerbCount() > 0) {
        shape.SplitSegment(uint32_t(size % shape.GetVerbCount()), 0.5f);
        shape.ChangeSegmentType(0, uint32_t(size % 4));
        float t = 0.0f;
        shape.FindNearestSegment(CFPoint {1.0f, 2.0f}, &t);
        shape.DeletePoint(uint32_t(size % (shape.GetPointCount() + 1)));
    }
    return 0;
}
