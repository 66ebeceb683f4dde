/*
 * Tests drawing on the screen frame in two ways: by the device calls recorded in m_Log, and by
 * reading pixels back from the back buffer. A test first calls SetUpScreen, which starts the
 * screen and empties the log, so later counts cover the test's own drawing. Tests that read pixels
 * ask for the SDL device underneath, while the others look at primitives, vertices and matrices
 * alone. Whole normal blits and transformed blits show up as DrawPrimitive; rectangles, lines,
 * shapes, clipped blits and shadow blits as DrawPrimitiveUP.
 */
#include "ScreenFrameTestSupport.h"

#include <cstring>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitAsShadow.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameTexture.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"

// A fill renderer of its own class: the screen must let it render itself.
class CTestDerivedFillRenderer : public CShape2DFillRenderer {
    DECLARE_CLASS_INFO(CTestDerivedFillRenderer)

public:
    // Counts the call and draws nothing, so a count of 1 with no recorded draw proves that the
    // screen handed over to this method. The true comes back as the result of the screen's Render.
    bool Render(CFrameInterface* target) override
    {
        ++m_Renders;
        return true;
    }
    int m_Renders = 0;
};

DEFINE_CLASS_INFO(CTestDerivedFillRenderer, CShape2DFillRenderer, 1.0)

BEGIN_CLASS_PROPERTIES(CTestDerivedFillRenderer)
END_CLASS_PROPERTIES()

namespace {

using screentest::ScreenFixture;

constexpr uint32_t kBlack = 0xFF000000u;

class ScreenDrawTest : public ScreenFixture {
protected:
    void SetUpScreen(bool overSdl)
    {
        // The SDL device has to be chosen before SetFullScreen starts the screen.
        if (overSdl)
            UseSdlUnderneath();
        ASSERT_TRUE(GetScreenFrame().SetFullScreen(false));
        // Drops the calls made while starting up, which would otherwise be mixed into the counts
        // of the test.
        m_Log->Clear();
    }

    // Reads the whole picture back on each call, so it sees drawing done since the last one. A
    // failed read or a point outside gives 0, which differs from kBlack and so cannot pass for
    // untouched background.
    uint32_t Pixel(uint32_t x, uint32_t y)
    {
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        if (!ReadBack(pixels, w, h) || x >= w || y >= h)
            return 0;
        return pixels[size_t(y) * w + x];
    }

    // Counts both kinds of draw call, for tests that care whether or how often something was drawn
    // and not by which path.
    uint32_t Draws() const
    {
        return m_Log->Count(gfx::CallKind::DrawPrimitive) + m_Log->Count(gfx::CallKind::DrawPrimitiveUP);
    }
};

// Compares bit by bit, without tolerance, so an expected matrix has to be built by the same
// multiplication as the one the screen sets. Even 0.0 and -0.0 would count as different.
bool SameMatrix(const gfx::Mat4& a, const gfx::Mat4& b)
{
    return std::memcmp(&a, &b, sizeof(gfx::Mat4)) == 0;
}

// A w x h 32-bit frame, pixel (x, y) = colourOf(x, y).
template <typename F>
void MakeFrame(CFrame& frame, uint32_t w, uint32_t h, F colourOf)
{
    frame.Create(w, h, 32);
    // In this uncompressed 32-bit frame the row offsets are added to a uint32_t pointer, so they
    // count pixels and not bytes.
    uint32_t* pixels = reinterpret_cast<uint32_t*>(frame.GetPixels());
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            pixels[frame.GetRowOffsets()[y] + x] = colourOf(x, y);
}

TEST_F(ScreenDrawTest, WithoutADeviceNothingIsDrawnAndNoTextureIsMade)
{
    CFrame frame;
    MakeFrame(frame, 4, 4, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
    CScreenFrame& screen = GetScreenFrame();
    EXPECT_FALSE(screen.BlitAt(&frame, 10, 10, &CBlitNormal::GetInstance()));
    EXPECT_FALSE(screen.BlitAt(&frame, 10, 10, &CBlitAsShadow::GetInstance()));
    CBlitXParams params(&frame, 10, 10, 0, 1, 1, CColor(255, 255, 255, 255), 0, 0, 0, true);
    EXPECT_FALSE(screen.Render(&params));
    screen.FillRect(CRect{0, 0, 10, 10}, CColor(255, 0, 0, 255));
    screen.DrawLineF(0, 0, 10, 10, CColor(255, 0, 0, 255), 1.0f);
    // Present answers true even without a device, unlike the blits and Render, which report that
    // nothing was drawn.
    EXPECT_TRUE(screen.Present());
    EXPECT_EQ(m_Log->calls.size(), 0u);
    // The texture is made at the first draw with a device, not before.
    EXPECT_EQ(GetFrameTextureProperty().GetDynamicPointer(frame), nullptr);
    // The same screen reference stays in use after the start. Since the log is emptied here, the
    // one texture and one draw counted below both come from the next blit.
    SetUpScreen(false);
    EXPECT_TRUE(screen.BlitAt(&frame, 10, 10, &CBlitNormal::GetInstance()));
    EXPECT_EQ(m_Log->Count(gfx::CallKind::CreateTexture), 1u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive), 1u);
}

TEST_F(ScreenDrawTest, FilledRectangleCoversExactlyItsPixels)
{
    SetUpScreen(true);
    CScreenFrame& screen = GetScreenFrame();
    // Right and bottom are exclusive: columns and rows 10 to 19 are filled, 20 is not.
    screen.FillRect(CRect{10, 10, 20, 20}, CColor(255, 0, 0, 255));
    screen.SetPixel(30, 12, CColor(0, 255, 0, 255));
    SavePicture("fill_rect");

    const gfx::RecordedCall* draw = m_Log->Find(gfx::CallKind::DrawPrimitiveUP).front();
    EXPECT_EQ(draw->primitive, gfx::PrimitiveType::TriangleStrip);
    EXPECT_EQ(draw->args[0], 2u);
    ASSERT_EQ(draw->vertices.size(), 4u);
    // The strip runs top left, top right, bottom left, bottom right, which makes the two triangles
    // counted in args[0].
    const float strip[4][2] = {{10, 10}, {20, 10}, {10, 20}, {20, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draw->vertices[i].x, strip[i][0]);
        EXPECT_EQ(draw->vertices[i].y, strip[i][1]);
        EXPECT_EQ(draw->vertices[i].diffuse, 0xFFFF0000u);
    }
    // Goes along all four sides at once: the outermost filled rows and columns, 10 and 19, must be
    // red, and their neighbours 9 and 20 must be untouched. An error of half a pixel in placing
    // the quad would show up on one of the sides.
    for (uint32_t i = 10; i < 20; ++i) {
        EXPECT_EQ(Pixel(i, 10), 0xFFFF0000u) << i;
        EXPECT_EQ(Pixel(10, i), 0xFFFF0000u) << i;
        EXPECT_EQ(Pixel(i, 19), 0xFFFF0000u) << i;
        EXPECT_EQ(Pixel(19, i), 0xFFFF0000u) << i;
        EXPECT_EQ(Pixel(i, 9), kBlack) << i;
        EXPECT_EQ(Pixel(i, 20), kBlack) << i;
        EXPECT_EQ(Pixel(9, i), kBlack) << i;
        EXPECT_EQ(Pixel(20, i), kBlack) << i;
    }
    EXPECT_EQ(Pixel(30, 12), 0xFF00FF00u);
    EXPECT_EQ(Pixel(31, 12), kBlack);
    EXPECT_EQ(Pixel(29, 12), kBlack);
    EXPECT_EQ(Pixel(30, 13), kBlack);
}

TEST_F(ScreenDrawTest, FilledShapesBecomeOneZigZagStrip)
{
    SetUpScreen(false);
    const struct {
        const char* name;
        std::vector<CFPoint> points;
        bool close;
        // Expected strip (empty: nothing drawn).
        std::vector<CFPoint> strip;
    } cases[] = {
        {"three open points", {{0, 0}, {10, 0}, {10, 10}}, false, {}},
        {"closed triangle", {{0, 0}, {10, 0}, {10, 10}}, true, {{0, 0}, {10, 0}, {10, 10}}},
        {"open pentagon", {{0, 0}, {10, 0}, {15, 8}, {5, 14}, {-5, 8}}, false,
            {{0, 0}, {-5, 8}, {10, 0}, {5, 14}, {15, 8}}},
        {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {{0, 0}, {10, 0}, {0, 10}, {10, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Marolvent::CShape2D shape;
        shape.MoveTo(c.points[0].x, c.points[0].y);
        for (size_t i = 1; i < c.points.size(); ++i)
            shape.LineTo(c.points[i].x, c.points[i].y);
        if (c.close)
            shape.Close();
        CShape2DFillRenderer renderer;
        renderer.m_pShape = &shape;
        renderer.m_Scale = 2.0f;
        renderer.m_X = 100.0f;
        renderer.m_Y = 50.0f;
        renderer.m_Color = CColor(1, 2, 3, 4);
        m_Log->Clear();
        // The answer is false even for the shapes that are drawn, so the log has to tell whether
        // drawing took place.
        EXPECT_FALSE(GetScreenFrame().Render(&renderer));
        if (c.strip.empty()) {
            EXPECT_EQ(Draws(), 0u);
            continue;
        }
        ASSERT_EQ(Draws(), 1u);
        const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitiveUP);
        EXPECT_EQ(draw->primitive, gfx::PrimitiveType::TriangleStrip);
        // A strip of n vertices makes n - 2 triangles, so the pentagon needs 3.
        EXPECT_EQ(draw->args[0], uint32_t(c.strip.size() - 2));
        ASSERT_EQ(draw->vertices.size(), c.strip.size());
        for (size_t i = 0; i < c.strip.size(); ++i) {
            // Points are scaled first and then moved: (15, 8) ends up at (130, 66).
            EXPECT_EQ(draw->vertices[i].x, c.strip[i].x * 2 + 100) << i;
            EXPECT_EQ(draw->vertices[i].y, c.strip[i].y * 2 + 50) << i;
            // The vertex colour is packed as ARGB, so CColor(1, 2, 3, 4) puts its alpha 4 in the
            // top byte.
            EXPECT_EQ(draw->vertices[i].diffuse, 0x04010203u);
            EXPECT_EQ(draw->vertices[i].z, 0.0f);
        }
        const auto textures = m_Log->Find(gfx::CallKind::SetTexture);
        // The white texture is bound so that the vertex colour comes out unchanged, and it is
        // unbound again after the draw.
        ASSERT_EQ(textures.size(), 2u);
        EXPECT_EQ(textures[0]->object, GetWhiteTexture().get());
        EXPECT_EQ(textures[1]->object, nullptr);
    }
}

TEST_F(ScreenDrawTest, DerivedRendererRendersItselfAndOutlinesAnswerWhetherDrawn)
{
    SetUpScreen(false);
    Marolvent::CShape2D square;
    square.MoveTo(0, 0);
    square.LineTo(10, 0);
    square.LineTo(10, 10);
    square.Close();
    CTestDerivedFillRenderer derived;
    derived.m_pShape = &square;
    // The counter and the empty log are checked before the outline is rendered, because the
    // outline adds a draw to the same log.
    EXPECT_TRUE(GetScreenFrame().Render(&derived));
    EXPECT_EQ(derived.m_Renders, 1);
    EXPECT_EQ(Draws(), 0u);

    CShape2DOutlineRenderer outline;
    outline.m_pShape = &square;
    outline.m_Color = CColor(255, 255, 255, 255);
    EXPECT_TRUE(GetScreenFrame().Render(&outline));
    const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitiveUP);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->primitive, gfx::PrimitiveType::LineStrip);
    // Three points and the closing line back to the start make three segments.
    EXPECT_EQ(draw->args[0], 3u);
    Marolvent::CShape2D dot;
    dot.MoveTo(5, 5);
    // A shape with a single point has no segment to draw, and here the answer false does mean that
    // nothing was drawn.
    outline.m_pShape = &dot;
    EXPECT_FALSE(GetScreenFrame().Render(&outline));
}

TEST_F(ScreenDrawTest, LinesBeyondAnEdgeAreSkippedAndOthersAreOnePixelStrips)
{
    SetUpScreen(false);
    const struct {
        float x1, y1, x2, y2, width;
        bool drawn;
    } cases[] = {
        {-5, 10, -1, 20, 1, false},
        {-5, 10, 0, 20, 1, true},
        {801, 10, 900, 20, 1, false},
        {700, 10, 800, 20, 7, true},
        {10, -20, 20, -1, 1, false},
        {10, 601, 20, 700, 1, false},
        {10, 10, 300, 500, 12, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        m_Log->Clear();
        GetScreenFrame().DrawLineF(c.x1, c.y1, c.x2, c.y2, CColor(0, 0, 255, 255), c.width);
        if (!c.drawn) {
            EXPECT_EQ(Draws(), 0u);
            continue;
        }
        ASSERT_EQ(Draws(), 1u);
        const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitiveUP);
        EXPECT_EQ(draw->primitive, gfx::PrimitiveType::LineStrip);
        // The strip goes to the far end and back to the start, so it has three vertices for one
        // line.
        ASSERT_EQ(draw->vertices.size(), 3u);
        EXPECT_EQ(draw->vertices[0].x, c.x1);
        EXPECT_EQ(draw->vertices[1].x, c.x2);
        EXPECT_EQ(draw->vertices[1].y, c.y2);
        EXPECT_EQ(draw->vertices[2].x, c.x1);
        EXPECT_EQ(draw->vertices[2].y, c.y1);
        EXPECT_EQ(draw->vertices[0].diffuse, 0xFF0000FFu);
    }
}

TEST_F(ScreenDrawTest, DrawnLineIsOnePixelWideOnTheBackBuffer)
{
    SetUpScreen(true);
    GetScreenFrame().DrawLine(100, 40, 200, 40, CColor(255, 255, 0, 255));
    // The width of 9 has no effect: the rows directly above and below must stay black, just as for
    // DrawLine. Column 150 is the middle of the line, well away from its ends.
    GetScreenFrame().DrawLineF(100, 60, 200, 60, CColor(255, 255, 0, 255), 9.0f);
    SavePicture("lines");
    for (uint32_t y : {40u, 60u}) {
        EXPECT_EQ(Pixel(150, y), 0xFFFFFF00u) << y;
        EXPECT_EQ(Pixel(150, y - 1), kBlack) << y;
        EXPECT_EQ(Pixel(150, y + 1), kBlack) << y;
    }
}

TEST_F(ScreenDrawTest, NormalBlitDrawsTheWholeQuadOrTheClippedPart)
{
    SetUpScreen(false);
    CFrame frame;
    MakeFrame(frame, 16, 8, [](uint32_t x, uint32_t y) { return 0xFF000000u | x; });
    CScreenFrame& screen = GetScreenFrame();
    EXPECT_TRUE(screen.BlitAt(&frame, 100, 50, &CBlitNormal::GetInstance()));
    ASSERT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive), 1u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitiveUP), 0u);
    // The unclipped quad is placed by the matrix alone: a translation to the blit position, then
    // the screen projection.
    EXPECT_TRUE(SameMatrix(m_Log->Last(gfx::CallKind::SetTransform)->matrix,
        gfx::Mat4Multiply(gfx::Mat4Translation(100, 50, 0), GetScreenProjection())));

    m_Log->Clear();
    CRect source{8, 0, 16, 8};
    // Destination minus source is (100, 50), the same frame position as in the first blit, but
    // just the right half is asked for.
    CRect dest{108, 50, 116, 58};
    EXPECT_TRUE(screen.Blit(&frame, &source, &dest, &CBlitNormal::GetInstance()));
    EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive), 0u);
    const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitiveUP);
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->vertices.size(), 4u);
    // Frame coordinates under a projection translated to (100, 50).
    EXPECT_EQ(draw->vertices[0].x, 8.0f);
    // In blit quads vertex 2 is on the right side, whereas in the FillRect strip vertex 1 already
    // is.
    EXPECT_EQ(draw->vertices[2].x, 16.0f);
    // The source spans columns 8 to 16 of a 16 pixel wide texture, so u runs from 8 / 16 = 0.5 to
    // 1.
    EXPECT_EQ(draw->vertices[0].u, 0.5f);
    EXPECT_EQ(draw->vertices[2].u, 1.0f);
}

TEST_F(ScreenDrawTest, OtherModesDrawThePlainPictureWithTheirOpacity)
{
    SetUpScreen(false);
    CFrame frame;
    MakeFrame(frame, 16, 8, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
    frame.SetOffset(-8, -4);
    CBlitAsShadow& shadow = CBlitAsShadow::GetInstance();
    // The shadow mode is a shared instance, so its opacity is kept here and put back at the end
    // for whatever uses it next.
    const float previous = shadow.GetOpacity();
    shadow.SetOpacity(0.5f);
    CScreenFrame& screen = GetScreenFrame();
    // Wholly on screen, then half off its left edge: the picture stays where
    // the hot spot puts it.
    const struct {
        int32_t x;
        float left, right;
        uint32_t draws;
        bool stored;
    } cases[] = {{100, -8, 8, 1, false}, {4, -4, 8, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        m_Log->Clear();
        EXPECT_TRUE(screen.BlitAt(&frame, c.x, 50, &shadow));
        // Even the wholly visible picture takes the DrawPrimitiveUP path here, because the opacity
        // travels in the vertex colours.
        ASSERT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitiveUP), c.draws);
        EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive), 0u);
        const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitiveUP);
        // The shift binds tighter than the or: the opacity index becomes the alpha byte over plain
        // white, which leaves the colours of the picture as they are.
        EXPECT_EQ(draw->vertices[0].diffuse, shadow.GetOpacityIndex() << 24 | 0xFFFFFFu);
        EXPECT_EQ(draw->vertices[0].x, c.left);
        EXPECT_EQ(draw->vertices[2].x, c.right);
        EXPECT_TRUE(SameMatrix(m_Log->Last(gfx::CallKind::SetTransform)->matrix,
            gfx::Mat4Multiply(gfx::Mat4Translation(float(c.x), 50, 0), GetScreenProjection())));
    }
    shadow.SetOpacity(previous);
    // Confirms that the restored opacity is full, index 255.
    EXPECT_EQ(shadow.GetOpacityIndex() << 24 | 0xFFFFFFu, 0xFFFFFFFFu);
}

TEST_F(ScreenDrawTest, BlitsShowTheSourcePixelsOnTheBackBuffer)
{
    SetUpScreen(true);
    CFrame frame;
    // Red follows x and green follows y, so a shifted, swapped or mirrored picture gives wrong
    // colours.
    auto colourOf = [](uint32_t x, uint32_t y) { return 0xFF000000u | (x * 16) << 16 | (y * 16) << 8 | 0x40; };
    MakeFrame(frame, 8, 8, colourOf);
    CScreenFrame& screen = GetScreenFrame();
    EXPECT_TRUE(screen.BlitAt(&frame, 100, 100, &CBlitNormal::GetInstance()));
    // Power-of-two tiling: 20 x 12 pixels from source point (2, 3).
    CRect source{2, 3, 22, 15};
    CRect dest{200, 100, 220, 112};
    EXPECT_TRUE(screen.Blit(&frame, &source, &dest, &CBlitNormalWrapPow2::GetInstance()));
    // Any-size tiling of a 5 x 3 frame over 12 x 7 pixels.
    CFrame odd;
    MakeFrame(odd, 5, 3, [](uint32_t x, uint32_t y) { return 0xFF000000u | (x * 40) << 16 | (y * 80); });
    // The two earlier blits must not count towards the number of tiles checked below.
    m_Log->Clear();
    CRect oddSource{0, 0, 12, 7};
    CRect oddDest{300, 100, 312, 107};
    EXPECT_TRUE(screen.Blit(&odd, &oddSource, &oddDest, &CBlitNormalWrapAny::GetInstance()));
    // Tiles of 5 x 3 over 12 x 7 pixels take three columns (5 + 5 + 2) and three rows (3 + 3 + 1),
    // one draw for each tile.
    EXPECT_EQ(Draws(), 9u);
    SavePicture("blits");

    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            EXPECT_EQ(Pixel(100 + x, 100 + y), colourOf(x, y)) << x << "," << y;
    EXPECT_EQ(Pixel(99, 100), kBlack);
    EXPECT_EQ(Pixel(108, 100), kBlack);
    // The source starts at (2, 3), so the first pixel shows frame pixel (2, 3) and the picture
    // wraps after 8 in both directions: x = 6 shows column 0 again.
    for (uint32_t y = 0; y < 12; ++y)
        for (uint32_t x = 0; x < 20; ++x)
            EXPECT_EQ(Pixel(200 + x, 100 + y), colourOf((x + 2) % 8, (y + 3) % 8)) << x << "," << y;
    EXPECT_EQ(Pixel(220, 100), kBlack);
    for (uint32_t y = 0; y < 7; ++y)
        for (uint32_t x = 0; x < 12; ++x)
            EXPECT_EQ(Pixel(300 + x, 100 + y), 0xFF000000u | ((x % 5) * 40) << 16 | ((y % 3) * 80)) << x << "," << y;
    EXPECT_EQ(Pixel(312, 100), kBlack);
    EXPECT_EQ(Pixel(300, 107), kBlack);
}

TEST_F(ScreenDrawTest, TransformedBlitIsDrawnFromTheTextureAndAnswersFalse)
{
    SetUpScreen(true);
    CFrame frame;
    MakeFrame(frame, 10, 6, [](uint32_t x, uint32_t) { return x < 5 ? 0xFFFF0000u : 0xFF0000FFu; });
    CBlitXParams params(&frame, 400, 300, 0, 2, 2, CColor(255, 255, 255, 255), 4, 0, 0, true);
    // False does not mean that nothing was drawn here; the single DrawPrimitive in the log does
    // the proving.
    EXPECT_FALSE(GetScreenFrame().Render(&params));
    EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive), 1u);
    SavePicture("blitx_mirrored");
    // Mirrored about the hot spot (the top-left corner) and doubled: 20 x 12
    // pixels to the left of 400, red (the source's left half) nearest to it.
    EXPECT_EQ(Pixel(381, 301), 0xFF0000FFu);
    EXPECT_EQ(Pixel(388, 310), 0xFF0000FFu);
    EXPECT_EQ(Pixel(391, 301), 0xFFFF0000u);
    EXPECT_EQ(Pixel(398, 310), 0xFFFF0000u);
    EXPECT_EQ(Pixel(402, 305), kBlack);
    EXPECT_EQ(Pixel(377, 305), kBlack);
    EXPECT_EQ(Pixel(390, 314), kBlack);

    // Default parameters name no frame, so there is nothing to draw.
    CBlitXParams empty;
    EXPECT_FALSE(GetScreenFrame().Render(&empty));
}

} // namespace
