// A shape holder for the shape editor's tests: it keeps the shape, and
// records every hand-over (the shape as text, and the flag) in order.
//
//   ShapeTestHolder holder(" :M 0, 0 :L 100, 0");
//   editor.SetEditedShape(&holder);
//   ...
//   EXPECT_EQ(holder.Last().m_Text, "[ ] :M 0, 0 :L 110, 0");
#pragma once

#include <string>
#include <vector>

#include "foundation/text/String.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DHolder.h"
#include "graphics/shapes/ShapeText.h"

namespace shape_test {

// The shape's one-line text form.
inline std::string TextOf(const Marolvent::CShape2D& shape)
{
    CJString text;
    Marolvent::AppendShapeText(shape, text);
    return text.GetCString();
}

inline Marolvent::CShape2D ShapeOf(const char* text)
{
    Marolvent::CShape2D shape(1, 10);
    Marolvent::ReadShapeText(shape, text);
    return shape;
}

class ShapeTestHolder : public CShape2DHolder {
public:
    struct HandOver {
        std::string m_Text;
        bool m_bFlag = false;
    };

    explicit ShapeTestHolder(const char* text = "[ ]")
        : m_Shape(ShapeOf(text))
    {
    }

    Marolvent::CShape2D* GetShape() override { return &m_Shape; }
    void SetShape(const Marolvent::CShape2D& shape, bool fromEditorTool) override
    {
        m_Shape.CopyFrom(shape);
        m_HandOvers.push_back({ TextOf(shape), fromEditorTool });
    }

    const HandOver& Last() const
    {
        static const HandOver s_None { "<none>", false };
        return m_HandOvers.empty() ? s_None : m_HandOvers.back();
    }
    std::string Text() const { return TextOf(m_Shape); }

    Marolvent::CShape2D m_Shape;
    std::vector<HandOver> m_HandOvers;
};

} // namespace shape_test
