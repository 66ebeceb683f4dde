#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/proxies/OffsetRotateScaleProxyFrame.h"
#include "graphics/frames/ProxyTestSupport.h"
#include "graphics/shapes/BlurRenderer.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"

namespace {

const CColor Red(255, 0, 0, 255);

class OffsetRotateScaleProxy : public ::testing::Test {
protected:
    OffsetRotateScaleProxy() { m_Proxy.SetTarget(&m_Target); }

    CSpyFrame m_Target;
    COffsetRotateScaleProxyFrame m_Proxy;
};

TEST_F(OffsetRotateScaleProxy, DefaultsPassDrawingUnchanged)
{
    m_Proxy.SetPixel(3, 4, Red);
    EXPECT_EQ(m_Target.Last().rect, MakeRect(3, 4, 3, 4));
    EXPECT_EQ(m_Target.Last().color.GetPixel32(), Red.GetPixel32());
    m_Proxy.FillRect(MakeRect(1, 2, 3, 4), Red);
    EXPECT_EQ(m_Target.Last().rect, MakeRect(1, 2, 3, 4));
    // Integer lines arrive as anti-aliased lines of width 1.
    m_Proxy.DrawLine(1, 2, 7, 9, Red);
    ASSERT_EQ(m_Target.Last().kind, "DrawLineF");
    EXPECT_EQ(m_Target.Last().x1, 1.0f);
    EXPECT_EQ(m_Target.Last().y2, 9.0f);
    EXPECT_EQ(m_Target.Last().width, 1.0f);
    EXPECT_FALSE(m_Proxy.IsColorInUse());
}

TEST_F(OffsetRotateScaleProxy, PointsAreScaledAboutTheHotSpotThenMoved)
{
    struct {
        CFPoint offset, scale, hotSpot;
        CPoint pixel, arrives;
    } cases[] = {
        { { 10, 5 }, { 2, 2 }, { 0, 0 }, { 3, 4 }, { 16, 13 } },
        { { 0, 0 }, { 2, 2 }, { 10, 10 }, { 12, 10 }, { 14, 10 } },
        { { 0, 0 }, { -1, 1 }, { 0, 0 }, { 7, 3 }, { -7, 3 } },
        // 0.5 x 5 = 2.5 rounds to the even 2, 0.5 x 7 = 3.5 to 4.
        { { 0, 0 }, { 0.5f, 0.5f }, { 0, 0 }, { 5, 7 }, { 2, 4 } },
    };
    for (const auto& c : cases) {
        m_Proxy.SetOffset(c.offset);
        m_Proxy.SetScaleXY(c.scale);
        m_Proxy.SetHotSpot(c.hotSpot);
        m_Proxy.SetPixel(c.pixel.x, c.pixel.y, Red);
        EXPECT_EQ(m_Target.Last().rect.left, c.arrives.x);
        EXPECT_EQ(m_Target.Last().rect.top, c.arrives.y);
    }
}

TEST_F(OffsetRotateScaleProxy, UnrotatedFillIsNotNormalised)
{
    m_Proxy.SetScaleXY(CFPoint { -1.0f, 1.0f });
    m_Proxy.FillRect(MakeRect(0, 0, 10, 10), Red);
    EXPECT_EQ(m_Target.Last().rect, MakeRect(0, 0, -10, 10));
}

TEST_F(OffsetRotateScaleProxy, RotationTurnsPointsAndFillsBecomeShapes)
{
    m_Proxy.SetRotation(90.0f);
    CFPoint out;
    m_Proxy.TransformPoint(out, CFPoint { 10.0f, 0.0f });
    EXPECT_NEAR(out.x, 0.0f, 1.0f);
    EXPECT_NEAR(out.y, 10.0f, 1.0f);

    m_Proxy.SetOffset(CFPoint { 20.0f, 0.0f });
    m_Proxy.FillRect(MakeRect(0, 0, 10, 10), Red);
    ASSERT_EQ(m_Target.Last().kind, "Render");
    EXPECT_EQ(m_Target.Last().renderClass, CShape2DFillRenderer::SGetClassInfo());
    EXPECT_EQ(m_Target.Last().color.GetPixel32(), Red.GetPixel32());
    // Turned a quarter about the origin the square covers x in [-10, 0]
    // before the move; unturned it would cover [20, 30] after it.
    EXPECT_EQ(m_Target.GetPixel(15, 5), 0xFFFF0000u);
    EXPECT_EQ(m_Target.GetPixel(25, 5), 0u);
}

TEST_F(OffsetRotateScaleProxy, OpacityTintsEveryColourDrawn)
{
    m_Proxy.SetOpacity(0.5f);
    EXPECT_TRUE(m_Proxy.IsColorInUse());
    EXPECT_EQ(m_Proxy.GetColor().GetAlpha(), 127);
    EXPECT_EQ(m_Proxy.GetColor().GetRed(), 255);
    m_Proxy.FillRect(MakeRect(0, 0, 2, 2), Red);
    EXPECT_EQ(m_Target.Last().color.GetAlpha(), 127); // 255 x 127 / 255
    EXPECT_EQ(m_Target.Last().color.GetRed(), 255);
    m_Proxy.SetPixel(0, 0, CColor(100, 50, 20, 200));
    EXPECT_EQ(m_Target.Last().color.GetAlpha(), 99); // 200 x 127 / 255, truncated
    EXPECT_EQ(m_Target.Last().color.GetGreen(), 50);

    // The byte is clamped rather than wrapped.
    m_Proxy.SetOpacity(2.0f);
    EXPECT_EQ(m_Proxy.GetColor().GetAlpha(), 255);
    m_Proxy.SetOpacity(-1.0f);
    EXPECT_EQ(m_Proxy.GetColor().GetAlpha(), 0);
}

TEST_F(OffsetRotateScaleProxy, TransformedBlitsCombineWithTheProxy)
{
    CFrame source;
    source.Create(8, 8, 32);
    m_Proxy.SetRotation(20.0f);
    m_Proxy.SetScaleXY(CFPoint { 2.0f, 3.0f });
    m_Proxy.SetOffset(CFPoint { 5.0f, 6.0f });
    m_Proxy.SetOpacity(0.5f);

    CBlitXParams params(&source, 0.0f, 0.0f, 350.0f, 1.5f, 1.0f, Red, 0, 0, 0, false);
    m_Proxy.Render(&params);
    const CSpyCall& call = m_Target.Last();
    EXPECT_EQ(call.renderClass, CBlitXParams::SGetClassInfo());
    EXPECT_NEAR(call.rotation, 10.0f, 1e-3f);
    EXPECT_EQ(call.scaleX, 3.0f);
    EXPECT_EQ(call.scaleY, 3.0f);
    EXPECT_EQ(call.x1, 5.0f);
    EXPECT_EQ(call.y1, 6.0f);
    EXPECT_EQ(call.color.GetAlpha(), 127);
    // The caller's renderable is left as it was.
    EXPECT_EQ(params.m_Rotation, 350.0f);
    EXPECT_EQ(params.m_ScaleX, 1.5f);
    EXPECT_EQ(params.m_Color.GetAlpha(), 255);

    // A negative sum is brought into the turn.
    CBlitXParams back(&source, 0.0f, 0.0f, -30.0f, 1.0f, 1.0f, Red, 0, 0, 0, false);
    m_Proxy.Render(&back);
    EXPECT_NEAR(m_Target.Last().rotation, 350.0f, 1e-3f);
}

TEST_F(OffsetRotateScaleProxy, BlitIsDrawnAsATransformedBlit)
{
    CBlitType& trans = CBlitTrans::GetInstance();
    CFrame source;
    source.Create(8, 8, 32);
    m_Proxy.SetScale(2.0f);
    m_Proxy.SetOffset(CFPoint { 1.0f, 1.0f });
    CRect sourceRect = MakeRect(0, 0, 8, 8);
    CRect destRect = MakeRect(3, 4, 11, 12);
    m_Proxy.Blit(&source, &sourceRect, &destRect, &trans);
    ASSERT_EQ(m_Target.Last().kind, "Render");
    EXPECT_EQ(m_Target.Last().pointer, &source);
    EXPECT_EQ(m_Target.Last().x1, 7.0f);
    EXPECT_EQ(m_Target.Last().y1, 9.0f);
    EXPECT_EQ(m_Target.Last().scaleX, 2.0f);
    EXPECT_EQ(m_Target.Last().color.GetAlpha(), trans.GetOpacityIndex());
    EXPECT_TRUE(m_Target.Last().clip);
    EXPECT_EQ(m_Target.Last().clipRect, MakeRect(0, 0, 100, 100));
}

TEST_F(OffsetRotateScaleProxy, ShapesOnlyMoveAndGrowByScaleX)
{
    Marolvent::CShape2D shape;
    shape.MoveTo(0, 0);
    shape.LineTo(4, 0);
    shape.LineTo(4, 4);
    shape.Close();
    m_Proxy.SetScaleXY(CFPoint { 2.0f, 5.0f });
    m_Proxy.SetOffset(CFPoint { 10.0f, 20.0f });
    m_Proxy.SetOpacity(0.5f);

    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    fill.m_X = 1.0f;
    fill.m_Y = 1.0f;
    fill.m_Color = Red;
    m_Proxy.Render(&fill);
    EXPECT_EQ(m_Target.Last().renderClass, CShape2DFillRenderer::SGetClassInfo());
    EXPECT_EQ(m_Target.Last().shapeScale, 2.0f);
    EXPECT_EQ(m_Target.Last().x1, 12.0f);
    EXPECT_EQ(m_Target.Last().y1, 25.0f);
    EXPECT_EQ(m_Target.Last().color.GetAlpha(), 127);
    EXPECT_EQ(fill.m_Scale, 1.0f);

    CShape2DOutlineRenderer outline;
    outline.m_pShape = &shape;
    outline.m_LineWidth = 3.0f;
    m_Proxy.Render(&outline);
    EXPECT_EQ(m_Target.Last().renderClass, CShape2DOutlineRenderer::SGetClassInfo());
    EXPECT_EQ(m_Target.Last().x1, 10.0f);
    EXPECT_EQ(m_Target.Last().color.GetAlpha(), 127);
}

TEST_F(OffsetRotateScaleProxy, OtherRenderablesAreMovedAndKeepTheirColour)
{
    m_Proxy.SetOffset(CFPoint { 4.0f, 6.0f });
    m_Proxy.SetOpacity(0.5f);
    CBlurRenderer blur(0.0f);
    blur.m_X = 1.0f;
    blur.m_Y = 2.0f;
    m_Proxy.Render(&blur);
    EXPECT_EQ(m_Target.Last().renderClass, CBlurRenderer::SGetClassInfo());
    EXPECT_EQ(m_Target.Last().x1, 5.0f);
    EXPECT_EQ(m_Target.Last().y1, 8.0f);
    EXPECT_EQ(m_Target.Last().color.GetAlpha(), 255);
    EXPECT_EQ(blur.m_X, 1.0f);
    EXPECT_EQ(blur.m_Y, 2.0f);
}

} // namespace
