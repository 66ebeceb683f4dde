/*
 * Drives a proxy frame that scales, turns, moves and tints whatever is drawn through it before
 * handing it to a target. Most tests set the transform, draw one thing and read the last call
 * noted by a spy target, so they check the arguments that arrive as well as some pixels.
 * Caller-owned renderables are compared again afterwards, because the proxy must leave them as
 * they were. The tiling tests render real pixels instead, comparing them with a direct blit or
 * with positions worked out by hand, and also limit how many pieces a repeated fill is split into.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitNormalWrap.h"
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
    // The target must be set before anything is drawn. It is declared ahead of the proxy, so it is
    // built first and destroyed last, and the proxy does not outlive it.
    OffsetRotateScaleProxy() { m_Proxy.SetTarget(&m_Target); }

    CSpyFrame m_Target;
    COffsetRotateScaleProxyFrame m_Proxy;
};

TEST_F(OffsetRotateScaleProxy, DefaultsPassDrawingUnchanged)
{
    m_Proxy.SetPixel(3, 4, Red);
    // The spy notes a single pixel as a rectangle whose corners coincide.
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
    // Each result is hotSpot + (pixel - hotSpot) x scale + offset. The first case gives 3 x 2 + 10
    // = 16 and 4 x 2 + 5 = 13; the second gives 10 + (12 - 10) x 2 = 14, while y = 10 sits on the
    // hot spot and does not move.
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
        // All three settings are replaced in each round, since the fixture's proxy would otherwise
        // carry them over from the previous case.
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
    // A mirrored fill arrives with its right edge left of its left edge. Sorting the edges is left
    // to the target.
    EXPECT_EQ(m_Target.Last().rect, MakeRect(0, 0, -10, 10));
}

// Moved past the drawable range a point draws nothing, and a fill's edges
// are held at the range's end; a transform that is not a number draws
// neither.
TEST_F(OffsetRotateScaleProxy, PointsPastTheDrawableRangeDrawNothingAndFillEdgesAreHeld)
{
    m_Proxy.SetOffset(CFPoint { 1e30f, 0.0f });
    m_Proxy.SetPixel(3, 4, Red);
    EXPECT_TRUE(m_Target.Kinds().empty());
    m_Proxy.SetOffset(CFPoint { NAN, 0.0f });
    m_Proxy.SetPixel(3, 4, Red);
    m_Proxy.FillRect(MakeRect(1, 2, 3, 4), Red);
    EXPECT_TRUE(m_Target.Kinds().empty());

    // The offset has to be reset first: added to anything, the NaN would keep suppressing every
    // draw.
    m_Proxy.SetOffset(CFPoint { 0.0f, 0.0f });
    m_Proxy.SetScaleXY(CFPoint { 1e12f, -1e12f });
    m_Proxy.FillRect(MakeRect(-1, -1, 1, 1), Red);
    ASSERT_EQ(m_Target.Kinds().size(), 1u);
    // The edges would land at 1e12 either way and are held at 2 to the power 30. The negative y
    // scale swaps the signs, so top is the positive limit and bottom the negative one.
    EXPECT_EQ(m_Target.Last().rect, MakeRect(-1073741824, 1073741824, 1073741824, -1073741824));
}

TEST_F(OffsetRotateScaleProxy, RotationTurnsPointsAndFillsBecomeShapes)
{
    m_Proxy.SetRotation(90.0f);
    CFPoint out;
    // A positive angle takes the x axis to the y axis, which is clockwise on screen because y
    // grows downwards. The tolerance of a whole pixel leaves room for an inexact sine and cosine.
    m_Proxy.TransformPoint(out, CFPoint { 10.0f, 0.0f });
    EXPECT_NEAR(out.x, 0.0f, 1.0f);
    EXPECT_NEAR(out.y, 10.0f, 1.0f);

    m_Proxy.SetOffset(CFPoint { 20.0f, 0.0f });
    m_Proxy.FillRect(MakeRect(0, 0, 10, 10), Red);
    ASSERT_EQ(m_Target.Last().kind, "Render");
    // A turned rectangle no longer fits a plain rectangle call, so it reaches the target as a
    // filled shape.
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
    // 0.5 x 255 = 127.5 is cut to 127. The opacity lives in the alpha of the proxy's colour, whose
    // red, green and blue stay at 255 and so leave the drawn colours alone.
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
    // 2.0 x 255 = 510 would wrap to 254 in a byte, and -255 would wrap to 1, making an invisible
    // drawing faintly visible.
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

    // The expected values combine both transforms: 350 + 20 = 370 comes back into the turn as 10,
    // the x scale is 1.5 x 2 = 3 and the y scale 1 x 3 = 3. The position is the origin, which
    // scaling and turning leave in place, so only the offset (5, 6) shows.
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
    // -30 + 20 = -10, which is the same angle as 350.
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
    // The destination's corner goes through the transform: 3 x 2 + 1 = 7 and 4 x 2 + 1 = 9. The
    // blit's own scale is the proxy's.
    EXPECT_EQ(m_Target.Last().x1, 7.0f);
    EXPECT_EQ(m_Target.Last().y1, 9.0f);
    EXPECT_EQ(m_Target.Last().scaleX, 2.0f);
    // The blit mode supplies the opacity here, as the proxy was given none of its own.
    EXPECT_EQ(m_Target.Last().color.GetAlpha(), trans.GetOpacityIndex());
    EXPECT_TRUE(m_Target.Last().clip);
    // The clip is the whole area of the 100 x 100 target, not the destination rectangle.
    EXPECT_EQ(m_Target.Last().clipRect, MakeRect(0, 0, 100, 100));

    // A destination larger than the source changes nothing for a mode that
    // does not tile: still one transformed blit of the source.
    sourceRect = MakeRect(0, 0, 8, 8);
    destRect = MakeRect(0, 0, 40, 40);
    m_Proxy.Blit(&source, &sourceRect, &destRect, &trans);
    // Kinds lists the calls since the start of the test, so two entries mean that each Blit caused
    // exactly one.
    EXPECT_EQ(m_Target.Kinds(), (std::vector<std::string> { "Render", "Render" }));
    EXPECT_EQ(m_Target.Last().pointer, &source);
}

TEST_F(OffsetRotateScaleProxy, ShapesOnlyMoveAndGrowByScaleX)
{
    Marolvent::CShape2D shape;
    shape.MoveTo(0, 0);
    shape.LineTo(4, 0);
    shape.LineTo(4, 4);
    shape.Close();
    // The two scales differ on purpose. A shape has a single scale and takes the x one, 2, whereas
    // its position uses both: 1 x 2 + 10 = 12 and 1 x 5 + 20 = 25.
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
    // The renderer was changed only for the duration of the call, so the caller can draw it again
    // unscaled.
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
    // The opacity of 0.5 has no effect on this kind of renderable: its alpha stays 255, and only
    // the position changes, to (1 + 4, 2 + 6).
    EXPECT_EQ(m_Target.Last().color.GetAlpha(), 255);
    EXPECT_EQ(blur.m_X, 1.0f);
    EXPECT_EQ(blur.m_Y, 2.0f);
}

// --- tiling modes ----------------------------------------------------------------------------

// Opaque pixels that tell every source pixel apart.
void FillGradient(CFrame& frame, uint32_t width, uint32_t height, uint32_t depth)
{
    // 30 x + 10 fits a byte up to x = 8, so in the small textures of the comparison tests a wrong
    // column or row shows up as a wrong colour.
    frame.Create(width, height, depth);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            frame.SetPixel(int32_t(x), int32_t(y), CColor(uint8_t(30 * x + 10), uint8_t(30 * y + 10), 90, 255));
}

// One tiled fill to be drawn twice, directly and through a proxy with default settings. The source
// rectangles in the table have no extent: their corner only says where in the pattern the fill
// starts, and the destination gives the area to cover.
struct IdentityTilingCase {
    const char* name;
    CBlitType* mode;
    uint32_t depth, width, height;
    int16_t offsetX, offsetY;
    CRect sourceRect, destRect;
};

class TiledBlitThroughIdentityProxy : public ::testing::TestWithParam<IdentityTilingCase> {};

TEST_P(TiledBlitThroughIdentityProxy, MatchesTheDirectTiledBlit)
{
    const IdentityTilingCase& c = GetParam();
    CFrame source;
    FillGradient(source, c.width, c.height, c.depth);
    source.SetOffset(c.offsetX, c.offsetY);
    // Drawn directly first: a transformed blit may turn its source to 32 bits.
    CFrame direct;
    direct.Create(48, 40, 32);
    // Blit takes pointers to rectangles that it may change, so both draws start from fresh copies
    // of the case's values.
    CRect sourceRect = c.sourceRect, destRect = c.destRect;
    direct.Blit(&source, &sourceRect, &destRect, c.mode);

    CFrame proxied;
    proxied.Create(48, 40, 32);
    COffsetRotateScaleProxyFrame proxy;
    proxy.SetTarget(&proxied);
    sourceRect = c.sourceRect;
    destRect = c.destRect;
    proxy.Blit(&source, &sourceRect, &destRect, c.mode);

    uint32_t painted = 0;
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 48; ++x) {
            CColor want, got;
            direct.GetPixelColor(x, y, want);
            proxied.GetPixelColor(x, y, got);
            // Stops at the first difference, as a shifted pattern could otherwise report up to 48
            // x 40 = 1920 failures.
            ASSERT_EQ(got.GetPixel32(), want.GetPixel32()) << "at " << x << ", " << y;
            painted += want.GetAlpha() != 0;
        }
    }
    // Two empty targets would also match, so the direct blit must have painted something worth
    // comparing.
    EXPECT_GE(painted, 100u) << "the direct blit drew too little to compare";
}

INSTANTIATE_TEST_SUITE_P(Modes, TiledBlitThroughIdentityProxy,
    ::testing::Values(
        // A 6 x 5 source repeats its 4 x 4 corner; the fill starts mid-tile.
        IdentityTilingCase { "Pow2OddSize", &CBlitNormalWrapPow2::GetInstance(), 32, 6, 5, 0, 0,
            MakeRect(3, -1, 3, -1), MakeRect(2, 3, 30, 25) },
        // Frame coordinates with a hot spot; the fill runs off the target.
        IdentityTilingCase { "Pow2HotSpotOffTarget", &CBlitNormalWrapPow2::GetInstance(), 32, 8, 8, 2, 1,
            MakeRect(5, 6, 5, 6), MakeRect(-3, -2, 45, 41) },
        // Small tiles are put together and drawn once.
        IdentityTilingCase { "Pow2TinyTexture", &CBlitNormalWrapPow2::GetInstance(), 32, 2, 2, 0, 0,
            MakeRect(1, 0, 1, 0), MakeRect(1, 1, 45, 39) },
        IdentityTilingCase { "AnySize", &CBlitNormalWrapAny::GetInstance(), 32, 5, 3, 0, 0,
            MakeRect(-2, 4, -2, 4), MakeRect(1, 1, 40, 38) },
        // Rows outside the source stay undrawn.
        IdentityTilingCase { "ColumnsOnly", &CBlitNormalWrapXPow2::GetInstance(), 24, 6, 5, 0, 0,
            MakeRect(1, -2, 1, -2), MakeRect(0, 0, 30, 20) },
        IdentityTilingCase { "RowsOnly", &CBlitNormalWrapYPow2::GetInstance(), 24, 6, 5, 0, 0,
            MakeRect(-1, 1, -1, 1), MakeRect(4, 0, 20, 30) }),
    [](const ::testing::TestParamInfo<IdentityTilingCase>& info) { return std::string(info.param.name); });

// Notes the source and position of every transformed blit it draws.
class CTileRecorder : public CFrame {
public:
    struct Tile {
        // Kept only to be compared, never read through, because a partial tile's source may be a
        // temporary copy that is gone once the blit returns.
        const void* source;
        float x, y;
    };
    CTileRecorder() { Create(48, 48, 32); }
    bool Render(CRenderableObject* object) override
    {
        // The kind is checked before the cast, since other renderables pass through here too. The
        // object then goes on to the normal drawing, so recording changes neither the pixels nor
        // the result.
        if (object->IsKindOf(CBlitXParams::SGetClassInfo()))
            m_Tiles.push_back(Tile { static_cast<CBlitXParams*>(object)->m_pSource, object->m_X, object->m_Y });
        return CFrame::Render(object);
    }
    std::vector<Tile> m_Tiles;
};

TEST(OffsetRotateScaleProxyTiles, WholeTilesDrawTheSourceAndPartialTilesOneCopy)
{
    CFrame source;
    FillGradient(source, 8, 8, 32);
    CTileRecorder target;
    COffsetRotateScaleProxyFrame proxy;
    proxy.SetTarget(&target);
    proxy.SetOffset(CFPoint { 1.0f, 2.0f });
    CRect sourceRect = MakeRect(0, 0, 8, 8);
    CRect destRect = MakeRect(0, 0, 20, 16);
    proxy.Blit(&source, &sourceRect, &destRect, &CBlitNormalWrapPow2::GetInstance());
    // Two rows of 8 + 8 + 4 columns, row by row.
    const std::vector<CTileRecorder::Tile>& tiles = target.m_Tiles;
    ASSERT_EQ(tiles.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // Tile 5, for example, is column 2 of row 1: x = 1 + 16 = 17, and on the next line y = 2 +
        // 8 = 10.
        EXPECT_EQ(tiles[i].x, 1.0f + 8.0f * float(i % 3)) << i;
        EXPECT_EQ(tiles[i].y, 2.0f + 8.0f * float(i / 3)) << i;
        // The first two columns of tiles draw the caller's frame itself. The third needs only 4 of
        // its 8 columns and therefore comes from a cut-out copy.
        EXPECT_EQ(tiles[i].source == &source, i % 3 != 2) << i;
    }
    // Both partial tiles are the same piece, copied once.
    EXPECT_EQ(tiles[2].source, tiles[5].source);
}

struct TurnedTilingCase {
    const char* name;
    float rotation, scale;
    CFPoint offset;
    // Where proxy point (x, y) lands on the target, worked out by hand.
    CFPoint (*place)(float x, float y);
};

class TiledBlitThroughTurnedProxy : public ::testing::TestWithParam<TurnedTilingCase> {};

// An 8 x 8 texture of four 4 x 4 colour blocks, tiled over 18 x 8: two
// whole tiles and the left 2 columns of a third.
TEST_P(TiledBlitThroughTurnedProxy, DrawsTheTurnedTiles)
{
    const TurnedTilingCase& c = GetParam();
    const CColor blocks[2][2] = { { CColor(255, 0, 0, 255), CColor(0, 255, 0, 255) },
        { CColor(0, 0, 255, 255), CColor(255, 255, 0, 255) } };
    CFrame texture;
    texture.Create(8, 8, 32);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            texture.SetPixel(x, y, blocks[y / 4][x / 4]);

    CFrame target;
    target.Create(48, 48, 32);
    COffsetRotateScaleProxyFrame proxy;
    proxy.SetTarget(&target);
    proxy.SetRotation(c.rotation);
    proxy.SetScale(c.scale);
    proxy.SetOffset(c.offset);
    CRect sourceRect = MakeRect(0, 0, 8, 8);
    CRect destRect = MakeRect(0, 0, 18, 8);
    proxy.Blit(&texture, &sourceRect, &destRect, &CBlitNormalWrapPow2::GetInstance());

    auto colorAt = [&](float x, float y) {
        const CFPoint p = c.place(x, y);
        CColor color;
        // Rounds down to the pixel that contains the point. A plain cast would round towards zero
        // and pull slightly negative points into pixel 0.
        target.GetPixelColor(int32_t(std::floor(p.x)), int32_t(std::floor(p.y)), color);
        return color;
    };
    auto expectNear = [](const CColor& got, const CColor& want, const std::string& where) {
        EXPECT_NEAR(got.GetRed(), want.GetRed(), 2) << where;
        EXPECT_NEAR(got.GetGreen(), want.GetGreen(), 2) << where;
        EXPECT_NEAR(got.GetBlue(), want.GetBlue(), 2) << where;
        EXPECT_NEAR(got.GetAlpha(), want.GetAlpha(), 2) << where;
    };
    for (int32_t by = 0; by < 2; ++by) {
        const float cy = 4.0f * by + 2.0f;
        // Block centres of the whole tiles, a pixel either way.
        for (int32_t bx = 0; bx < 4; ++bx) {
            const float cx = 4.0f * bx + 2.0f;
            // Blocks are 4 wide, so one step from the centre stays inside the block and clear of
            // the blended edges.
            for (float d : { -1.0f, 0.0f, 1.0f }) {
                const std::string where = "block " + std::to_string(bx) + "," + std::to_string(by);
                expectNear(colorAt(cx + d, cy + d), blocks[by][bx % 2], where);
            }
        }
        // Where tiles meet, the fill has no seam: green runs into red.
        for (float x : { 8.0f, 16.0f }) {
            const CColor joint = colorAt(x, cy);
            EXPECT_EQ(joint.GetAlpha(), 255) << "seam at " << x;
            // Both neighbours are solid colours whose channels add up to at least 255, so a blend
            // of them does too; 250 allows for rounding. A gap between the tiles would let the
            // empty target through and lower the sum or the alpha.
            EXPECT_GE(joint.GetRed() + joint.GetGreen() + joint.GetBlue(), 250) << "seam at " << x;
        }
        // The partial tile shows its first columns, and nothing beyond the
        // destination.
        expectNear(colorAt(17.0f, cy), blocks[by][0], "partial tile");
        expectNear(colorAt(17.0f, cy + 1.0f), blocks[by][0], "partial tile");
        // The destination ends at x = 18, but an uncut third tile would reach 24. These points lie
        // in between, far enough from the edge to miss its smoothing, and must stay empty.
        for (float x : { 20.0f, 22.0f, 23.0f })
            EXPECT_EQ(colorAt(x, cy).GetAlpha(), 0) << "beyond the destination at " << x;
    }
}

// The results have to stay inside the 48 x 48 target. In the first case, for example, the partial
// tile's point (17, 2) lands at (40 - 4, 34) = (36, 34).
INSTANTIATE_TEST_SUITE_P(Transforms, TiledBlitThroughTurnedProxy,
    ::testing::Values(
        // Clockwise on screen: (x, y) -> (-y, x), doubled, moved right by 40.
        TurnedTilingCase { "Turned90Scaled2", 90.0f, 2.0f, CFPoint { 40.0f, 0.0f },
            [](float x, float y) { return CFPoint { 40.0f - 2.0f * y, 2.0f * x }; } },
        TurnedTilingCase { "Scaled2", 0.0f, 2.0f, CFPoint { 4.0f, 4.0f },
            [](float x, float y) { return CFPoint { 4.0f + 2.0f * x, 4.0f + 2.0f * y }; } },
        TurnedTilingCase { "Turned180", 180.0f, 1.0f, CFPoint { 30.0f, 20.0f },
            [](float x, float y) { return CFPoint { 30.0f - x, 20.0f - y }; } }),
    [](const ::testing::TestParamInfo<TurnedTilingCase>& info) { return std::string(info.param.name); });

TEST_F(OffsetRotateScaleProxy, HugeTiledFillsDrawOnlyWhatCanShow)
{
    CFrame texture;
    FillGradient(texture, 16, 16, 32);
    CRect sourceRect = MakeRect(0, 0, 16, 16);
    // Unclipped, this would be 125000 tiles along each side. The proxy has to limit the fill to
    // what the target can show before it splits it up.
    CRect destRect = MakeRect(-1000000, -1000000, 1000000, 1000000);
    m_Proxy.Blit(&texture, &sourceRect, &destRect, &CBlitNormalWrapPow2::GetInstance());
    // The 100 x 100 target holds 7 x 7 tiles; a few more at the margins.
    const size_t tiles = m_Target.Kinds().size();
    EXPECT_GE(tiles, 49u);
    // 81 is 9 x 9, one extra tile on each side of the 7 x 7 that are needed.
    EXPECT_LE(tiles, 81u);

    // Shrunk this far, the visible part of the fill would be far too large
    // to put together: it stays one transformed blit.
    CSpyFrame target;
    COffsetRotateScaleProxyFrame shrunk;
    shrunk.SetTarget(&target);
    // At this scale the 100-pixel target spans 1000000 units of the proxy along each side, so
    // limiting the fill to the visible area no longer makes it small.
    shrunk.SetScale(0.0001f);
    sourceRect = MakeRect(0, 0, 4, 4);
    destRect = MakeRect(-1000000, -1000000, 1000000, 1000000);
    shrunk.Blit(&texture, &sourceRect, &destRect, &CBlitNormalWrapPow2::GetInstance());
    EXPECT_EQ(target.Kinds(), std::vector<std::string> { "Render" });
}

} // namespace
