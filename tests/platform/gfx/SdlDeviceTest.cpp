/*
 * Draws through the SDL-backed device and compares the pixels read back from its back buffer,
 * mostly exactly, with values worked out by hand or drawn by SDL itself. One fixture holds a
 * headless device with a scene already open; tests set states, draw quads and read the result. A
 * second fixture adds a window, a clock and a sleep that the test controls, to count which
 * presents are really shown and how long they wait. The last test draws one scene with the OpenGL
 * and the software renderer, running itself again under xvfb-run to get an X server.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "GfxTestSupport.h"
#include "XvfbChildRun.h"
#include "platform/Clock.h"

namespace {

using namespace gfxtest;

// Size of the back buffer in both fixtures. A read-back holds its rows from the top down, so pixel
// (x, y) is at y * kWidth + x.
constexpr uint32_t kWidth = 64;
constexpr uint32_t kHeight = 48;

// Opaque ARGB in which each step in x changes red by 37 and each step in y changes green by 53
// (modulo 256), so a picture that is one texel out cannot match. Texel (1, 1) is 0xFF303C08: 37 +
// 11, 53 + 7 and 5 + 3.
uint32_t TestPattern(uint32_t x, uint32_t y)
{
    return 0xFF000000u | ((x * 37 + 11) & 0xFF) << 16 | ((y * 53 + 7) & 0xFF) << 8 | ((x * y * 5 + 3) & 0xFF);
}

// Writes the back buffer as a binary PPM when DROVA_GFX_DUMP names a folder,
// so a person can look at what the device drew.
void Dump(const char* name, const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height)
{
    const char* folder = std::getenv("DROVA_GFX_DUMP");
    if (!folder)
        return;
    const std::string path = std::string(folder) + "/" + name + ".ppm";
    // A file that cannot be opened is passed over, so the dump has no say in whether a test
    // succeeds.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fprintf(f, "P6\n%u %u\n255\n", width, height);
        for (uint32_t p : pixels) {
            // PPM has three bytes per pixel in the order red, green, blue; alpha is dropped.
            const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
    }
}

// Gives each test a fresh headless device of kWidth x kHeight, cleared to black, with the scene
// open. A failed assertion in SetUp keeps the test body from running, so tests use m_Device and
// m_Info without checking them.
class SdlDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SDL picks its video driver when the video subsystem starts, so this has to come before
        // the api is created.
        UseDummyVideoUnlessSet();
        gfx::SdlApiOptions options;
        m_Api = gfx::CreateSdlApi(options);
        ASSERT_TRUE(m_Api) << SDL_GetError();
        ASSERT_EQ(m_Api->CreateDevice(WindowedParams(kWidth, kHeight), m_Device), gfx::Result::Ok) << SDL_GetError();
        m_Info = gfx::GetSdlDeviceInfo(m_Device.get());
        ASSERT_NE(m_Info, nullptr);
        // Leaves the scene open; tests draw straight away, and one that needs it closed calls
        // EndScene first.
        PrepareLikeScreen(*m_Device, kWidth, kHeight);
    }

    // Uses EXPECT rather than ASSERT because a fatal assertion can only stand in a function
    // returning void. The size is checked here since callers index the pixels by kWidth.
    std::vector<uint32_t> Read(const char* dumpName = nullptr)
    {
        std::vector<uint32_t> pixels;
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(m_Info->ReadBackBuffer(pixels, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        if (dumpName)
            Dump(dumpName, pixels, w, h);
        return pixels;
    }

    // Draws four corners in perimeter order as a fan, which makes the triangles 0, 1, 2 and 0, 2,
    // 3. A failed assertion leaves only this helper, and the calling test goes on.
    void Fill(const std::vector<gfx::Vertex>& quad)
    {
        ASSERT_EQ(m_Device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, quad.data(), gfx::kVertexStride),
            gfx::Result::Ok);
    }

    // Declared before m_Device so that it is destroyed after it.
    std::unique_ptr<gfx::Api> m_Api;
    std::unique_ptr<gfx::Device> m_Device;
    // Borrowed from m_Device and of no use once the device is released or replaced.
    gfx::SdlDeviceInfo* m_Info = nullptr;
};

TEST_F(SdlDeviceTest, HeadlessDeviceUsesTheSoftwareRendererAndStartsBlack)
{
    // The tests that ask for equal pixels count on this renderer; the comparison with OpenGL at
    // the end allows differences.
    EXPECT_STREQ(m_Info->GetRendererName(), "software");
    for (uint32_t pixel : Read())
        ASSERT_EQ(pixel, 0xFF000000u);
}

TEST_F(SdlDeviceTest, QuadFromTenToTwentyCoversExactlyThePixelsTenToNineteen)
{
    SetBlend(*m_Device, false);
    Fill(Quad(10, 10, 20, 20, 0xFFFF0000u));
    const std::vector<uint32_t> pixels = Read("quad10to20");
    uint32_t covered = 0;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            // The right and bottom edges are left out: pixel 19 has its middle at 19.5, inside the
            // quad, and pixel 20 at 20.5, outside. That makes 10 x 10 pixels.
            const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
            const uint32_t pixel = pixels[y * kWidth + x];
            EXPECT_EQ(pixel, inside ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
            covered += pixel == 0xFFFF0000u;
        }
    }
    EXPECT_EQ(covered, 100u);
}

TEST_F(SdlDeviceTest, OneToOneTexturedQuadReproducesTheFrameExactly)
{
    gfx::TexturePtr texture = MakeTexture(*m_Device, 16, 8, &TestPattern);
    ASSERT_TRUE(texture);
    SetBlend(*m_Device, false);
    m_Device->SetTexture(0, texture);
    m_Device->SetTextureStageState(0, gfx::StageState::MagFilter, uint32_t(gfx::Filter::Point));
    Fill(Quad(20, 10, 36, 18, 0xFFFFFFFFu));
    const std::vector<uint32_t> pixels = Read("textured1to1");
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            ASSERT_EQ(pixels[(y + 10) * kWidth + x + 20], TestPattern(x, y)) << x << "," << y;
    // One pixel beyond each side in turn: above, right, below and left. A quad drawn one pixel too
    // large or shifted would reach one of them.
    EXPECT_EQ(pixels[9 * kWidth + 20], 0xFF000000u);
    EXPECT_EQ(pixels[10 * kWidth + 36], 0xFF000000u);
    EXPECT_EQ(pixels[18 * kWidth + 35], 0xFF000000u);
    EXPECT_EQ(pixels[10 * kWidth + 19], 0xFF000000u);
}

TEST_F(SdlDeviceTest, HalfAlphaWhiteOverGreyInBothBlendModes)
{
    gfx::TexturePtr white = MakeTexture(*m_Device, 4, 4, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
    ASSERT_TRUE(white);
    struct Case {
        bool additive;
        bool textured;
        // Grey 0x64 is 100 and alpha 0x80 is 128. Alpha blending gives 255 x 128 / 255 + 100 x 127
        // / 255 = 177.8, so 178; additive keeps all of the grey, 100 + 128 = 228. A white texture
        // must change neither.
        int expected;
    };
    for (const Case& c : {Case{false, false, 178}, Case{true, false, 228}, Case{false, true, 178}, Case{true, true, 228}}) {
        m_Device->Clear(gfx::kClearTarget, 0xFF646464u, 1.0f, 0);
        // The flag chooses between additive and ordinary alpha blending; false does not mean
        // unblended.
        SetBlend(*m_Device, c.additive);
        // Without a texture the vertex colour alone is drawn, which has to give the same pixel as
        // white texels.
        m_Device->SetTexture(0, c.textured ? white : nullptr);
        Fill(Quad(4, 4, 12, 12, 0x80FFFFFFu));
        const std::vector<uint32_t> pixels = Read();
        const uint32_t pixel = pixels[8 * kWidth + 8];
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((pixel >> shift) & 0xFF), c.expected, 1)
                << "additive " << c.additive << " textured " << c.textured;
        // Pixel (2, 2) lies outside the square, which starts at 4, and must keep the grey of the
        // clear.
        EXPECT_EQ(pixels[2 * kWidth + 2], 0xFF646464u);
    }
}

TEST_F(SdlDeviceTest, AnOpaqueFillOfTheWholeBufferHidesOnlyWhatCameBefore)
{
    // Red, then grey over everything (opaque or at half alpha), then a green
    // square: an opaque grey leaves no red, a translucent one lets it through.
    struct Case {
        uint32_t cover;
        // For the translucent cover red comes to 100 x 128 / 255 + 255 x 127 / 255 = 177, within 1
        // of 0xB2, and green and blue to 100 x 128 / 255 = 50, which is 0x32.
        uint32_t underRed;
    };
    for (const Case& c : {Case{0xFF646464u, 0xFF646464u}, Case{0x80646464u, 0xFFB23232u}}) {
        m_Device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        SetBlend(*m_Device, false);
        m_Device->SetTexture(0, nullptr);
        Fill(Quad(4, 4, 12, 12, 0xFFFF0000u));
        // Reaches 8 pixels past the buffer on each side, so it covers the whole of it without
        // matching its size.
        Fill(Quad(-8, -8, float(kWidth) + 8, float(kHeight) + 8, c.cover));
        // Drawn after the cover, so dropping what a full opaque fill hides must stop at the draws
        // before it.
        Fill(Quad(20, 20, 24, 24, 0xFF00FF00u));
        const std::vector<uint32_t> pixels = Read();
        const uint32_t red = pixels[8 * kWidth + 8];
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((red >> shift) & 0xFF), int((c.underRed >> shift) & 0xFF), 1) << std::hex << c.cover;
        EXPECT_EQ(pixels[22 * kWidth + 22], 0xFF00FF00u) << std::hex << c.cover;
    }
}

TEST_F(SdlDeviceTest, QuadsPartlyOnTheBufferDrawTheirPartAndOthersNothing)
{
    struct Case {
        float left, top, right, bottom;
        // Whole pixels left on the buffer: a quad from -10 to 1 across and 10 to 20 down keeps
        // column 0 in 10 rows, so 10.
        uint32_t whiteExpected;
    };
    const float w = float(kWidth), h = float(kHeight);
    const Case cases[] = {
        {-10, 10, 1, 20, 10},       // one column at the left edge
        {w - 1, 10, w + 10, 20, 10}, // one column at the right edge
        {10, -10, 20, 1, 10},       // one row at the top
        {10, h - 1, 20, h + 10, 10}, // one row at the bottom
        {-20, 10, -2, 20, 0},       // wholly left
        {10, h + 2, 20, h + 20, 0}, // wholly below
        {-20, -20, -2, h + 20, 0},  // tall but left of the buffer
    };
    for (const Case& c : cases) {
        m_Device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        SetBlend(*m_Device, false);
        m_Device->SetTexture(0, nullptr);
        Fill(Quad(c.left, c.top, c.right, c.bottom, 0xFFFFFFFFu));
        uint32_t white = 0;
        // Counts the whole buffer, so a part that came out at the opposite edge, or one drawn at
        // less than full white, changes the sum.
        for (uint32_t p : Read())
            white += p == 0xFFFFFFFFu;
        EXPECT_EQ(white, c.whiteExpected) << c.left << "," << c.top << " to " << c.right << "," << c.bottom;
    }
}

TEST_F(SdlDeviceTest, WrapAddressingRepeatsTheTextureAndClampHoldsTheEdge)
{
    // 2 x 2 texels drawn over 8 x 8 pixels with u and v running 0..2: each
    // texel covers 2 x 2 pixels and the pattern repeats after 4.
    gfx::TexturePtr texture = MakeTexture(*m_Device, 2, 2, [](uint32_t x, uint32_t y) {
        // Row by row: red and green above, blue and white below. Four different colours show which
        // texel each pixel read.
        static const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
        return colours[y * 2 + x];
    });
    ASSERT_TRUE(texture);
    SetBlend(*m_Device, false);
    m_Device->SetTexture(0, texture);
    m_Device->SetTextureStageState(0, gfx::StageState::AddressU, uint32_t(gfx::Address::Wrap));
    m_Device->SetTextureStageState(0, gfx::StageState::AddressV, uint32_t(gfx::Address::Wrap));
    Fill(Quad(8, 8, 16, 16, 0xFFFFFFFFu, 0, 0, 2, 2));
    // Changed between the two draws and before anything is read back: the first quad must keep the
    // addressing that was set when it was drawn.
    m_Device->SetTextureStageState(0, gfx::StageState::AddressU, uint32_t(gfx::Address::Clamp));
    m_Device->SetTextureStageState(0, gfx::StageState::AddressV, uint32_t(gfx::Address::Clamp));
    Fill(Quad(24, 8, 32, 16, 0xFFFFFFFFu, 0, 0, 2, 2));
    const std::vector<uint32_t> pixels = Read("wrapclamp");
    // Has to match the colours in the texture's lambda above, which are out of reach here.
    static const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 8; ++x) {
            // Pixel x = 5 gives 5 / 2 % 2 = 0, the first texel again, as the pattern starts over
            // at 4.
            EXPECT_EQ(pixels[(y + 8) * kWidth + x + 8], colours[(y / 2 % 2) * 2 + x / 2 % 2]) << "wrap " << x << "," << y;
            // Clamp: the texture fills the first 4 x 4 pixels, then its edge
            // texels run on.
            const uint32_t tx = x < 2 ? 0 : 1;
            // Pixels 2 and 3 read the second texel in the ordinary way and 4 to 7 get it from the
            // clamp, so a single limit at 2 covers both.
            const uint32_t ty = y < 2 ? 0 : 1;
            EXPECT_EQ(pixels[(y + 8) * kWidth + x + 24], colours[ty * 2 + tx]) << "clamp " << x << "," << y;
        }
    }
}

TEST_F(SdlDeviceTest, QuadAsATriangleStripReproducesTheFrameExactly)
{
    gfx::TexturePtr texture = MakeTexture(*m_Device, 16, 8, &TestPattern);
    ASSERT_TRUE(texture);
    SetBlend(*m_Device, false);
    m_Device->SetTexture(0, texture);
    // A strip's middle vertices are the diagonal: top right, then bottom left.
    const std::vector<gfx::Vertex> fan = Quad(20, 10, 36, 18, 0xFFFFFFFFu);
    // Strip triangles take vertices 0, 1, 2 and 1, 2, 3 of the list: here top left, top right,
    // bottom left, then top right, bottom left, bottom right. In the fan's own order the two would
    // overlap and leave part of the rectangle empty.
    const std::vector<gfx::Vertex> strip = {fan[0], fan[1], fan[3], fan[2]};
    ASSERT_EQ(m_Device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleStrip, 2, strip.data(), gfx::kVertexStride),
        gfx::Result::Ok);
    const std::vector<uint32_t> pixels = Read();
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool inside = x >= 20 && x < 36 && y >= 10 && y < 18;
            // The whole buffer is compared, so a gap along the shared diagonal would show as black
            // pixels.
            ASSERT_EQ(pixels[y * kWidth + x], inside ? TestPattern(x - 20, y - 10) : 0xFF000000u) << x << "," << y;
        }
    }
}

TEST_F(SdlDeviceTest, VertexColourModulatesCopiesAndTrianglesAlikeAndOnlyOnce)
{
    gfx::TexturePtr grey = MakeTexture(*m_Device, 8, 8, [](uint32_t, uint32_t) { return 0xFFC8C8C8u; });
    ASSERT_TRUE(grey);
    SetBlend(*m_Device, false);
    m_Device->SetTexture(0, grey);
    // A rectangle (drawn as a copy), then the same size as a triangle list,
    // which stays on the triangle path: white, then the copy's colour.
    Fill(Quad(0, 0, 8, 8, 0xFF808080u));
    // The six corners give the same two halves as the fan that Quad is meant for, listed out as
    // separate triangles.
    auto list = [](float left, uint32_t argb) {
        const std::vector<gfx::Vertex> q = Quad(left, 0, left + 8, 8, argb);
        return std::vector<gfx::Vertex>{q[0], q[1], q[2], q[0], q[2], q[3]};
    };
    const std::vector<gfx::Vertex> white = list(16, 0xFFFFFFFFu);
    const std::vector<gfx::Vertex> half = list(32, 0xFF808080u);
    ASSERT_EQ(m_Device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 2, white.data(), gfx::kVertexStride),
        gfx::Result::Ok);
    ASSERT_EQ(m_Device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleList, 2, half.data(), gfx::kVertexStride),
        gfx::Result::Ok);
    const std::vector<uint32_t> pixels = Read("modulation");
    // 200 * 128 / 255 is 100.4.
    EXPECT_NEAR(int(pixels[4 * kWidth + 4] & 0xFF), 100, 1);
    // The white list comes after the halved copy, so a colour left behind on the texture by the
    // copy would darken these texels from 0xC8.
    EXPECT_EQ(pixels[4 * kWidth + 20], 0xFFC8C8C8u);
    // A colour applied twice, once through the texture and once through the vertices, would give
    // about 50 instead of 100.
    EXPECT_NEAR(int(pixels[4 * kWidth + 36] & 0xFF), 100, 1);
}

TEST_F(SdlDeviceTest, RotatedQuadsAreStillDrawn)
{
    SetBlend(*m_Device, false);
    const std::vector<gfx::Vertex> diamond = {{20, 10, 0, 0xFFFF0000u, 0, 0}, {30, 20, 0, 0xFFFF0000u, 1, 0},
        {20, 30, 0, 0xFFFF0000u, 1, 1}, {10, 20, 0, 0xFFFF0000u, 0, 1}};
    Fill(diamond);
    const std::vector<uint32_t> pixels = Read("diamond");
    EXPECT_EQ(pixels[20 * kWidth + 20], 0xFFFF0000u);
    // Pixel (19, 13) has its middle 0.5 across and 6.5 down from the diamond's centre, 7 in all
    // and so within its reach of 10.
    EXPECT_EQ(pixels[13 * kWidth + 19], 0xFFFF0000u);
    // Pixels (11, 11) and (28, 28) lie inside the box from 10 to 30 but outside the diamond, so
    // drawing it as an upright rectangle would fill them.
    EXPECT_EQ(pixels[11 * kWidth + 11], 0xFF000000u);
    EXPECT_EQ(pixels[28 * kWidth + 28], 0xFF000000u);
}

// A sprite the way the screen draws a turned one: a w x h picture in the top
// left of a power-of-two texture, its hot spot (hotX, hotY) at (x, y), turned
// clockwise by degrees.
std::vector<gfx::Vertex> TurnedSprite(float x, float y, double degrees, float w, float h, float hotX, float hotY,
    uint32_t textureWidth, uint32_t textureHeight, uint32_t argb)
{
    const float c = float(std::cos(degrees * 3.14159265358979323846 / 180.0));
    const float s = float(std::sin(degrees * 3.14159265358979323846 / 180.0));
    // The picture's share of the texture: 16 texels in a texture 32 wide end at u = 0.5, leaving
    // the padding unread.
    const float u1 = w / float(textureWidth), v1 = h / float(textureHeight);
    // Corners measured from the hot spot, which therefore stays at (x, y) whatever the turn. A 16
    // x 8 sprite with its hot spot at (6, 3) starts at (-6, -3), so unturned at (30, 24) its top
    // left corner is (24, 21).
    const float lx[4] = {-hotX, w - hotX, w - hotX, -hotX};
    const float ly[4] = {-hotY, -hotY, h - hotY, h - hotY};
    const float u[4] = {0, u1, u1, 0};
    const float v[4] = {0, 0, v1, v1};
    std::vector<gfx::Vertex> quad;
    for (int i = 0; i < 4; ++i)
        quad.push_back(gfx::Vertex{x + c * lx[i] - s * ly[i], y + s * lx[i] + c * ly[i], 0.0f, argb, u[i], v[i]});
    return quad;
}

// The pattern in the top left 16 x 8 texels and transparent black around it, so a turned copy that
// reads beyond the picture leaves the background where a pattern pixel belongs.
uint32_t PatternPicture(uint32_t x, uint32_t y)
{
    return x < 16 && y < 8 ? TestPattern(x, y) : 0u;
}

TEST_F(SdlDeviceTest, ATurnedSpriteDrawsWhatSdlsOwnRotatedCopyDraws)
{
    // SDL's software renderer, drawing the 16 x 8 picture from a texture of
    // exactly its size, as a program using SDL alone would.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* own = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 8);
    ASSERT_NE(own, nullptr);
    std::vector<uint32_t> picture;
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            picture.push_back(TestPattern(x, y));
    // The pitch is in bytes: 16 pixels of 4.
    SDL_UpdateTexture(own, nullptr, picture.data(), 16 * 4);
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);

    gfx::TexturePtr texture = MakeTexture(*m_Device, 32, 16, &PatternPicture);
    ASSERT_TRUE(texture);
    SetBlend(*m_Device, false);
    // Linear, as the screen asks for every sprite: the software renderer's
    // triangles took the nearest texel whatever was asked, and so do its
    // rotated copies.
    m_Device->SetTextureStageState(0, gfx::StageState::MagFilter, uint32_t(gfx::Filter::Linear));
    struct Case {
        double degrees;
        float x, y;
    };
    // An unturned sprite between pixels is put at the nearest whole place,
    // each pixel as SDL's own copy there has it.
    const Case cases[] = {{30.0, 30, 24}, {-45.0, 20, 20}, {100.0, 40, 30}, {200.0, 33, 21}, {90.0, 31, 25},
        {0.0, 30.25f, 24.75f}, {0.0, 20.7f, 19.4f}, {0.0, 33.4f, 21.6f}};
    for (const Case& c : cases) {
        m_Device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        m_Device->SetTexture(0, texture);
        Fill(TurnedSprite(c.x, c.y, c.degrees, 16, 8, 6, 3, 32, 16, 0xFFFFFFFFu));
        // Unbound again before the read, so each case starts from the same state.
        m_Device->SetTexture(0, nullptr);
        const std::vector<uint32_t> ours = Read("turned");

        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const bool unturned = c.degrees == 0.0;
        // The rectangle's corner is the sprite's place less its hot spot. For the unturned case at
        // (30.25, 24.75) that is (24.25, 21.75), rounded to (24, 22).
        const SDL_FRect place{unturned ? std::round(c.x - 6) : c.x - 6, unturned ? std::round(c.y - 3) : c.y - 3, 16, 8};
        const SDL_FPoint hotSpot{6, 3};
        // SDL takes the turning point relative to the rectangle and the angle clockwise in
        // degrees, the same meaning TurnedSprite gives its arguments.
        SDL_RenderCopyExF(renderer, own, nullptr, &place, c.degrees, &hotSpot, SDL_FLIP_NONE);
        // SDL may hold drawing commands back; presenting carries them out, and only then does the
        // surface read below have the picture.
        SDL_RenderPresent(renderer);
        uint32_t differ = 0, drawn = 0;
        for (uint32_t y = 0; y < kHeight; ++y) {
            // Rows are reached through the pitch, which is in bytes and may be more than the width
            // times four.
            const uint32_t* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch));
            for (uint32_t x = 0; x < kWidth; ++x) {
                // Alpha is forced to opaque on SDL's side, so the comparison is one of colours.
                differ += (row[x] | 0xFF000000u) != ours[y * kWidth + x];
                drawn += ours[y * kWidth + x] != 0xFF000000u;
            }
        }
        EXPECT_EQ(differ, 0u) << c.degrees << " degrees";
        // Two empty buffers would also agree. The picture has 16 x 8 = 128 pixels and lies wholly
        // on the buffer, so more than 100 of them must differ from black.
        EXPECT_GT(drawn, 100u) << c.degrees << " degrees";
    }
    // The texture goes first because destroying a renderer also frees its textures; the surface
    // goes last because the renderer draws into it.
    SDL_DestroyTexture(own);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(SdlDeviceTest, ATurnedSpriteMovedByAFractionOfAPixelMovesByThatFraction)
{
    // The middle of what a white 32 x 20 sprite covers follows its place
    // though the target is cut to whole pixels. Pixels make the middle
    // uncertain by about a tenth of a pixel; a sprite kept to whole pixels
    // would be a quarter out at the quarters.
    gfx::TexturePtr white = MakeTexture(*m_Device, 32, 32, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
    ASSERT_TRUE(white);
    SetBlend(*m_Device, false);
    // Clears, draws one sprite turned by 35 degrees with its hot spot in its middle, and averages
    // the positions of the white pixels.
    auto middle = [&](float x, float y, double& mx, double& my) {
        m_Device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        m_Device->SetTexture(0, white);
        Fill(TurnedSprite(x, y, 35.0, 32, 20, 16, 10, 32, 32, 0xFFFFFFFFu));
        m_Device->SetTexture(0, nullptr);
        const std::vector<uint32_t> pixels = Read();
        double sumX = 0, sumY = 0, count = 0;
        for (uint32_t py = 0; py < kHeight; ++py)
            for (uint32_t px = 0; px < kWidth; ++px)
                if (pixels[py * kWidth + px] == 0xFFFFFFFFu) {
                    // Adds pixel indices rather than pixel middles: the missing half pixel is the
                    // same in each measurement and drops out when the start is subtracted.
                    sumX += px;
                    sumY += py;
                    ++count;
                }
        // The sprite has 32 x 20 = 640 pixels. Fewer than about 600 would mean that part of it is
        // cut off, which would pull the average to one side.
        ASSERT_GT(count, 600.0);
        mx = sumX / count;
        my = sumY / count;
    };
    double startX = 0, startY = 0;
    middle(31, 23, startX, startY);
    for (float fraction : {0.25f, 0.5f, 0.75f, 1.0f}) {
        double x = 0, y = 0;
        // Moves along one axis at a time, so the other axis must stay where it started.
        middle(31 + fraction, 23, x, y);
        EXPECT_NEAR(x - startX, fraction, 0.15) << "across " << fraction;
        EXPECT_NEAR(y - startY, 0.0, 0.15) << "across " << fraction;
        middle(31, 23 + fraction, x, y);
        EXPECT_NEAR(x - startX, 0.0, 0.15) << "down " << fraction;
        EXPECT_NEAR(y - startY, fraction, 0.15) << "down " << fraction;
    }
}

TEST_F(SdlDeviceTest, ATurnedSpriteBlendsAndTakesTheVertexColourAsCopiesDo)
{
    // A shadow (black at half alpha), a tinted sprite, an additive one and
    // one drawn without blending, each turned over grey: the middle of each
    // as its blend gives it, the grey untouched outside.
    gfx::TexturePtr grey = MakeTexture(*m_Device, 16, 16, [](uint32_t, uint32_t) { return 0xFFC8C8C8u; });
    ASSERT_TRUE(grey);
    // None is kept apart because SetBlend offers only alpha and additive; the loop switches
    // blending off after calling it.
    enum class Mode { None, Alpha, Additive };
    struct Case {
        const char* name;
        Mode mode;
        uint32_t colour;
        uint32_t expected;
    };
    // Over 0x64 grey: half of 0x64; 0xC8 x 0xC0 / 255 = 0x97 (opaque);
    // additive 0x64 + 0xC8 x 0x80 / 255; unblended, the tinted texel itself.
    const Case cases[] = {
        {"shadow", Mode::Alpha, 0x80000000u, 0x32},
        {"tinted", Mode::Alpha, 0xFFC0C0C0u, 0x97},
        {"additive at half alpha", Mode::Additive, 0x80FFFFFFu, 0xC8},
        {"not blended", Mode::None, 0x80C0C0C0u, 0x97},
    };
    for (const Case& c : cases) {
        m_Device->Clear(gfx::kClearTarget, 0xFF646464u, 1.0f, 0);
        SetBlend(*m_Device, c.mode == Mode::Additive);
        if (c.mode == Mode::None)
            m_Device->SetRenderState(gfx::RenderState::AlphaBlendEnable, 0);
        m_Device->SetTexture(0, grey);
        // The hot spot (8, 8) is the middle of the 16 x 16 picture, so whatever the turn pixel
        // (32, 24) is well inside the sprite.
        Fill(TurnedSprite(32, 24, 40.0, 16, 16, 8, 8, 16, 16, c.colour));
        m_Device->SetTexture(0, nullptr);
        const std::vector<uint32_t> pixels = Read();
        // In decimals the expected values are 50, 151, 200 and 151. The tolerance leaves room for
        // rounding both when the texel is tinted and when it is blended.
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((pixels[24 * kWidth + 32] >> shift) & 0xFF), int(c.expected), 2) << c.name;
        EXPECT_EQ(pixels[2 * kWidth + 2], 0xFF646464u) << c.name;
    }
}

TEST_F(SdlDeviceTest, AQuadThatReadsOneTexelIsFilledWithItsColourTimesThatTexel)
{
    // The screen's shapes read one point of a white texture; here the corner
    // texel differs from the rest, so which texel is read shows too.
    gfx::TexturePtr texture = MakeTexture(
        *m_Device, 4, 4, [](uint32_t x, uint32_t y) { return x == 0 && y == 0 ? 0xFF8040C0u : 0xFFFFFFFFu; });
    ASSERT_TRUE(texture);
    m_Device->SetTextureStageState(0, gfx::StageState::MagFilter, uint32_t(gfx::Filter::Point));
    struct Case {
        const char* name;
        bool additive;
        uint32_t colour;
        // The same point is used for both corners of the quad, so every pixel reads one texel of
        // the 4 x 4: 0.1 x 4 = 0.4 is texel 0, the corner, and 0.5 x 4 = 2 is texel 2, which is
        // white.
        float u, v;
        uint32_t expected;
    };
    // Over 0x64 grey: half alpha white is 0x80 + 0x64 x 127 / 255; the corner
    // texel times 0x80 is (0x40, 0x20, 0x60); additive 0x64 + 0x20.
    const Case cases[] = {
        {"white texel, opaque red", false, 0xFFFF0000u, 0.5f, 0.5f, 0xFFFF0000u},
        {"white texel, half alpha", false, 0x80FFFFFFu, 0.5f, 0.5f, 0xFFB2B2B2u},
        {"the corner texel, halved", false, 0xFF808080u, 0.1f, 0.1f, 0xFF402060u},
        {"white texel, additive", true, 0xFF202020u, 0.5f, 0.5f, 0xFF848484u},
    };
    for (const Case& c : cases) {
        m_Device->Clear(gfx::kClearTarget, 0xFF646464u, 1.0f, 0);
        SetBlend(*m_Device, c.additive);
        m_Device->SetTexture(0, texture);
        Fill(Quad(10, 10, 20, 20, c.colour, c.u, c.v, c.u, c.v));
        m_Device->SetTexture(0, nullptr);
        const std::vector<uint32_t> pixels = Read();
        // Takes in a ring one pixel wide around the square from 10 to 20, so a fill that runs over
        // its edge is noticed.
        for (uint32_t y = 9; y <= 20; ++y) {
            for (uint32_t x = 9; x <= 20; ++x) {
                const bool inside = x >= 10 && x < 20 && y >= 10 && y < 20;
                const uint32_t want = inside ? c.expected : 0xFF646464u;
                for (int shift : {0, 8, 16})
                    ASSERT_NEAR(int((pixels[y * kWidth + x] >> shift) & 0xFF), int((want >> shift) & 0xFF), 1)
                        << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(SdlDeviceTest, VertexBufferDrawMatchesDrawFromMemoryAndChecksItsRange)
{
    gfx::VertexBufferPtr buffer;
    ASSERT_EQ(m_Device->CreateVertexBuffer(4 * gfx::kVertexStride, buffer), gfx::Result::Ok);
    uint8_t* bytes = nullptr;
    ASSERT_EQ(buffer->Lock(bytes), gfx::Result::Ok);
    const std::vector<gfx::Vertex> quad = Quad(2, 3, 7, 9, 0xFF00FF00u);
    // The buffer was sized with kVertexStride and is filled by the size of the struct, so the two
    // must stay equal.
    std::memcpy(bytes, quad.data(), 4 * sizeof(gfx::Vertex));
    buffer->Unlock();
    SetBlend(*m_Device, false);
    m_Device->SetStreamSource(0, buffer, gfx::kVertexStride);
    // The arguments are the first vertex and the number of triangles. A fan of n triangles needs n
    // + 2 vertices, so two use exactly the four in the buffer.
    EXPECT_EQ(m_Device->DrawPrimitive(gfx::PrimitiveType::TriangleFan, 0, 2), gfx::Result::Ok);
    // Three triangles would read past the four vertices.
    EXPECT_EQ(m_Device->DrawPrimitive(gfx::PrimitiveType::TriangleFan, 0, 3), gfx::Result::InvalidCall);
    // In 32 bits the start plus four vertices wraps round to 3, so a range check that adds them up
    // without widening would let this through.
    EXPECT_EQ(m_Device->DrawPrimitive(gfx::PrimitiveType::TriangleFan, 0xFFFFFFFFu, 2), gfx::Result::InvalidCall);
    // With no buffer bound, even a range that was fine before has to be refused.
    m_Device->SetStreamSource(0, nullptr, 0);
    EXPECT_EQ(m_Device->DrawPrimitive(gfx::PrimitiveType::TriangleFan, 0, 2), gfx::Result::InvalidCall);
    const std::vector<uint32_t> pixels = Read();
    uint32_t covered = 0;
    for (uint32_t pixel : pixels)
        covered += pixel == 0xFF00FF00u;
    // The refused draws must leave nothing behind: only the quad from (2, 3) to (7, 9) is green, 5
    // columns by 6 rows, and the next two checks are its first and last pixels.
    EXPECT_EQ(covered, 5u * 6u);
    EXPECT_EQ(pixels[3 * kWidth + 2], 0xFF00FF00u);
    EXPECT_EQ(pixels[8 * kWidth + 6], 0xFF00FF00u);
}

TEST_F(SdlDeviceTest, ResetKeepsTexturesAndResizesTheBackBuffer)
{
    gfx::TexturePtr texture = MakeTexture(*m_Device, 16, 8, &TestPattern);
    ASSERT_TRUE(texture);
    // The reset is made outside a scene, so the one opened by the fixture is closed here and a new
    // one begun afterwards.
    m_Device->EndScene();
    ASSERT_EQ(m_Device->Reset(WindowedParams(32, 24)), gfx::Result::Ok);
    // The projection set by the fixture was made for 64 x 48; pixel coordinates need one for the
    // new size.
    m_Device->SetTransform(gfx::TransformType::Projection, PixelProjection(32, 24));
    m_Device->BeginScene();
    m_Device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
    SetBlend(*m_Device, false);
    m_Device->SetTexture(0, texture);
    Fill(Quad(0, 0, 16, 8, 0xFFFFFFFFu));
    // Reads directly rather than through Read, which expects the fixture's size.
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(m_Info->ReadBackBuffer(pixels, w, h));
    EXPECT_EQ(w, 32u);
    EXPECT_EQ(h, 24u);
    for (uint32_t y = 0; y < 24; ++y) {
        for (uint32_t x = 0; x < 32; ++x) {
            const uint32_t expected = x < 16 && y < 8 ? TestPattern(x, y) : 0xFF000000u;
            // The texture was filled before the reset and is not filled again, so its texels must
            // have been kept.
            ASSERT_EQ(pixels[y * 32 + x], expected) << x << "," << y;
        }
    }
    // A back buffer with no width is refused.
    EXPECT_EQ(m_Device->Reset(WindowedParams(0, 24)), gfx::Result::InvalidCall);
}

TEST_F(SdlDeviceTest, ScenesPairUpAndPresentCountsOutsideAScene)
{
    // The fixture has already begun a scene, so a second begin and a present inside it are
    // refused. The calls below depend on this order: the first EndScene closes that scene and the
    // second finds none open.
    EXPECT_EQ(m_Device->BeginScene(), gfx::Result::InvalidCall);
    EXPECT_EQ(m_Device->Present(), gfx::Result::InvalidCall);
    EXPECT_EQ(m_Device->EndScene(), gfx::Result::Ok);
    EXPECT_EQ(m_Device->EndScene(), gfx::Result::InvalidCall);
    const std::vector<gfx::Vertex> quad = Quad(0, 0, 4, 4, 0xFFFFFFFFu);
    // Drawing, too, needs an open scene.
    EXPECT_EQ(m_Device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, quad.data(), gfx::kVertexStride),
        gfx::Result::InvalidCall);
    EXPECT_EQ(m_Device->Present(), gfx::Result::Ok);
    // The present refused inside the scene does not count.
    EXPECT_EQ(m_Info->GetPresentCount(), 1u);
    EXPECT_EQ(m_Device->TestCooperativeLevel(), gfx::Result::Ok);
}

TEST_F(SdlDeviceTest, TextureSizesAndNewTexturesReadAsZero)
{
    uint32_t w = 100, h = 50;
    m_Device->CheckTextureRequirements(w, h);
    // Sizes go up to the next power of two: 100 to 128 and 50 to 64.
    EXPECT_EQ(w, 128u);
    EXPECT_EQ(h, 64u);
    // The two ends of the range: 0 becomes 1, the smallest power of two, and a huge size is
    // brought down to a limit instead of being passed on.
    w = 0;
    h = 1u << 30;
    m_Device->CheckTextureRequirements(w, h);
    EXPECT_EQ(w, 1u);
    EXPECT_LE(h, 16384u);

    gfx::TexturePtr texture;
    ASSERT_EQ(m_Device->CreateTexture(32, 32, 0, gfx::Format::A8R8G8B8, texture), gfx::Result::Ok);
    // Asking for 0 levels gives the full chain down to one texel: 32, 16, 8, 4, 2, 1.
    EXPECT_EQ(texture->GetLevelCount(), 6u);
    gfx::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked), gfx::Result::Ok);
    for (uint32_t i = 0; i < 32 * 32; ++i)
        ASSERT_EQ(reinterpret_cast<uint32_t*>(locked.bits)[i], 0u);
    texture->UnlockRect(0);
    // Levels count from 0, so the six levels end at 5.
    EXPECT_EQ(texture->LockRect(6, locked), gfx::Result::InvalidCall);
    EXPECT_EQ(m_Device->CreateTexture(0, 32, 1, gfx::Format::A8R8G8B8, texture), gfx::Result::InvalidCall);
    EXPECT_EQ(m_Device->CreateTexture(1u << 20, 32, 1, gfx::Format::A8R8G8B8, texture), gfx::Result::InvalidCall);
}

TEST_F(SdlDeviceTest, TexturesAndBuffersOutliveTheirDevice)
{
    gfx::TexturePtr texture = MakeTexture(*m_Device, 8, 8, &TestPattern);
    gfx::VertexBufferPtr buffer;
    ASSERT_EQ(m_Device->CreateVertexBuffer(96, buffer), gfx::Result::Ok);
    m_Device->SetTexture(0, texture);
    // From here on m_Info points into a device that is gone, so this test must not call Read.
    m_Device.reset();
    // Still usable as memory, and released without touching the dead device.
    gfx::LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked), gfx::Result::Ok);
    // Index 9 is row 1, column 1 in a texture 8 texels wide.
    EXPECT_EQ(reinterpret_cast<uint32_t*>(locked.bits)[9], TestPattern(1, 1));
    EXPECT_EQ(texture->UnlockRect(0), gfx::Result::Ok);
    // Still bound to the device when that was destroyed, the texture is now dropped by its
    // remaining owner.
    texture.reset();
    buffer.reset();
}

// --- the OpenGL renderer against the software one -------------------------------------------------

constexpr uint32_t kSceneWidth = 160;
// With the width it gives 19200 pixels for the two renderers to agree on.
constexpr uint32_t kSceneHeight = 120;

// Makes the same calls on whichever device it is given: opaque, translucent and additive fills,
// with and without a texture, and a pattern drawn at its own size, doubled and repeated. It leaves
// the scene open and presents nothing.
void DrawScene(gfx::Device& device)
{
    PrepareLikeScreen(device, kSceneWidth, kSceneHeight);
    device.Clear(gfx::kClearTarget, 0xFF646464u, 1.0f, 0);
    gfx::TexturePtr pattern = MakeTexture(device, 16, 8, &TestPattern);
    gfx::TexturePtr white = MakeTexture(device, 4, 4, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
    // Results are not checked here; a draw refused by only one of the renderers shows as differing
    // pixels in the comparison.
    auto fill = [&device](const std::vector<gfx::Vertex>& quad) {
        device.DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, quad.data(), gfx::kVertexStride);
    };
    device.SetTextureStageState(0, gfx::StageState::MagFilter, uint32_t(gfx::Filter::Point));
    device.SetTextureStageState(0, gfx::StageState::AddressU, uint32_t(gfx::Address::Clamp));
    device.SetTextureStageState(0, gfx::StageState::AddressV, uint32_t(gfx::Address::Clamp));
    SetBlend(device, false);
    device.SetTexture(0, white);
    fill(Quad(10, 10, 20, 20, 0xFFFF0000u));
    fill(Quad(30, 10, 60, 40, 0x80FFFFFFu));
    device.SetTexture(0, nullptr);
    fill(Quad(5, 50, 45, 70, 0xC00040FFu));
    SetBlend(device, true);
    fill(Quad(70, 10, 100, 40, 0x80FFFFFFu));
    SetBlend(device, false);
    device.SetTexture(0, pattern);
    fill(Quad(110, 10, 126, 18, 0xFFFFFFFFu));
    // Twice the pattern's 16 x 8 in both directions; with point filtering each texel becomes a
    // block of 2 x 2 pixels.
    fill(Quad(110, 30, 142, 46, 0xFFFFFFFFu));
    device.SetTextureStageState(0, gfx::StageState::AddressU, uint32_t(gfx::Address::Wrap));
    device.SetTextureStageState(0, gfx::StageState::AddressV, uint32_t(gfx::Address::Wrap));
    // u and v run to 4 over 64 x 32 pixels, so each repeat is 16 x 8 and drawn texel for pixel.
    fill(Quad(60, 60, 124, 92, 0xFFFFFFFFu, 0, 0, 4, 4));
    // The two textures are released when this function returns, before the back buffer is read, so
    // the device has to keep what the held draws need.
    device.SetTexture(0, nullptr);
}

// The colour FillColour hands out. It is a global because a texture's fill function is given only
// x and y; set it before calling MakeTexture.
uint32_t g_fill = 0;
uint32_t FillColour(uint32_t, uint32_t)
{
    return g_fill;
}

// Overwrites the largest level through a lock, the way a program changes a texture that may
// already have been drawn.
void Recolour(gfx::Texture& texture, uint32_t argb)
{
    gfx::LockedRect locked;
    ASSERT_EQ(texture.LockRect(0, locked), gfx::Result::Ok);
    for (uint32_t y = 0; y < texture.GetHeight(); ++y) {
        // The pitch is in bytes, so it is added before the cast to pixels.
        uint32_t* row = reinterpret_cast<uint32_t*>(locked.bits + size_t(y) * locked.pitch);
        for (uint32_t x = 0; x < texture.GetWidth(); ++x)
            row[x] = argb;
    }
    texture.UnlockRect(0);
}

// Draws are held until the present; a texture that changes between two
// draws of one frame must still give each draw what it held at the time.
TEST_F(SdlDeviceTest, ATextureChangedWithinAFrameGivesEachDrawWhatItHeldThen)
{
    g_fill = 0xFFFF0000u;
    gfx::TexturePtr texture = MakeTexture(*m_Device, 8, 8, &FillColour);
    ASSERT_TRUE(texture);
    SetBlend(*m_Device, false);
    m_Device->SetTexture(0, texture);
    Fill(Quad(0, 0, 8, 8, 0xFFFFFFFFu));
    // The texture stays bound and nothing is read in between, so the first square may still be
    // waiting to be drawn when its texels change.
    Recolour(*texture, 0xFF00FF00u);
    Fill(Quad(10, 0, 18, 8, 0xFFFFFFFFu));
    const std::vector<uint32_t> pixels = Read("changed_texture");
    EXPECT_EQ(pixels[4 * kWidth + 4], 0xFFFF0000u) << "drawn before the change";
    EXPECT_EQ(pixels[4 * kWidth + 14], 0xFF00FF00u) << "drawn after the change";
}

// A device presenting into a window (SDL's dummy video driver gives it one):
// a frame that draws what the window already shows is not drawn or shown
// again, and presents are paced to the display's refresh. The clock and the
// sleep are the test's.
uint32_t g_now = 0;
uint32_t TestNow()
{
    return g_now;
}
// The waits the device asked for, in milliseconds and in order; the fixture empties it before each
// test.
std::vector<uint32_t> g_slept;
// Moves the test's clock on by the time asked for, so code that looks at the clock after sleeping
// finds the wait done, and no real time passes.
void RecordSleep(uint32_t milliseconds)
{
    g_slept.push_back(milliseconds);
    g_now += milliseconds;
}

// Holds a device that presents into a hidden window, with its own clock and sleep. Everything is
// taken down by hand because the window and the video subsystem are plain SDL resources.
class SdlWindowDeviceTest : public testing::Test {
protected:
    void SetUp() override
    {
        UseDummyVideoUnlessSet();
        // The clock and the list of waits are globals shared by the tests, so both are set afresh.
        g_now = 5000;
        g_slept.clear();
        // Set before the device exists, so the device does not mix times from the real clock with
        // the test's.
        platform::SetTickSource(&TestNow);
        // The window is made before the api, so the video subsystem has to be started here; SDL
        // counts such starts, and TearDown gives this one back.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        m_pWindow = SDL_CreateWindow("device", 0, 0, int(kWidth), int(kHeight), SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_pWindow, nullptr) << SDL_GetError();
        gfx::SdlApiOptions options;
        options.sleep = &RecordSleep;
        m_Api = gfx::CreateSdlApi(options);
        ASSERT_TRUE(m_Api);
        gfx::PresentParams params = WindowedParams(kWidth, kHeight, m_pWindow);
        // No vsync: SDL would wait for a simulated one on its own clock.
        params.presentInterval = gfx::PresentInterval::Immediate;
        ASSERT_EQ(m_Api->CreateDevice(params, m_Device), gfx::Result::Ok) << SDL_GetError();
        m_Info = gfx::GetSdlDeviceInfo(m_Device.get());
        ASSERT_NE(m_Info, nullptr);
        PrepareLikeScreen(*m_Device, kWidth, kHeight);
        SetBlend(*m_Device, false);
        m_Texture = MakeTexture(*m_Device, 8, 8, &TestPattern);
        ASSERT_TRUE(m_Texture);
    }
    // Runs even when SetUp stopped half way, hence the check on the window. The texture and the
    // device go before the window they draw to, and the video subsystem after it.
    void TearDown() override
    {
        m_Texture.reset();
        m_Device.reset();
        m_Api.reset();
        if (m_pWindow)
            SDL_DestroyWindow(m_pWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        platform::SetTickSource(nullptr);
    }

public:
    // One frame the way the screen draws one: a picture, the same turned,
    // and a box over them, then the present and the clear that opens the
    // next scene.
    void DrawFrame(uint32_t boxColour)
    {
        m_Device->SetTexture(0, m_Texture);
        // The vertices are a temporary that is gone after this statement, while the draw itself
        // may wait until the present, so the device needs a copy of its own.
        ASSERT_EQ(m_Device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, Quad(0, 0, 8, 8, 0xFFFFFFFFu).data(),
                      gfx::kVertexStride),
            gfx::Result::Ok);
        ASSERT_EQ(m_Device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2,
                      TurnedSprite(40, 12, m_TurnDegrees, 8, 8, 4, 4, 8, 8, 0xFFFFFFFFu).data(), gfx::kVertexStride),
            gfx::Result::Ok);
        m_Device->SetTexture(0, nullptr);
        ASSERT_EQ(m_Device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2,
                      Quad(20, 20, 30, 30, boxColour).data(), gfx::kVertexStride),
            gfx::Result::Ok);
        // A present inside a scene is refused, so the scene is closed first.
        m_Device->EndScene();
        ASSERT_EQ(m_Device->Present(), gfx::Result::Ok);
        // Counts towards the next frame. Each frame is thus this clear and three draws, and two
        // with the same colour, turn and texture are alike.
        m_Device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
        m_Device->BeginScene();
    }

    // These are public because the steps below change them through a reference to the fixture
    // class, and a derived test class may not reach protected members that way.
    SDL_Window* m_pWindow = nullptr;
    std::unique_ptr<gfx::Api> m_Api;
    std::unique_ptr<gfx::Device> m_Device;
    gfx::SdlDeviceInfo* m_Info = nullptr;
    gfx::TexturePtr m_Texture;
    // Kept between frames, so a test that changes it alters the frames that follow.
    double m_TurnDegrees = 30.0;
};

TEST_F(SdlWindowDeviceTest, AFrameTheWindowAlreadyShowsIsNotDrawnAgain)
{
    // The frame counts from the set-up's own clear: the first one is shown.
    DrawFrame(0xFFFF0000u);
    // Later steps are counted from this first frame, which is now what the window shows.
    ASSERT_EQ(m_Info->GetShownFrameCount(), 1u);

    struct Step {
        const char* name;
        // Runs in the open scene before the frame is drawn; null leaves everything as it was.
        void (*change)(SdlWindowDeviceTest&);
        uint32_t boxColour;
        bool shown;
    };
    // The steps build on one another: each frame is judged against the one before it, and changes
    // stay. The turn remains at 31 degrees and the texture remains recoloured, so moving or
    // removing a step can change what a later one should expect.
    const Step steps[] = {
        {"the same frame again", nullptr, 0xFFFF0000u, false},
        {"and again", nullptr, 0xFFFF0000u, false},
        {"another colour", nullptr, 0xFF00FF00u, true},
        {"that frame again", nullptr, 0xFF00FF00u, false},
        {"the turned picture turned further", [](SdlWindowDeviceTest& t) { t.m_TurnDegrees = 31.0; }, 0xFF00FF00u,
            true},
        {"turned as far again", nullptr, 0xFF00FF00u, false},
        {"its texture changed", [](SdlWindowDeviceTest& t) { Recolour(*t.m_Texture, 0xFF123456u); }, 0xFF00FF00u,
            true},
        {"its texture uploaded again, unchanged",
            [](SdlWindowDeviceTest& t) {
                // Locked and unlocked without a write. The unlock alone counts as a change, so the
                // frame is shown although its texels are the same.
                gfx::LockedRect locked;
                t.m_Texture->LockRect(0, locked);
                t.m_Texture->UnlockRect(0);
            },
            0xFF00FF00u, true},
        {"the window exposed",
            [](SdlWindowDeviceTest& t) {
                SDL_Event event = {};
                event.type = SDL_WINDOWEVENT;
                event.window.event = SDL_WINDOWEVENT_EXPOSED;
                event.window.windowID = SDL_GetWindowID(t.m_pWindow);
                // SDL calls event watches while an event is being pushed. The flush then empties
                // the queue, so a device that only polled for the event later would miss it.
                SDL_PushEvent(&event);
                SDL_FlushEvent(SDL_WINDOWEVENT);
            },
            0xFF00FF00u, true},
        {"the back buffer read in the middle of the frame",
            [](SdlWindowDeviceTest& t) {
                std::vector<uint32_t> pixels;
                uint32_t w = 0, h = 0;
                // The read asks for pixels after the clear and before the frame's own draws, and
                // such a frame is expected to be shown even though its picture is the same.
                t.m_Info->ReadBackBuffer(pixels, w, h);
            },
            0xFF00FF00u, true},
        {"reset to the same size", [](SdlWindowDeviceTest& t) {
             // Closes the scene for the reset and leaves it open and cleared, as DrawFrame does.
             // The size does not change, and no new projection is set.
             t.m_Device->EndScene();
             gfx::PresentParams params = WindowedParams(kWidth, kHeight, t.m_pWindow);
             params.presentInterval = gfx::PresentInterval::Immediate;
             t.m_Device->Reset(params);
             t.m_Device->BeginScene();
             t.m_Device->Clear(gfx::kClearTarget, 0xFF000000u, 1.0f, 0);
         },
            0xFF00FF00u, true},
        {"and then unchanged", nullptr, 0xFF00FF00u, false},
    };
    uint32_t shown = m_Info->GetShownFrameCount();
    uint32_t presents = m_Info->GetPresentCount();
    for (const Step& step : steps) {
        if (step.change)
            step.change(*this);
        DrawFrame(step.boxColour);
        // Only the shown count depends on the step; the present count goes up by one each time, so
        // skipping a frame must not look like a failed present.
        shown += step.shown ? 1 : 0;
        EXPECT_EQ(m_Info->GetShownFrameCount(), shown) << step.name;
        EXPECT_EQ(m_Info->GetPresentCount(), ++presents) << step.name;
    }
}

TEST_F(SdlWindowDeviceTest, PresentsArePacedToTheRefreshWhetherShownOrNot)
{
    // The dummy display reports no refresh rate: 60 per second.
    DrawFrame(0xFFFF0000u);
    EXPECT_TRUE(g_slept.empty()) << "the first present does not wait";
    const uint32_t start = g_now;
    // The first three frames repeat the one in the window and are skipped; the last two have
    // colours of their own, 0xFF0000FC and 0xFF0000FB, and are shown. Both kinds must wait.
    for (int i = 0; i < 5; ++i)
        DrawFrame(i < 3 ? 0xFFFF0000u : 0xFF0000FFu - uint32_t(i));
    // Every present but the first waited out its 17 ms (no time passes
    // between frames on the test's clock).
    ASSERT_EQ(g_slept.size(), 5u);
    // A sixtieth of a second is 16.67 ms, rounded up to whole milliseconds.
    for (uint32_t wait : g_slept)
        EXPECT_EQ(wait, 17u);
    EXPECT_EQ(g_now - start, 5u * 17u);

    // A frame that took longer than a period is shown at once.
    g_slept.clear();
    // 40 ms is more than the 17 ms period, so the next present is already due and has nothing to
    // wait for.
    g_now += 40;
    DrawFrame(0xFF00FF00u);
    EXPECT_TRUE(g_slept.empty());
}

// The picture scaled into a window of another shape stands centred on whole
// pixels: 800x600 in 1280x720 is 960 pixels wide from x = 160, though the
// float letterbox puts its left edge a hair short of 160.
TEST(SdlWindowDeviceScaling, AScaledPictureStandsOnWholePixels)
{
    UseDummyVideoUnlessSet();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("scaled", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The block ends the lives of the device and the api before the window is destroyed below.
        std::unique_ptr<gfx::Api> api = gfx::CreateSdlApi(gfx::SdlApiOptions());
        ASSERT_TRUE(api);
        std::unique_ptr<gfx::Device> device;
        gfx::PresentParams params = WindowedParams(800, 600, window);
        params.presentInterval = gfx::PresentInterval::Immediate;
        ASSERT_EQ(api->CreateDevice(params, device), gfx::Result::Ok) << SDL_GetError();
        PrepareLikeScreen(*device, 800, 600);
        SetBlend(*device, false);
        const std::vector<gfx::Vertex> quad = Quad(0, 0, 800, 600, 0xFFFFFFFFu);
        ASSERT_EQ(device->DrawPrimitiveUP(gfx::PrimitiveType::TriangleFan, 2, quad.data(), gfx::kVertexStride),
            gfx::Result::Ok);
        device->EndScene();
        ASSERT_EQ(device->Present(), gfx::Result::Ok);
        // The software renderer shows its picture through the window's surface, so the shown
        // pixels can be read from there, bars included.
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        ASSERT_NE(shown, nullptr) << SDL_GetError();
        ASSERT_EQ(shown->w, 1280);
        // The lambda below copies four bytes per pixel.
        ASSERT_EQ(shown->format->BytesPerPixel, 4);
        ASSERT_EQ(SDL_LockSurface(shown), 0);
        // Row 360 is half way down the 720, well away from the top and bottom of the picture.
        const uint8_t* row = static_cast<const uint8_t*>(shown->pixels) + size_t(shown->pitch) * 360;
        auto red = [&](int x) {
            uint32_t pixel = 0;
            // The bytes are copied out and decoded with the surface's own format, so the test does
            // not depend on its channel order.
            std::memcpy(&pixel, row + size_t(x) * 4, sizeof pixel);
            uint8_t r = 0, g = 0, b = 0;
            SDL_GetRGB(pixel, shown->format, &r, &g, &b);
            return int(r);
        };
        // The scale is 720 / 600 = 1.2, so the picture is 960 wide with (1280 - 960) / 2 = 160
        // left on each side and covers columns 160 to 1119. Full black and full white on both
        // sides of each edge rule out a blended or shifted column.
        EXPECT_EQ(red(159), 0) << "the bar left of the picture";
        EXPECT_EQ(red(160), 255) << "the picture's first column";
        EXPECT_EQ(red(1119), 255) << "the picture's last column";
        EXPECT_EQ(red(1120), 0) << "the bar right of the picture";
        SDL_UnlockSurface(shown);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Draws the scene on a device of its own and hands back its pixels and the renderer's name. A null
// window gives the headless device. False means that the device could not be made, the read failed
// or the size is wrong. The device is gone on return, so the caller may destroy the window
// afterwards.
bool RenderScene(gfx::Api& api, void* window, std::vector<uint32_t>& out, std::string& renderer)
{
    std::unique_ptr<gfx::Device> device;
    if (api.CreateDevice(WindowedParams(kSceneWidth, kSceneHeight, window), device) != gfx::Result::Ok)
        return false;
    DrawScene(*device);
    gfx::SdlDeviceInfo* info = gfx::GetSdlDeviceInfo(device.get());
    renderer = info->GetRendererName();
    uint32_t w = 0, h = 0;
    return info->ReadBackBuffer(out, w, h) && w == kSceneWidth && h == kSceneHeight;
}

TEST(SdlDeviceXvfb, OpenGlRendererMatchesTheSoftwareRenderer)
{
    // The test plays two parts: with this variable set it is the child that compares the
    // renderers, otherwise the parent that starts the child.
    if (std::getenv("DROVA_GFX_GL_CHILD")) {
        // Inside xvfb-run: one window with SDL's OpenGL renderer, and the
        // headless software device for reference.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Window* window = SDL_CreateWindow("gl", 0, 0, int(kSceneWidth), int(kSceneHeight), SDL_WINDOW_OPENGL);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        std::unique_ptr<gfx::Api> api = gfx::CreateSdlApi(gfx::SdlApiOptions());
        ASSERT_TRUE(api);
        std::vector<uint32_t> gl;
        std::vector<uint32_t> software;
        std::string glName;
        std::string softwareName;
        ASSERT_TRUE(RenderScene(*api, window, gl, glName)) << SDL_GetError();
        ASSERT_TRUE(RenderScene(*api, nullptr, software, softwareName)) << SDL_GetError();
        // Without these checks a fallback to the software renderer would compare it with itself
        // and pass.
        ASSERT_EQ(glName, "opengl");
        ASSERT_EQ(softwareName, "software");
        Dump("scene_gl", gl, kSceneWidth, kSceneHeight);
        Dump("scene_software", software, kSceneWidth, kSceneHeight);
        uint32_t close = 0;
        for (size_t i = 0; i < gl.size(); ++i) {
            bool within = true;
            // Colour channels only; alpha is left out of the comparison.
            for (int shift : {0, 8, 16})
                within = within && std::abs(int((gl[i] >> shift) & 0xFF) - int((software[i] >> shift) & 0xFF)) <= 2;
            close += within;
        }
        std::printf("gl-vs-software: %u of %zu pixels within 2 levels\n", close, gl.size());
        // 99 % of 19200 pixels is 19008, so up to 192 may be further off.
        EXPECT_GE(double(close), 0.99 * double(gl.size()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Keeps the child from going on to start a child of its own.
        return;
    }

    const std::string xvfbRun = FindXvfbRun();
    // Without xvfb-run the test is skipped, not failed.
    if (xvfbRun.empty())
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): the OpenGL renderer comparison needs an X "
                        "server";
    // The same test under xvfb-run, told to be the child, on X11.
    XvfbChildRun run;
    // Names this very test, so it has to follow when the suite or the test is renamed.
    run.m_TestName = "SdlDeviceXvfb.OpenGlRendererMatchesTheSoftwareRenderer";
    // Must be the variable asked for at the top of the test; otherwise the child would take the
    // parent's part.
    run.m_ChildVariable = "DROVA_GFX_GL_CHILD";
    run.m_ServerArguments = "-screen 0 640x480x24";
    // An inherited SDL_VIDEODRIVER, such as the dummy driver, would keep SDL off the X server in
    // the child.
    run.m_DroppedPrefixes = { "SDL_VIDEODRIVER=" };
    EXPECT_EQ(RunUnderXvfb(xvfbRun, run), 0) << "the OpenGL run under xvfb-run failed; its output is above";
}

} // namespace
