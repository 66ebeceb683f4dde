/*
 * Checks how a fixed logical screen is fitted to a back buffer of a different size: the size rule
 * itself, the projection, the letterbox placement, the pointer mapping and the safe area. Most
 * tests set the inputs on the shared settings object, call one computation and compare the result
 * with numbers worked out by hand. The projection tests go through ToBackBuffer, which reads the
 * current screen projection and back buffer size, so ComputeProjection has to run after those
 * fields change. The remaining tests draw through the screen frame, then examine pixels read back
 * or the log of device calls.
 */
#include "ScreenFrameTestSupport.h"

#include "foundation/math/Rect.h"
#include "platform/gfx/Matrix4.h"
#include "platform/input/PointerMapping.h"

#include <cstring>

namespace {

using screentest::ScreenFixture;

class DisplaySettingsTest : public ScreenFixture {};

// Where a logical point lands on the back buffer, device convention (pixel
// centres on integers).
void ToBackBuffer(float x, float y, float& outX, float& outY)
{
    const CDisplaySettings& settings = GetDisplaySettings();
    // The divide by w gives clip coordinates from -1 to 1, which are stretched over the back
    // buffer; y is flipped because clip space points up and pixel rows run down. On an 800 wide
    // buffer, clip x 0 gives 400.
    const gfx::Vec4 p = gfx::Mat4TransformPoint(GetScreenProjection(), x, y, 0.0f);
    outX = (p.x / p.w + 1.0f) * 0.5f * float(settings.m_BackBufferWidth);
    outY = (1.0f - p.y / p.w) * 0.5f * float(settings.m_BackBufferHeight);
}

TEST_F(DisplaySettingsTest, BackBufferSizeFollowsDesktopAndMode)
{
    struct Case {
        bool fullScreen;
        bool useDesktop;
        uint32_t desktopWidth, desktopHeight;
        uint32_t width, height;
        uint32_t expectedWidth, expectedHeight;
    };
    // In full screen with the option on, a desktop larger than the request in width or height
    // replaces it; 640x480 does not, so 800x600 stays. Otherwise the width comes from the height:
    // 1024 x 4 / 3 = 1365.33, kept as 1365. A window asking for the whole 800x600 desktop shrinks
    // to 686x514, and the option makes no difference to the 800x600 window on a 1280x720 desktop.
    const Case cases[] = {
        {true, false, 1024, 768, 800, 600, 800, 600},
        {true, true, 1024, 768, 800, 600, 1024, 768},
        {true, true, 640, 480, 800, 600, 800, 600},
        // Either direction is enough for the desktop size.
        {true, true, 1280, 500, 800, 600, 1280, 500},
        {false, false, 1024, 768, 800, 600, 800, 600},
        {false, false, 800, 600, 800, 600, 686, 514},
        {false, true, 1280, 720, 800, 600, 800, 600},
        // The requested width does not enter the rule: 4/3 of the height.
        {true, false, 1024, 768, 640, 768, 1024, 768},
        {true, false, 1024, 768, 100, 1024, 1365, 1024},
        {false, false, 2560, 1440, 300, 600, 800, 600},
    };
    for (const Case& c : cases) {
        // The option and the desktop size feed the computation, so both are set before it; setting
        // them for each row keeps one case from leaking into the next.
        CDisplaySettings::SetFullScreenUsesDesktopResolution(c.useDesktop);
        SetDesktopSize(c.desktopWidth, c.desktopHeight);
        CDisplaySettings& settings = GetDisplaySettings();
        settings.ComputeBackBufferSize(c.fullScreen, c.width, c.height);
        EXPECT_EQ(settings.m_BackBufferWidth, c.expectedWidth)
            << "full " << c.fullScreen << " desktop " << c.desktopWidth << "x" << c.desktopHeight << " request "
            << c.width << "x" << c.height;
        EXPECT_EQ(settings.m_BackBufferHeight, c.expectedHeight)
            << "full " << c.fullScreen << " desktop " << c.desktopWidth << "x" << c.desktopHeight << " request "
            << c.width << "x" << c.height;
    }
}

TEST_F(DisplaySettingsTest, DesktopResolutionOptionIsStoredAsZeroOrOne)
{
    EXPECT_FALSE(CDisplaySettings::GetFullScreenUsesDesktopResolution());
    CDisplaySettings::SetFullScreenUsesDesktopResolution(true);
    EXPECT_TRUE(CDisplaySettings::GetFullScreenUsesDesktopResolution());
    // Searched while the option is still on, since the next call switches it off again.
    EXPECT_NE(SettingsText().find("Full screen uses Desktop Resolution=1"), std::string::npos) << SettingsText();
    CDisplaySettings::SetFullScreenUsesDesktopResolution(false);
    EXPECT_FALSE(CDisplaySettings::GetFullScreenUsesDesktopResolution());
}

TEST_F(DisplaySettingsTest, ProjectionPutsLogicalPointsHalfAPixelBeforeTheirPixels)
{
    CDisplaySettings& settings = GetDisplaySettings();
    // The size is written straight into the fields, bypassing ComputeBackBufferSize. It equals the
    // logical size, so scaling and bars drop out and only the half pixel shift is left.
    settings.m_BackBufferWidth = 800;
    settings.m_BackBufferHeight = 600;
    settings.ComputeProjection(800, 600);
    float x = 0.0f, y = 0.0f;
    ToBackBuffer(10.0f, 10.0f, x, y);
    EXPECT_NEAR(x, 9.5f, 1e-3f);
    EXPECT_NEAR(y, 9.5f, 1e-3f);
    ToBackBuffer(20.0f, 20.0f, x, y);
    EXPECT_NEAR(x, 19.5f, 1e-3f);
    EXPECT_NEAR(y, 19.5f, 1e-3f);
    // The far corner is off by the same 0.5 as the points near the origin, so the shift is
    // constant and does not grow with the coordinate.
    ToBackBuffer(800.0f, 600.0f, x, y);
    EXPECT_NEAR(x, 799.5f, 1e-3f);
    EXPECT_NEAR(y, 599.5f, 1e-3f);
}

TEST_F(DisplaySettingsTest, ProjectionScalesUniformlyAndCentres)
{
    CDisplaySettings& settings = GetDisplaySettings();
    // Same aspect: scaled by 1.28 over the whole back buffer.
    settings.m_BackBufferWidth = 1024;
    settings.m_BackBufferHeight = 768;
    settings.ComputeProjection(800, 600);
    float x = 0.0f, y = 0.0f;
    // The shift applies before the scale: (0.5 - 0.5) x 1.28 = 0, and for the far corner (800.5 -
    // 0.5) x 1.28 = 1024.
    ToBackBuffer(0.5f, 0.5f, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-3f);
    EXPECT_NEAR(y, 0.0f, 1e-3f);
    ToBackBuffer(800.5f, 600.5f, x, y);
    EXPECT_NEAR(x, 1024.0f, 1e-2f);
    EXPECT_NEAR(y, 768.0f, 1e-2f);

    // Wider back buffer: pillar-boxed, scaled by 1.2.
    settings.m_BackBufferWidth = 1280;
    // The smaller ratio wins: 1280 / 800 = 1.6 against 720 / 600 = 1.2. The picture is 960 wide,
    // leaving bars of 160, so logical 0 lands at 160 - 0.5 x 1.2 = 159.4 across and at -0.6 down.
    settings.m_BackBufferHeight = 720;
    settings.ComputeProjection(800, 600);
    ToBackBuffer(0.0f, 0.0f, x, y);
    EXPECT_NEAR(x, 159.4f, 1e-2f);
    EXPECT_NEAR(y, -0.6f, 1e-2f);
    ToBackBuffer(800.0f, 600.0f, x, y);
    EXPECT_NEAR(x, 1119.4f, 1e-2f);
    EXPECT_NEAR(y, 719.4f, 1e-2f);

    // The offset moves the picture sideways.
    settings.m_ProjectionOffsetX = 10.0f;
    // The offset counts in logical units, so 10 becomes 10 x 1.2 = 12 back buffer pixels.
    settings.ComputeProjection(800, 600);
    ToBackBuffer(0.0f, 0.0f, x, y);
    EXPECT_NEAR(x, 159.4f + 12.0f, 1e-2f);
}

// A back buffer of another size than the logical screen (the desktop's in
// full screen, a shrunk window) gets the screen drawn once at its logical
// size, texel for pixel, and scaled as one image: tiles side by side meet
// without a seam. The picture lands pillar-boxed or shrunk in the back buffer.
TEST_F(DisplaySettingsTest, TheScreenIsDrawnAtItsLogicalSizeWhateverTheBackBuffer)
{
    struct Case {
        const char* name;
        bool fullScreen;
        uint32_t desktopWidth, desktopHeight;
        uint32_t backWidth, backHeight;
        platform::LetterboxRect place;
    };
    // For 686x514 the height limits the scale: 514 / 600 = 0.85667 gives a width of 685.333, and
    // half of the remaining 0.667 is the left edge at 1/3.
    const Case cases[] = {
        {"full screen at the desktop's size", true, 1280, 720, 1280, 720, {160, 0, 960, 720}},
        {"a window shrunk to a small desktop", false, 800, 600, 686, 514, {1.0f / 3.0f, 0, 685.3333f, 514}},
    };
    for (const Case& c : cases) {
        UseSdlUnderneath(c.desktopWidth, c.desktopHeight);
        CDisplaySettings::SetFullScreenUsesDesktopResolution(c.fullScreen);
        // Zero takes the place of a size set by hand, so the expected 1280x720 has to come from
        // the desktop given to UseSdlUnderneath.
        SetDesktopSize(0, 0);
        ASSERT_TRUE(GetScreenFrame().SetFullScreen(c.fullScreen)) << GetLastDeviceError().GetCString();
        ASSERT_EQ(GetDisplaySettings().m_BackBufferWidth, c.backWidth) << c.name;
        ASSERT_EQ(GetDisplaySettings().m_BackBufferHeight, c.backHeight) << c.name;
        gfx::Device* device = GetScreenDevice();
        SetScreenBlendMode(false);
        // Two white halves meeting at x = 400, and a grey column at 401.
        const uint32_t white = 0xFFFFFFFFu, grey = 0xFF808080u;
        const gfx::Vertex left[4] = {{0, 0, 0, white, 0, 0}, {400, 0, 0, white, 0, 0}, {400, 600, 0, white, 0, 0},
            {0, 600, 0, white, 0, 0}};
        const gfx::Vertex right[4] = {{400, 0, 0, white, 0, 0}, {800, 0, 0, white, 0, 0},
            {800, 600, 0, white, 0, 0}, {400, 600, 0, white, 0, 0}};
        const gfx::Vertex column[4] = {{401, 0, 0, grey, 0, 0}, {402, 0, 0, grey, 0, 0}, {402, 600, 0, grey, 0, 0},
            {401, 600, 0, grey, 0, 0}};
        // The column comes last because it lies on top of the right half; drawn earlier, it would
        // be painted over in white.
        for (const gfx::Vertex* quad : {left, right, column})
            ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, quad, gfx::kVertexStride),
                gfx::Result::Ok);
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(ReadBack(pixels, w, h));
        // The image read back has the logical size although the back buffer is 1280x720 or
        // 686x514.
        ASSERT_EQ(w, 800u) << c.name;
        ASSERT_EQ(h, 600u) << c.name;
        for (uint32_t y : {0u, 300u, 599u}) {
            // Columns 399 and 400 sit on either side of the shared edge, and 402 follows the grey
            // column, so a gap or a shift by one pixel changes an exact colour.
            for (uint32_t x : {0u, 399u, 400u, 402u, 799u})
                EXPECT_EQ(pixels[y * w + x], white) << c.name << " at " << x << ", " << y;
            EXPECT_EQ(pixels[y * w + 401], grey) << c.name << " at 401, " << y;
        }
        const platform::LetterboxRect place = platform::PlaceLetterbox(
            platform::ComputeLetterbox(int32_t(c.backWidth), int32_t(c.backHeight), w, h), w, h);
        EXPECT_NEAR(place.m_X, c.place.m_X, 1e-3f) << c.name;
        EXPECT_NEAR(place.m_Y, c.place.m_Y, 1e-3f) << c.name;
        EXPECT_NEAR(place.m_Width, c.place.m_Width, 1e-3f) << c.name;
        EXPECT_NEAR(place.m_Height, c.place.m_Height, 1e-3f) << c.name;
    }
}

TEST_F(DisplaySettingsTest, MappingAndSafeArea)
{
    CDisplaySettings& settings = GetDisplaySettings();
    GetScreenFrame().SetLogicalSize(800, 600);
    struct Case {
        uint32_t backWidth, backHeight;
        CRect expected;
    };
    // The expected area is in logical units, whatever the back buffer: 5 percent off each side,
    // 800 x 0.05 = 40 and 600 x 0.05 = 30.
    const Case cases[] = {
        {800, 600, {40, 30, 760, 570}},
        {1024, 768, {40, 30, 760, 570}},
        // Fractions round outwards.
        {1000, 700, {40, 30, 760, 570}},
    };
    for (const Case& c : cases) {
        settings.m_BackBufferWidth = c.backWidth;
        settings.m_BackBufferHeight = c.backHeight;
        CRect area;
        settings.GetSafeAreaRect(area);
        EXPECT_EQ(area.left, c.expected.left) << c.backWidth;
        EXPECT_EQ(area.top, c.expected.top) << c.backWidth;
        EXPECT_EQ(area.right, c.expected.right) << c.backWidth;
        EXPECT_EQ(area.bottom, c.expected.bottom) << c.backWidth;
    }
    settings.m_BackBufferWidth = 1024;
    settings.m_BackBufferHeight = 768;
    float x = 512.0f, y = 384.0f;
    // Converts both values in place, here by 800 / 1024: 512 becomes 400 and 384 becomes 300,
    // without the projection's half pixel.
    settings.MapBackBufferToScreen(&x, &y);
    EXPECT_FLOAT_EQ(x, 400.0f);
    EXPECT_FLOAT_EQ(y, 300.0f);
}

TEST_F(DisplaySettingsTest, SafeAreaIsOutlinedInPinkOnThePresentedScreen)
{
    ASSERT_TRUE(GetScreenFrame().SetFullScreen(false));
    // Drops the calls made while switching the mode, so the lookups and the count of two textures
    // below concern DrawSafeArea alone.
    m_Log->Clear();
    GetDisplaySettings().DrawSafeArea();
    const gfx::RecordedCall* draw = m_Log->Last(gfx::CallKind::DrawPrimitiveUP);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->primitive, gfx::PrimitiveType::LineStrip);
    // Four sides need five points, as a line strip closes only by repeating its first corner. The
    // assertion also guards the indexing below.
    ASSERT_EQ(draw->vertices.size(), 5u);
    const float expected[5][2] = {{40, 30}, {760, 30}, {760, 570}, {40, 570}, {40, 30}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(draw->vertices[i].x, expected[i][0]);
        EXPECT_EQ(draw->vertices[i].y, expected[i][1]);
        EXPECT_EQ(draw->vertices[i].diffuse, 0xC0FFC8C8u);
    }
    // The screen projection is set and the white texture bound before, and
    // the texture unbound after.
    const gfx::RecordedCall* projection = m_Log->Last(gfx::CallKind::SetTransform);
    ASSERT_NE(projection, nullptr);
    EXPECT_EQ(std::memcmp(&projection->matrix, &GetScreenProjection(), sizeof(gfx::Mat4)), 0);
    const auto textures = m_Log->Find(gfx::CallKind::SetTexture);
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]->object, GetWhiteTexture().get());
    EXPECT_EQ(textures[1]->object, nullptr);
}

} // namespace
