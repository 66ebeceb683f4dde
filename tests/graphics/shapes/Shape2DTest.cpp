#include <gtest/gtest.h>

#include <vector>

#include "graphics/frames/Frame.h"
#include "graphics/shapes/BlurRenderer.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "graphics/shapes/Shape2DTexturedShapeRenderer.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"

namespace {

struct Vertex {
    unsigned command;
    double x, y;
};

std::vector<Vertex> Vertices(agg::path_storage& path)
{
    std::vector<Vertex> out;
    path.rewind(0);
    double x, y;
    for (unsigned command = path.vertex(&x, &y); !agg::is_stop(command); command = path.vertex(&x, &y))
        out.push_back({command, x, y});
    return out;
}

TEST(Shape2D, BuildsAndAppendsAPath)
{
    Marolvent::CShape2D shape(1, 10);
    shape.Close(); // no points: nothing
    EXPECT_EQ(shape.GetPointCount(), 0u);
    shape.MoveTo(1.5f, 2.0f);
    shape.LineTo(10.0f, 2.0f);
    shape.LineToPoint(CFPoint {10.0f, 8.25f});
    shape.Close();
    EXPECT_EQ(shape.GetPointCount(), 4u);
    EXPECT_EQ(shape.GetVerbCount(), 4u);
    EXPECT_EQ(shape.GetPoint(3).x, 1.5f);

    agg::path_storage path;
    shape.AppendToPath(path);
    const std::vector<Vertex> v = Vertices(path);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].command, unsigned(agg::path_cmd_move_to));
    EXPECT_EQ(v[1].command, unsigned(agg::path_cmd_line_to));
    EXPECT_DOUBLE_EQ(v[2].y, 8.25);
    EXPECT_DOUBLE_EQ(v[3].x, 1.5);
}

TEST(Shape2D, CurvesAreFlattenedToTheirEnds)
{
    Marolvent::CShape2D shape;
    shape.MoveTo(0.0f, 0.0f);
    shape.QuadraticTo(CFPoint {50.0f, 100.0f}, CFPoint {100.0f, 0.0f});
    shape.CubicTo(CFPoint {120.0f, 50.0f}, CFPoint {180.0f, 50.0f}, CFPoint {200.0f, 0.0f});
    agg::path_storage path;
    shape.AppendToPath(path);
    const std::vector<Vertex> v = Vertices(path);
    ASSERT_GT(v.size(), 6u); // flattened into many segments
    EXPECT_EQ(v[0].command, unsigned(agg::path_cmd_move_to));
    bool reachedQuadraticEnd = false;
    for (size_t i = 1; i < v.size(); ++i) {
        EXPECT_EQ(v[i].command, unsigned(agg::path_cmd_line_to));
        reachedQuadraticEnd |= v[i].x == 100.0 && v[i].y == 0.0;
    }
    EXPECT_TRUE(reachedQuadraticEnd);
    EXPECT_DOUBLE_EQ(v.back().x, 200.0);
    EXPECT_DOUBLE_EQ(v.back().y, 0.0);
}

TEST(ShapeRenderers, DefaultsAndClassRecords)
{
    CShape2DFillRenderer fill;
    EXPECT_EQ(fill.m_pShape, nullptr);
    EXPECT_EQ(fill.m_Scale, 1.0f);
    EXPECT_EQ(fill.m_Color.GetPixel32(), 0xFFFFFFFFu);
    CShape2DOutlineRenderer outline;
    EXPECT_EQ(outline.m_LineWidth, 1.0f);
    EXPECT_EQ(outline.m_Scale, 1.0f);
    CBlurRenderer blur(2.5f, 2);
    EXPECT_EQ(blur.m_Radius, 2.5f);
    EXPECT_EQ(blur.m_Mode, 2u);

    for (CClassInfo* info : {CShape2DFillRenderer::SGetClassInfo(), CShape2DOutlineRenderer::SGetClassInfo(),
                             CShape2DTexturedShapeRenderer::SGetClassInfo(), CBlurRenderer::SGetClassInfo()}) {
        EXPECT_TRUE(info->IsDerivedFrom(CRenderableObject::SGetClassInfo())) << info->GetName();
        CObject* made = info->CreateObject();
        ASSERT_NE(made, nullptr) << info->GetName();
        EXPECT_EQ(made->GetClassInfo(), info);
        delete made;
    }
    EXPECT_EQ(fill.GetClassInfo(), CShape2DFillRenderer::SGetClassInfo());
}

TEST(ShapeRenderers, TheFrameDrawsLinesThroughTheOutlineRenderer)
{
    // Rasterising is not built yet: the line reaches the renderer, which
    // leaves the frame unchanged, and a hit test of a fill finds nothing.
    CFrame frame;
    frame.Create(16, 16, 32);
    frame.DrawLineF(1.0f, 1.0f, 12.0f, 9.0f, CColor(255, 255, 255, 255), 2.0f);
    EXPECT_FALSE(frame.HasVisiblePixels());
    CShape2DFillRenderer fill;
    EXPECT_FALSE(fill.HitTest(3, 3, nullptr));
}

} // namespace
