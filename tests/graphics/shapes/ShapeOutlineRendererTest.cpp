/*
 * Renders stroked paths with CShape2DOutlineRenderer and checks which inputs it refuses, how far
 * its drawn rectangle reaches, when it rebuilds its line profile, and how additive strokes
 * saturate. The tests set public fields on the renderer, pass it to CFrame::Render and then look
 * at the return value, the drawn rectangle and the pixels. The profile build counter is static and
 * outlives each test, so it is compared with an earlier reading and not with a fixed number. The
 * last test reaches the same kind of drawing through CFrame::DrawLineF.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "graphics/shapes/ShapeTarget.h"

namespace {

using Marolvent::CShape2D;

void Square(CShape2D& shape, float left, float top, float size)
{
    shape.Clear();
    shape.MoveTo(left, top);
    shape.LineTo(left + size, top);
    shape.LineTo(left + size, top + size);
    shape.LineTo(left, top + size);
    shape.Close();
}

void ExpectRect(const CRect& rect, int32_t l, int32_t t, int32_t r, int32_t b)
{
    EXPECT_EQ(rect.left, l);
    EXPECT_EQ(rect.top, t);
    EXPECT_EQ(rect.right, r);
    EXPECT_EQ(rect.bottom, b);
}

TEST(ShapeOutlineRenderer, RefusesWidthsShapesAndTargetsItCannotDraw)
{
    CShape2D shape;
    Square(shape, 0.0f, 0.0f, 10.0f);
    CShape2DOutlineRenderer outline;
    outline.m_pShape = &shape;
    CRect marker;
    marker.Set(1, 2, 3, 4);
    CFrame frame;
    frame.Create(16, 16, 32);
    // NAN is listed because it compares false with everything: a plain "width <= 0" check would
    // let it through.
    for (float width : {0.0f, -2.0f, NAN}) {
        // Set again on each pass, so each width has to show by itself that its refusal leaves the
        // old rectangle alone.
        SetShapeDrawnRect(outline, marker);
        outline.m_LineWidth = width;
        EXPECT_FALSE(frame.Render(&outline)) << width;
        ExpectRect(GetShapeDrawnRect(outline), 1, 2, 3, 4);
    }
    // Back to a usable width, so the next two refusals can come only from the shape.
    outline.m_LineWidth = 1.0f;
    CShape2D empty;
    outline.m_pShape = &empty;
    EXPECT_FALSE(frame.Render(&outline));
    outline.m_pShape = nullptr;
    EXPECT_FALSE(frame.Render(&outline));

    // A move alone draws nothing but succeeds.
    CShape2D dot;
    dot.MoveTo(3.0f, 3.0f);
    outline.m_pShape = &dot;
    EXPECT_TRUE(frame.Render(&outline));
    EXPECT_FALSE(frame.HasVisiblePixels());

    outline.m_pShape = &shape;
    for (uint32_t depth : {8u, 16u, 24u}) {
        CFrame other;
        other.Create(16, 16, depth);
        EXPECT_FALSE(other.Render(&outline)) << depth;
        EXPECT_FALSE(other.HasVisiblePixels()) << depth;
        // A refused depth empties the rectangle, whereas a refused width keeps it.
        EXPECT_TRUE(GetShapeDrawnRect(outline).IsEmpty());
    }

    shape.LineTo(INFINITY, 2.0f);
    EXPECT_FALSE(frame.Render(&outline));
    // No earlier render here put a pixel into this frame, so the check also covers the refusals
    // above.
    EXPECT_FALSE(frame.HasVisiblePixels());
}

TEST(ShapeOutlineRenderer, DrawnRectangleGrowsByTheWidth)
{
    CShape2D shape;
    Square(shape, 0.0f, 0.0f, 10.0f);
    CShape2DOutlineRenderer outline;
    outline.m_pShape = &shape;
    outline.m_LineWidth = 2.5f;
    outline.m_bDraw = false; // measure only
    CFrame frame;
    frame.Create(16, 16, 32);
    EXPECT_TRUE(frame.Render(&outline));
    // The full width is added on each side, then rounded outwards: -2.5 becomes -3 and 12.5
    // becomes 13. Half the width would give -2 and 12.
    ExpectRect(GetShapeDrawnRect(outline), -3, -3, 13, 13);
    EXPECT_FALSE(frame.HasVisiblePixels());

    outline.m_bClip = true;
    outline.m_ClipRect.Set(0, 0, 5, 100);
    EXPECT_TRUE(frame.Render(&outline));
    // The grown rectangle -3..13 cut by the clip 0..5 by 0..100; the bottom edge 13 still comes
    // from the shape.
    ExpectRect(GetShapeDrawnRect(outline), 0, 0, 5, 13);

    // Drawn with the clip: nothing right of x = 5 changes.
    outline.m_bDraw = true;
    EXPECT_TRUE(frame.Render(&outline));
    EXPECT_TRUE(frame.HasVisiblePixels());
    for (int y = 0; y < 16; ++y)
        for (int x = 5; x < 16; ++x)
            EXPECT_EQ(frame.GetPixel(x, y), 0u) << x << "," << y;
}

TEST(ShapeOutlineRenderer, TheProfileIsRebuiltOnlyWhenTheWidthChanges)
{
    CShape2D shape;
    shape.MoveTo(1.0f, 1.0f);
    shape.LineTo(10.0f, 5.0f);
    CShape2DOutlineRenderer outline;
    outline.m_pShape = &shape;
    CFrame frame;
    frame.Create(16, 16, 32);
    outline.m_LineWidth = 3.0f;
    frame.Render(&outline);
    // Read after the first render, which has already made the profile for width 3 if it was
    // needed.
    uint32_t builds = CShape2DOutlineRenderer::GetProfileBuildCount();
    frame.Render(&outline);
    frame.Render(&outline);
    EXPECT_EQ(CShape2DOutlineRenderer::GetProfileBuildCount(), builds);
    // Each width differs from the one just before it, starting from 3. Going back to 3 and then 1
    // must build again, so a profile is not kept once the width has moved on.
    for (float width : {1.0f, 3.0f, 1.0f}) {
        outline.m_LineWidth = width;
        frame.Render(&outline);
        EXPECT_EQ(CShape2DOutlineRenderer::GetProfileBuildCount(), ++builds);
    }
}

TEST(ShapeOutlineRenderer, AdditiveWhiteOnWhiteChangesNothing)
{
    CFrame frame;
    frame.Create(16, 16, 32);
    frame.FillWithColor(CColor(255, 255, 255, 255));
    CShape2D shape;
    Square(shape, 2.0f, 2.0f, 10.0f);
    CShape2DOutlineRenderer outline;
    outline.m_pShape = &shape;
    outline.m_Flags = 1;
    outline.m_LineWidth = 2.0f;
    // Every channel is already 255, so a sum that wrapped round or a changed alpha would show as a
    // pixel that is no longer white.
    EXPECT_TRUE(frame.Render(&outline));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(frame.GetPixel(x, y), 0xFFFFFFFFu);
}

TEST(ShapeOutlineRenderer, TheFrameDrawsThirtyTwoBitLinesThroughIt)
{
    CFrame frame;
    frame.Create(16, 16, 32);
    // Row 4 spans y = 4 to 5, so a line of width 1 centred on 4.5 covers it exactly and gives the
    // full colour.
    frame.DrawLineF(1.0f, 4.5f, 14.0f, 4.5f, CColor(255, 0, 0, 255), 1.0f);
    // A one-pixel line along the middle of row 4.
    EXPECT_EQ(frame.GetPixel(7, 4), 0xFFFF0000u);
    // Alpha is masked out: the neighbouring rows are checked for colour alone.
    EXPECT_EQ(frame.GetPixel(7, 3) & 0xFFFFFF, 0u);
    EXPECT_EQ(frame.GetPixel(7, 5) & 0xFFFFFF, 0u);

    // Far-away ends are cut before the outline renderer walks them.
    frame.Clear();
    frame.DrawLineF(-1e9f, 8.5f, 1e9f, 8.5f, CColor(0, 255, 0, 255), 1.0f);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(frame.GetPixel(x, 8), 0xFF00FF00u) << x;
}

} // namespace
