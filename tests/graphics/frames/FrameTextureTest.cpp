/*
 * Checks how a frame becomes a texture and is drawn as a textured quad, by reading back the calls
 * a recording graphics log received. The fixture puts the screen in windowed mode and builds one
 * 100 by 50 frame with its origin at the centre. A typical test asks GetFrameAsMipMapTexture for
 * that frame's texture, clears the log, draws, and inspects the recorded transform, vertices and
 * draw calls. Clearing matters because creating the texture is logged as well. Two draw paths are
 * told apart throughout: DrawPrimitive for the stored quad, and DrawPrimitiveUP for vertices
 * worked out for that one draw.
 */
#include "ScreenFrameTestSupport.h"

#include <cstring>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/system/TinkerOptions.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameTexture.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/gfx/Matrix4.h"

namespace {

using screentest::ScreenFixture;

// Pixel (x, y) of the frame holds 0xFF000000 | y << 8 | x, so every texel
// tells where it came from.
void FillWithPositions(CFrame& frame)
{
    // Row offsets are counted in pixels here, not bytes, because they index a uint32_t pointer.
    // The frame therefore has to be 32 bits deep. Each coordinate has to stay below 256 to keep to
    // its own byte, which 100 by 50 does.
    uint32_t* pixels = reinterpret_cast<uint32_t*>(frame.GetPixels());
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            pixels[frame.GetRowOffsets()[y] + x] = 0xFF000000u | y << 8 | x;
}

// Compares bit for bit, so 0.0 and -0.0 count as different and there is no tolerance for rounding.
// It suits an expected matrix built by the same multiplication as the recorded one; results
// reached by another route need ExpectLandsAt.
bool SameMatrix(const gfx::Mat4& a, const gfx::Mat4& b)
{
    return std::memcmp(&a, &b, sizeof(gfx::Mat4)) == 0;
}

class FrameTextureTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_TRUE(GetScreenFrame().SetFullScreen(false));
        // With the offset at (-50, -25) the frame spans -50 to 50 across and -25 to 25 down, so
        // its local origin is its centre. The sizes are deliberately no powers of two, which makes
        // the texture larger than the frame. The expected numbers in the tests below depend on
        // these values.
        m_Frame.Create(100, 50, 32);
        m_Frame.SetOffset(-50, -25);
        FillWithPositions(m_Frame);
        // Counts in the tests start from zero here, without the calls made while the screen was
        // set up.
        m_Log->Clear();
    }

    CFrame m_Frame;
};

TEST_F(FrameTextureTest, RegisteredAndKeptOutOfObjectFiles)
{
    ASSERT_NE(CFrameAsMipMapTexture::SGetClassInfo(), nullptr);
    EXPECT_STREQ(CFrameAsMipMapTexture::SGetClassInfo()->GetName(), "CFrameAsMipMapTexture");
    EXPECT_EQ(CFrameAsMipMapTexture::SGetClassInfo()->GetParent(), CObject::SGetClassInfo());
    CPObjectProperty& property = GetFrameTextureProperty();
    EXPECT_STREQ(property.GetName(), "XBox360 Mip Map Frame Texture");
    // The property is registered under a name and bound to the texture class, yet both save forms
    // are off, so the texture stays a runtime value and is not written with its frame.
    EXPECT_FALSE(property.IsTextSaved());
    EXPECT_FALSE(property.IsBinarySaved());
    EXPECT_EQ(property.GetRequiredClass(), CFrameAsMipMapTexture::SGetClassInfo());
}

TEST_F(FrameTextureTest, PowerOfTwoTextureHoldsTheFrameFromItsTopLeftTexel)
{
    CFrameAsMipMapTexture* texture = GetFrameAsMipMapTexture(&m_Frame);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_Width, 100u);
    EXPECT_EQ(texture->m_Height, 50u);
    EXPECT_EQ(texture->m_pFrame, &m_Frame);
    const gfx::RecordedCall* create = m_Log->Last(gfx::CallKind::CreateTexture);
    ASSERT_NE(create, nullptr);
    // 100 and 50 are rounded up to the next powers of two, 128 and 64, with a single mip level.
    // The texture object still reports the frame's own size in m_Width and m_Height.
    EXPECT_EQ(create->args[0], 128u);
    EXPECT_EQ(create->args[1], 64u);
    EXPECT_EQ(create->args[2], 1u);
    EXPECT_EQ(create->args[3], uint32_t(gfx::Format::A8R8G8B8));
    EXPECT_EQ(texture->GetExtents().left, 0.0f);
    EXPECT_EQ(texture->GetExtents().top, 0.0f);
    // The extents are the used share of the texture: 100 / 128 and 50 / 64 both give 0.78125. Both
    // are exact in binary, so plain equality works.
    EXPECT_EQ(texture->GetExtents().right, 0.78125f);
    EXPECT_EQ(texture->GetExtents().bottom, 0.78125f);
    EXPECT_EQ(texture->GetQuadRect().left, -50.0f);
    EXPECT_EQ(texture->GetQuadRect().top, -25.0f);
    EXPECT_EQ(texture->GetQuadRect().right, 50.0f);
    EXPECT_EQ(texture->GetQuadRect().bottom, 25.0f);

    gfx::LockedRect locked;
    ASSERT_EQ(texture->GetTexture()->LockRect(0, locked), gfx::Result::Ok);
    // Rows are stepped by the locked pitch, which may be wider than the row's pixels, and memcpy
    // reads the value without assuming alignment.
    auto texel = [&](uint32_t x, uint32_t y) {
        uint32_t value;
        std::memcpy(&value, locked.bits + size_t(y) * locked.pitch + x * 4, 4);
        return value;
    };
    EXPECT_EQ(texel(0, 0), 0xFF000000u);
    // Column 99 is 0x63. In the next check row 49 is 0x31 and column 37 is 0x25, giving
    // 0xFF003125, so a swap of x and y or a wrong row step would show up.
    EXPECT_EQ(texel(99, 0), 0xFF000063u);
    EXPECT_EQ(texel(37, 49), 0xFF003125u);
    // Outside the frame nothing is written.
    EXPECT_EQ(texel(100, 0), 0u);
    EXPECT_EQ(texel(0, 50), 0u);
    texture->GetTexture()->UnlockRect(0);
}

TEST_F(FrameTextureTest, FramesOfOtherDepthsAreConvertedTo32Bits)
{
    CFrame frame24;
    frame24.Create(3, 2, 24);
    frame24.SetOffset(5, 7);
    // SetPixel takes coordinates that include the offset. With the offset at (5, 7), pixel (5, 7)
    // is the top left one and (7, 8) the bottom right one of the 3 by 2 frame.
    frame24.SetPixel(5, 7, CColor(10, 20, 30, 255));
    frame24.SetPixel(7, 8, CColor(200, 100, 50, 255));
    CFrameAsMipMapTexture* texture = GetFrameAsMipMapTexture(&frame24);
    ASSERT_NE(texture->GetTexture(), nullptr);
    gfx::LockedRect locked;
    ASSERT_EQ(texture->GetTexture()->LockRect(0, locked), gfx::Result::Ok);
    uint32_t first, last;
    std::memcpy(&first, locked.bits, 4);
    // The last pixel is in row 1, column 2: one pitch down and 2 * 4 = 8 bytes along, since the
    // texture has 4 bytes per pixel whatever the frame's depth.
    std::memcpy(&last, locked.bits + locked.pitch + 8, 4);
    // The top byte is masked off, so only the colour is checked: 10, 20, 30 becomes 0x0A141E, with
    // red in the highest of the three bytes.
    EXPECT_EQ(first & 0xFFFFFFu, 0x0A141Eu);
    EXPECT_EQ(last & 0xFFFFFFu, 0xC86432u);
    texture->GetTexture()->UnlockRect(0);
}

TEST_F(FrameTextureTest, MadeOnceAndRebuiltWhenTheFrameDropsItsValues)
{
    CFrameAsMipMapTexture* first = GetFrameAsMipMapTexture(&m_Frame);
    EXPECT_EQ(GetFrameAsMipMapTexture(&m_Frame), first);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::CreateTexture), 1u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::CreateVertexBuffer), 1u);
    // Moving the offset changes the quad, so the texture kept with the frame is dropped and the
    // next request builds another. The pointer in first must not be used after this; only the
    // creation count is compared.
    m_Frame.MoveOffset(1, 1);
    GetFrameAsMipMapTexture(&m_Frame);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::CreateTexture), 2u);
}

TEST_F(FrameTextureTest, FailedCreationIsNotRetriedAndDrawsNothing)
{
    // The failure flag stays set for the whole test. The refused attempt is still logged, so a
    // count of 1 at the end proves that the second request returned the kept object without asking
    // the device again. That object carries the size and frame but no texture, which is why DrawAt
    // returns false.
    m_Log->failCreateTexture = true;
    CFrameAsMipMapTexture* texture = GetFrameAsMipMapTexture(&m_Frame);
    EXPECT_EQ(texture->GetTexture(), nullptr);
    EXPECT_EQ(texture->m_Width, 100u);
    EXPECT_EQ(texture->m_pFrame, &m_Frame);
    EXPECT_FALSE(texture->DrawAt(10, 10, 255, nullptr));
    EXPECT_EQ(GetFrameAsMipMapTexture(&m_Frame), texture);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::CreateTexture), 1u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive) + m_Log->Count(gfx::CallKind::DrawPrimitiveUP), 0u);
}

TEST_F(FrameTextureTest, OpaqueUnclippedDrawIsOneDrawOfTheStoredQuad)
{
    CFrameAsMipMapTexture* texture = GetFrameAsMipMapTexture(&m_Frame);
    m_Log->Clear();
    EXPECT_TRUE(texture->DrawAt(200, 100, 255, nullptr));
    const gfx::RecordedCall* projection = m_Log->Last(gfx::CallKind::SetTransform);
    ASSERT_NE(projection, nullptr);
    // The draw position goes into the matrix: a translation by (200, 100) is applied before the
    // screen projection. The vertices can then stay in the frame's own coordinates, and one stored
    // quad serves any position.
    EXPECT_TRUE(SameMatrix(projection->matrix,
        gfx::Mat4Multiply(gfx::Mat4Translation(200.0f, 100.0f, 0.0f), GetScreenProjection())));
    ASSERT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive), 1u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitiveUP), 0u);
    const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitive);
    EXPECT_EQ(draw->primitive, gfx::PrimitiveType::TriangleFan);
    // A fan of four corners makes two triangles. The corners run top left, top right, bottom
    // right, bottom left.
    EXPECT_EQ(draw->args[1], 2u);
    ASSERT_EQ(draw->vertices.size(), 4u);
    const float expected[4][4] = {{-50, -25, 0, 0}, {50, -25, 0.78125f, 0}, {50, 25, 0.78125f, 0.78125f},
        {-50, 25, 0, 0.78125f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draw->vertices[i].x, expected[i][0]);
        EXPECT_EQ(draw->vertices[i].y, expected[i][1]);
        EXPECT_EQ(draw->vertices[i].u, expected[i][2]);
        EXPECT_EQ(draw->vertices[i].v, expected[i][3]);
        EXPECT_EQ(draw->vertices[i].diffuse, 0xFFFFFFFFu);
    }
    // The texture is bound for the draw and unbound after it, the stream too.
    const auto textures = m_Log->Find(gfx::CallKind::SetTexture);
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]->object, texture->GetTexture().get());
    EXPECT_EQ(textures[1]->object, nullptr);
    EXPECT_EQ(m_Log->Last(gfx::CallKind::SetStreamSource)->object, nullptr);
}

// One DrawAt call and what it should send. The clip is in screen coordinates, while rect is
// relative to the draw position; rect and extents are both ordered left, top, right, bottom. When
// result is false the last three fields are not looked at.
struct ClipCase {
    const char* name;
    int32_t alpha;
    bool clipped;
    CRect clip;
    bool result;
    uint32_t diffuse;
    float rect[4];
    float extents[4];
};

TEST_F(FrameTextureTest, ClippedOrTranslucentDrawsSendTheCutQuad)
{
    // In the first case the draw at (200, 100) turns the clip into 0, 0, 50, 25 in frame
    // coordinates. Its left edge lies 50 of 100 pixels into the frame, so u starts at half of
    // 0.78125, which is 0.390625. An alpha of 128 becomes the top byte 0x80 of the diffuse colour,
    // and that alone is enough to leave the stored quad.
    const ClipCase cases[] = {
        {"right-bottom quarter", 255, true, {200, 100, 250, 125}, true, 0xFFFFFFFFu, {0, 0, 50, 25},
            {0.390625f, 0.390625f, 0.78125f, 0.78125f}},
        {"clip larger than the frame", 255, true, {0, 0, 800, 600}, true, 0xFFFFFFFFu, {-50, -25, 50, 25},
            {0, 0, 0.78125f, 0.78125f}},
        {"half alpha, no clip", 128, false, {}, true, 0x80FFFFFFu, {-50, -25, 50, 25}, {0, 0, 0.78125f, 0.78125f}},
        {"clip missing the frame", 255, true, {400, 400, 500, 500}, false, 0, {}, {}},
    };
    CFrameAsMipMapTexture* texture = GetFrameAsMipMapTexture(&m_Frame);
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_Log->Clear();
        EXPECT_EQ(texture->DrawAt(200, 100, c.alpha, c.clipped ? &c.clip : nullptr), c.result);
        EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive), 0u);
        if (!c.result) {
            EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitiveUP), 0u);
            continue;
        }
        const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitiveUP);
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->primitive, gfx::PrimitiveType::TriangleFan);
        ASSERT_EQ(draw->vertices.size(), 4u);
        const gfx::Vertex* v = draw->vertices.data();
        // Corners 0 and 2 are opposite, so together they give the whole rectangle. Texture
        // coordinates are compared with a small tolerance because cutting the quad computes them.
        EXPECT_EQ(v[0].x, c.rect[0]);
        EXPECT_EQ(v[0].y, c.rect[1]);
        EXPECT_EQ(v[2].x, c.rect[2]);
        EXPECT_EQ(v[2].y, c.rect[3]);
        EXPECT_FLOAT_EQ(v[0].u, c.extents[0]);
        EXPECT_FLOAT_EQ(v[0].v, c.extents[1]);
        EXPECT_FLOAT_EQ(v[2].u, c.extents[2]);
        EXPECT_FLOAT_EQ(v[2].v, c.extents[3]);
        EXPECT_EQ(v[1].x, c.rect[2]);
        EXPECT_EQ(v[3].y, c.rect[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v[i].diffuse, c.diffuse);
    }
}

TEST_F(FrameTextureTest, IntersectionOfFloatRectangles)
{
    // The output is filled in even without overlap: the larger left and top, the smaller right and
    // bottom. Rectangles that merely touch at x = 10 do not overlap, and separated ones give an
    // inverted result such as top 20 with bottom 10. Callers have to go by the returned flag.
    const struct {
        CFRect a, b, out;
        bool overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, false},
        {{-5, -5, 5, 5}, {-1, -2, 1, 2}, {-1, -2, 1, 2}, true},
        {{0, 0, 10, 10}, {0, 20, 10, 30}, {0, 20, 10, 10}, false},
    };
    for (const auto& c : cases) {
        CFRect out;
        EXPECT_EQ(IntersectFRect(out, c.a, c.b), c.overlap);
        EXPECT_EQ(out.left, c.out.left);
        EXPECT_EQ(out.top, c.out.top);
        EXPECT_EQ(out.right, c.out.right);
        EXPECT_EQ(out.bottom, c.out.bottom);
    }
}

// Where frame point (qx, qy) lands through the recorded projection, as a
// point of the plain screen projection.
void ExpectLandsAt(const gfx::Mat4& recorded, float qx, float qy, float sx, float sy)
{
    // Both points are compared after projection, with a tolerance, since rotation brings in sines
    // and cosines. Checking w too makes the comparison of x and y meaningful without dividing.
    const gfx::Vec4 got = gfx::Mat4TransformPoint(recorded, qx, qy, 0.0f);
    const gfx::Vec4 want = gfx::Mat4TransformPoint(GetScreenProjection(), sx, sy, 0.0f);
    EXPECT_NEAR(got.x, want.x, 1e-3f) << qx << "," << qy;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << qx << "," << qy;
    EXPECT_NEAR(got.w, want.w, 1e-3f);
}

TEST_F(FrameTextureTest, TransformedDrawScalesMirrorsAndRotatesAboutTheHotSpot)
{
    CFrameAsMipMapTexture* texture = GetFrameAsMipMapTexture(&m_Frame);
    const CColor white(255, 255, 255, 255);
    // A point has the hot spot subtracted, is scaled, mirrored and turned, and is then moved to
    // (300, 200). Flag 4 negates x and flag 8 negates y. With scale 2, (50, 25) becomes (100, 50)
    // and lands at (400, 250); a quarter turn takes (x, y) to (-y, x), so it lands at (275, 250).
    // With the hot spot at (50, 25) that corner lands exactly on the target.
    const struct {
        const char* name;
        float rotation, scale;
        uint32_t flags;
        float hx, hy;
        // Where frame points (50, 25) and (-50, -25) land around (300, 200).
        float corner[2], other[2];
    } cases[] = {
        {"scale 2", 0, 2, 0, 0, 0, {400, 250}, {200, 150}},
        {"mirrored in x", 0, 2, 4, 0, 0, {200, 250}, {400, 150}},
        {"mirrored in y", 0, 1, 8, 0, 0, {350, 175}, {250, 225}},
        {"quarter turn", 90, 1, 0, 0, 0, {275, 250}, {325, 150}},
        {"hot spot moved", 0, 1, 0, 50, 25, {300, 200}, {200, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBlitXParams params(&m_Frame, 300, 200, c.rotation, c.scale, c.scale, white, c.flags, c.hx, c.hy, true);
        m_Log->Clear();
        EXPECT_TRUE(texture->DrawTransformed(params));
        const gfx::RecordedCall* projection = m_Log->Last(gfx::CallKind::SetTransform);
        ASSERT_NE(projection, nullptr);
        ExpectLandsAt(projection->matrix, 50, 25, c.corner[0], c.corner[1]);
        ExpectLandsAt(projection->matrix, -50, -25, c.other[0], c.other[1]);
        // Opaque white and unclipped: the stored quad.
        EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive), 1u);
        EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitiveUP), 0u);
    }
}

TEST_F(FrameTextureTest, TintedTransformedDrawSendsItsColourAndTheSkipOptionDrawsNothing)
{
    CFrameAsMipMapTexture* texture = GetFrameAsMipMapTexture(&m_Frame);
    CBlitXParams tinted(&m_Frame, 10, 10, 0, 1, 1, CColor(255, 0, 0, 128), 0, 0, 0, true);
    m_Log->Clear();
    EXPECT_TRUE(texture->DrawTransformed(tinted));
    const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitiveUP);
    ASSERT_NE(draw, nullptr);
    ASSERT_EQ(draw->vertices.size(), 4u);
    for (const gfx::Vertex& v : draw->vertices)
        EXPECT_EQ(v.diffuse, 0x80FF0000u);
    EXPECT_EQ(draw->vertices[0].x, -50.0f);

    // The option is global, so it is switched back before the counts are checked. Only the draw
    // call is left out: the transform is still set and the method still returns true.
    GetSkipBlitXDrawPrimitiveOption().SetValue(true);
    m_Log->Clear();
    EXPECT_TRUE(texture->DrawTransformed(tinted));
    GetSkipBlitXDrawPrimitiveOption().SetValue(false);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::DrawPrimitive) + m_Log->Count(gfx::CallKind::DrawPrimitiveUP), 0u);
    EXPECT_EQ(m_Log->Count(gfx::CallKind::SetTransform), 1u);
}

} // namespace
