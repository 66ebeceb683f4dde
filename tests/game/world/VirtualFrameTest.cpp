// The playfield's view arithmetic on its worked examples (a 3872 x 3232
// world seen through 800 x 600 centred on (100, 100)), its measures across
// the seams, and what it forwards to its target.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/RecordingFrame.h"
#include "game/WorldScene.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/shapes/Shape2DFillRenderer.h"

using namespace game_test;

namespace {

class VirtualFrameTest : public testing::Test {
protected:
    RecordingFrame m_Target;
    CVirtualFrame m_World { 3872, 3232, &m_Target };
};

CFPoint P(float x, float y)
{
    return CFPoint { x, y };
}

TEST_F(VirtualFrameTest, WorkedExamples)
{
    EXPECT_EQ(m_World.GetWidth(), 3872);
    EXPECT_EQ(m_World.GetViewport().right, 800);
    EXPECT_EQ(m_World.GetViewport().bottom, 600);

    m_World.CenterOn(100, 100);
    EXPECT_EQ(m_World.GetScrollX(), 3572.0f);
    EXPECT_EQ(m_World.GetScrollY(), 100.0f - 300.0f + 3232.0f);

    // 172 pixels left of the centre, across the seam.
    float x = 3800, y = 100;
    m_World.WorldToView(x, y);
    EXPECT_EQ(x, 228.0f);
    EXPECT_EQ(y, 300.0f);
    EXPECT_TRUE(m_World.IsPointVisible(P(3800, 100)));

    float squared = 0;
    EXPECT_EQ(m_World.GetDirectionAndDistance(P(3800, 100), P(100, 100), &squared), 0.0f);
    EXPECT_EQ(squared, 172.0f * 172.0f);
    EXPECT_EQ(m_World.GetDistanceSquared(P(3800, 100), P(100, 100)), 172.0f * 172.0f);

    // Exactly half a world right of the centre: drawn on the right.
    x = 100 + 1936;
    y = 100;
    m_World.WorldToView(x, y);
    EXPECT_EQ(x, 400.0f + 1936.0f);
    EXPECT_FALSE(m_World.IsPointVisible(P(2036, 100)));

    m_World.CenterOn(402, 300);
    EXPECT_EQ(m_World.GetScrollX(), 2.0f);
    m_World.Scroll(-5, 0);
    EXPECT_EQ(m_World.GetScrollX(), 3869.0f);
    m_World.Scroll(10, 0);
    EXPECT_EQ(m_World.GetScrollX(), 7.0f);
}

TEST_F(VirtualFrameTest, MeasuresTakeTheNearestCopyAndLeaveExactHalvesAlone)
{
    const struct {
        CFPoint from, to;
        CFPoint delta;
    } cases[] = {
        { P(10, 10), P(3862, 10), P(-20, 0) },
        { P(3862, 10), P(10, 10), P(20, 0) },
        { P(10, 3222), P(10, 5), P(0, 15) },
        { P(3870, 3230), P(2, 2), P(4, 4) },
        { P(100, 100), P(2036, 100), P(1936, 0) }, // exactly half: left alone
        { P(2036, 100), P(100, 100), P(-1936, 0) },
        { P(100, 100), P(2037, 100), P(-1935, 0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        CFPoint delta;
        m_World.GetWrappedDelta(delta, c.from, c.to);
        EXPECT_EQ(delta.x, c.delta.x);
        EXPECT_EQ(delta.y, c.delta.y);
        EXPECT_EQ(m_World.GetDistanceSquared(c.from, c.to), c.delta.x * c.delta.x + c.delta.y * c.delta.y);
        EXPECT_EQ(m_World.GetDirectionAndDistance(c.from, c.to, nullptr), FastAtan2(c.delta.y, c.delta.x));
    }
    EXPECT_EQ(m_World.GetAxisDistance({ 10, 10 }, { 3862, 3000 }), 20u);
    EXPECT_EQ(m_World.GetAxisDistance({ 10, 10 }, { 1000, 3222 }), 20u);
    EXPECT_EQ(m_World.GetAxisDistance({ 0, 0 }, { 1936, 1616 }), 1616u);
    EXPECT_EQ(m_World.GetAxisDistance({ 0, 0 }, { 1937, 1617 }), 1615u);
}

TEST_F(VirtualFrameTest, SmallSourcesTakeOneClippedBlitAtTheNearestCopy)
{
    CFrame sprite;
    sprite.Create(64, 64, 32);
    sprite.SetOffset(-32, -32);
    m_World.CenterOn(100, 100);
    // Straddling the world's right edge, 170 pixels left of the centre.
    EXPECT_TRUE(m_World.BlitAt(&sprite, 3802, 100, &CBlitNormal::GetInstance()));
    ASSERT_EQ(m_Target.m_Blits.size(), 1u);
    EXPECT_EQ(m_Target.m_Blits[0].destRect.left, 230 - 32);
    EXPECT_EQ(m_Target.m_Blits[0].destRect.top, 300 - 32);
    EXPECT_EQ(m_Target.m_Blits[0].destRect.GetWidth(), 64);

    // Half off the view's left edge: clipped, the source with it.
    m_Target.Forget();
    CRect source { -32, -32, 32, 32 };
    CRect dest { 3572 - 16, 100 - 32, 3572 - 16 + 64, 100 + 32 };
    EXPECT_TRUE(m_World.Blit(&sprite, &source, &dest, &CBlitNormal::GetInstance()));
    ASSERT_EQ(m_Target.m_Blits.size(), 1u);
    EXPECT_EQ(m_Target.m_Blits[0].destRect.left, 0);
    EXPECT_EQ(m_Target.m_Blits[0].sourceRect.left, -32 + 16);
    EXPECT_EQ(dest.left, 0) << "the destination is written back";

    // Wholly outside the view: nothing reaches the target.
    m_Target.Forget();
    EXPECT_FALSE(m_World.BlitAt(&sprite, 1500, 1500, &CBlitNormal::GetInstance()));
    EXPECT_TRUE(m_Target.m_Blits.empty());
}

TEST_F(VirtualFrameTest, AWorldSizedSourceIsDrawnAsUpToFourPiecesThatTileTheView)
{
    CFrame backdrop;
    backdrop.Create(3872, 3232, 32);
    const struct {
        CFPoint centre;
        size_t pieces;
    } cases[] = {
        { P(100, 100), 4 }, // the view holds the world's corner
        { P(100, 1600), 2 }, // only the left and right edges
        { P(1936, 100), 2 }, // only the top and bottom edges
        { P(1936, 1616), 1 }, // inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centre.x << "," << c.centre.y);
        m_Target.Forget();
        m_World.CenterOn(c.centre.x, c.centre.y);
        EXPECT_TRUE(m_World.BlitAt(&backdrop, 0, 0, &CBlitNormal::GetInstance()));
        ASSERT_EQ(m_Target.m_Blits.size(), c.pieces);
        // The pieces cover the view once each pixel.
        uint64_t area = 0;
        for (const auto& blit : m_Target.m_Blits) {
            EXPECT_GE(blit.destRect.left, 0);
            EXPECT_LE(blit.destRect.right, 800);
            area += uint64_t(blit.destRect.GetWidth()) * uint64_t(blit.destRect.GetHeight());
            // Each piece shows the world position its place in the view has.
            float x = float(blit.sourceRect.left), y = float(blit.sourceRect.top);
            m_World.WorldToView(x, y);
            EXPECT_EQ(int32_t(x), blit.destRect.left);
            EXPECT_EQ(int32_t(y), blit.destRect.top);
        }
        EXPECT_EQ(area, 800u * 600u);
    }
}

TEST_F(VirtualFrameTest, RendersLinesPixelsAndClearsAreMappedAndOnlyTransformedBlitsDraw)
{
    m_World.CenterOn(100, 100);
    CFrame sprite;
    sprite.Create(8, 8, 32);
    CBlitXParams blit(&sprite, 3800.0f, 100.5f, 30.0f, 1, 1, CColor(255, 255, 255, 255), 0, 0, 0, true);
    m_World.Render(&blit);
    ASSERT_EQ(m_Target.m_Renders.size(), 1u);
    EXPECT_EQ(m_Target.m_Renders[0].x, 228.0f);
    EXPECT_EQ(m_Target.m_Renders[0].y, 300.5f);
    EXPECT_EQ(m_Target.m_Renders[0].rotation, 30.0f);
    EXPECT_EQ(blit.m_X, 3800.0f) << "the caller's blit keeps its world position";

    Marolvent::CShape2D shape;
    AddRectangle(shape, 0, 0, 4, 4);
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    EXPECT_FALSE(m_World.Render(&fill));
    EXPECT_EQ(m_Target.m_Renders.size(), 1u);

    // A line across the seam: each end on its own.
    m_World.DrawLine(3800, 100, 150, 120, CColor(255, 0, 0, 255));
    m_World.DrawLineF(3800.5f, 100, 150, 120, CColor(255, 0, 0, 255), 1.0f);
    ASSERT_EQ(m_Target.m_Lines.size(), 2u);
    EXPECT_EQ(m_Target.m_Lines[0].x1, 228.0f);
    EXPECT_EQ(m_Target.m_Lines[0].x2, 450.0f);
    EXPECT_EQ(m_Target.m_Lines[0].y2, 320.0f);
    EXPECT_EQ(m_Target.m_Lines[1].x1, 228.5f);

    // Pixels inside the viewport only.
    m_World.SetViewport(0, 0, 400, 300);
    m_World.CenterOn(100, 100); // the view's centre is now (200, 150)
    m_World.SetPixel(100, 100, CColor(0, 255, 0, 255));
    m_World.SetPixel(350, 100, CColor(0, 255, 0, 255));
    ASSERT_EQ(m_Target.m_Points.size(), 1u);
    EXPECT_EQ(m_Target.m_Points[0].x, 200);
    EXPECT_EQ(m_Target.m_Points[0].y, 150);

    // Clears are mapped and clipped to the viewport.
    m_World.ClearRect(CRect { 3800, 90, 3900, 110 });
    ASSERT_EQ(m_Target.m_Clears.size(), 1u);
    EXPECT_EQ(m_Target.m_Clears[0].left, 28);
    EXPECT_EQ(m_Target.m_Clears[0].right, 128);
    m_World.ClearRect(CRect { 1000, 1000, 1010, 1010 });
    EXPECT_EQ(m_Target.m_Clears.size(), 1u);

    // The pixels are the target's.
    EXPECT_EQ(m_World.GetPixels(), m_Target.GetPixels());
    EXPECT_EQ(m_World.GetBytesPerPixel(), 4u);
    EXPECT_EQ(m_World.GetRowPitch(), 800u);
}

// Lines and pixels are mapped end by end and not clipped here: the target
// clips them, so whatever lies off it draws nothing outside it.
TEST_F(VirtualFrameTest, LinesAndPixelsFarOffTheTargetDrawOnlyWhatFallsOnIt)
{
    m_World.CenterOn(100, 100);
    const CColor red(255, 0, 0, 255);
    // From 1800 pixels left of the view's centre to 1800 right of it.
    m_World.DrawLine(100 - 1800 + 3872, 100, 100 + 1800, 100, red);
    m_World.DrawLineF(100 - 1800 + 3872, 110.5f, 100 + 1800, 110.5f, red, 3.0f);
    m_World.DrawLine(1500, 1500, 1900, 1700, red);
    m_World.DrawLineF(1500, 1500, 1900, 1700, red, 3.0f);
    for (int32_t x : { 0, 1, 400, 798, 799 }) {
        EXPECT_EQ(m_Target.m_Pixels.GetPixel(x, 300) & 0xFFFFFFu, 0xFF0000u) << x;
        EXPECT_NE(m_Target.m_Pixels.GetPixel(x, 310) & 0xFFFFFFu, 0u) << x;
    }
    for (int32_t x : { 1500, 1900 })
        m_World.SetPixel(x, 1600, red);
    EXPECT_TRUE(m_Target.m_Points.empty());
}

TEST_F(VirtualFrameTest, ASpriteIsVisibleWhileItsSequenceBoundsMeetTheView)
{
    // Not through the fixture: a sequence of one 20 x 20 frame is enough.
    CSequence sequence;
    auto* frame = new CFrame();
    frame->Create(20, 20, 32);
    frame->SetOffset(-10, -10);
    sequence.AddFrame(frame);
    CWorldSprite sprite;
    sprite.SetSequence(&sequence);
    m_World.CenterOn(100, 100);
    const struct {
        float x, y;
        bool visible;
    } cases[] = {
        { 100, 100, true },
        { 3872 - 300 - 9, 100, true }, // view x -9: its right edge shows
        { 3872 - 300 - 10, 100, false }, // view x -10: just off the left
        { 100 + 409, 100, true },
        { 100 + 410, 100, false },
        { 100, 100 - 300 - 9 + 3232, true },
        { 100, 100 + 310, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        sprite.SetPosition(c.x, c.y);
        EXPECT_EQ(m_World.IsSpriteVisible(sprite), c.visible);
    }
    CWorldSprite without;
    EXPECT_FALSE(m_World.IsSpriteVisible(without));
}

} // namespace
