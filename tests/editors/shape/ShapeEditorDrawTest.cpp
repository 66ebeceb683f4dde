// How the shape editor draws, pixel by pixel at scale 1 in a 32-bit frame:
// green lines (the highlighted one two pixels wide), yellow curve handles,
// a point as a 2 x 2 white block, a selected point's frame from (x - 2,
// y - 2) to (x + 4, y + 4) (red while a drop is pending), the context point
// in its own colour and the grey rubber line while an outline is clicked
// out. And the golden picture of the editor's frame in use.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "editors/shape/Shape2DContainer.h"
#include "editors/shape/Shape2DEditor.h"
#include "editors/shape/Shape2DEditorFrame.h"
#include "editors/shape/ShapeEditorScene.h"
#include "editors/shape/ShapeTestHolder.h"
#include "editors/support/ClassicWindowLook.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2DProperty.h"
#include "objects/reflection/ClassInfo.h"

namespace shape_test {
namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kContextRed = 0xFF6060;
constexpr uint32_t kDropRed = 0xFF0000;
constexpr uint32_t kRubberGrey = 0xC8C8C8;

class ShapeDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        m_Frame.Create(200, 120, 32);
        m_Frame.FillWithColor(CColor(0, 0, 0, 255));
    }
    void Draw(const CShape2DEditor& editor) { editor.DrawShape(&m_Frame, {}, 1.0f); }
    uint32_t Pixel(int32_t x, int32_t y) const
    {
        CColor c;
        m_Frame.GetPixelColor(x, y, c);
        return (c.GetRed() << 16) | (c.GetGreen() << 8) | c.GetBlue();
    }

    CFrame m_Frame;
    CShape2DEditor m_Editor;
};

TEST_F(ShapeDrawing, LinesHandlesPointsAndTheMarksOfTheContextAndTheSelection)
{
    ShapeTestHolder holder("[ ] :M 20, 20 :L 120, 20 :C 150, 20, 150, 60 :L 20, 60");
    m_Editor.SetEditedShape(&holder);
    m_Editor.PressLeft({ 20, 60 }, {});
    m_Editor.EndDrag();
    // The context point is point 1; its line, segment 1, is highlighted.
    m_Editor.BeginContext({ 121, 21 });
    ASSERT_EQ(m_Editor.GetHighlightedSegment(), 1);
    Draw(m_Editor);

    EXPECT_EQ(Pixel(70, 20), kGreen);
    EXPECT_EQ(Pixel(70, 21), kGreen) << "the highlighted line is two pixels wide";
    EXPECT_EQ(Pixel(70, 22), kBlack);
    EXPECT_EQ(Pixel(70, 60), kGreen);
    EXPECT_EQ(Pixel(70, 61), kBlack) << "any other line one pixel";
    EXPECT_EQ(Pixel(135, 20), kYellow) << "from the curve's start to its control point";
    EXPECT_EQ(Pixel(150, 45), kYellow) << "from the control point to the curve's end";

    // Point 0: a 2 x 2 block.
    for (const auto& [x, y] : { std::pair(20, 20), std::pair(21, 20), std::pair(20, 21), std::pair(21, 21) })
        EXPECT_EQ(Pixel(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(Pixel(19, 19), kBlack);
    EXPECT_EQ(Pixel(22, 19), kBlack);
    // Point 1 is the context point.
    EXPECT_EQ(Pixel(121, 21), kContextRed);
    // Point 3 (20, 60) is selected: its frame covers 18..23 both ways.
    for (const auto& [x, y] : { std::pair(18, 58), std::pair(23, 58), std::pair(18, 63), std::pair(23, 63),
             std::pair(20, 58), std::pair(18, 61) })
        EXPECT_EQ(Pixel(x, y), kWhite) << x << "," << y;
    EXPECT_EQ(Pixel(19, 59), kBlack) << "a frame, not a block";
    EXPECT_EQ(Pixel(24, 64), kBlack);
    EXPECT_EQ(Pixel(17, 57), kBlack);
}

TEST_F(ShapeDrawing, APendingDropMarksTheDraggedPointRedAndCreatingShowsTheRubberLine)
{
    ShapeTestHolder holder("[ ] :M 20, 20 :L 120, 20 :L 120, 80");
    m_Editor.SetEditedShape(&holder);
    m_Editor.PressLeft({ 120, 80 }, {});
    m_Editor.DragTo({ 22, 22 });
    ASSERT_TRUE(m_Editor.IsDropPending());
    Draw(m_Editor);
    EXPECT_EQ(Pixel(20, 20), kDropRed);
    EXPECT_EQ(Pixel(25, 25), kDropRed);
    EXPECT_EQ(Pixel(25, 20), kDropRed);

    ShapeTestHolder fresh;
    CShape2DEditor creating;
    creating.SetEditedShape(&fresh);
    creating.PressLeft({ 30, 90 }, {});
    creating.PressLeft({ 90, 90 }, {});
    creating.TrackPointer({ 90, 110 });
    Draw(creating);
    EXPECT_EQ(Pixel(90, 100), kRubberGrey) << "from the last point to the pointer";
    EXPECT_EQ(Pixel(60, 90), kGreen);
}

// The frame over a container's shape: a closed outline with a quadratic and
// a cubic, its first point selected and the context menu open on the
// quadratic's end, whose segment is highlighted.
class ShapeEditorGolden : public ShapeEditorScene {
protected:
    void SetUp() override
    {
        ShapeEditorScene::SetUp();
        m_pLook = std::make_unique<editors_test::ScopedClassicWindowLook>();
    }
    void TearDown() override
    {
        ShapeEditorScene::TearDown();
        m_pLook.reset();
    }

    std::unique_ptr<editors_test::ScopedClassicWindowLook> m_pLook;
};

TEST_F(ShapeEditorGolden, TheFrameWithAnOutlineASelectionAndTheContextMenu)
{
    CShape2DContainer container;
    container.m_Shape.CopyFrom(ShapeOf("[ ] :M 40, 60 :L 200, 40 :C 280, 60, 260, 160 :Q 240, 240, 160, 260, "
                                       "100, 220 :L 40, 240 :L 40, 60"));
    auto* property
        = static_cast<CShape2DProperty*>(CShape2DContainer::SGetClassInfo()->FindProperty("Shape"));
    m_pHost->Close();
    auto* frame = new CShape2DEditorFrame(nullptr, property, &container, &container);
    Screen()->AddChildOnTop(frame, kPlaceNone);
    RunFrame();
    CPropertyShapeEditor* tool = frame->GetTool();
    const CRect& area = tool->GetScreenRect();
    Click(area.left + 40, area.top + 60);
    Click(area.left + 260, area.top + 160, SDL_BUTTON_RIGHT);
    MoveTo(area.left + 500, area.top + 300);
    RunFrames(2);
    ASSERT_NE(tool->GetContextMenu(), nullptr);
    SavePicture("shape_editor");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "editors/shape_editor"));
}

} // namespace
} // namespace shape_test
