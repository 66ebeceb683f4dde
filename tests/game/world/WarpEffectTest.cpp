// The whirlpool warp, checked pixel by pixel against the mapping worked out
// here in double precision: a pixel at distance d < 1 from the centre (area
// coordinates, the edges at -1 and +1) copies the pixel at distance 1 / (2 - d)
// in its own direction turned by -(1 - d) / 2d radians; the rest is
// untouched. The frames' rows are longer than their width, as the screen's
// may be, and each pixel of the test pictures names its own coordinates, so
// a warped pixel tells where it was copied from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "game/world/WarpEffect.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/Frame.h"
#include "support/GoldenImage.h"

namespace {

constexpr uint32_t kAreaSize = 190;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;
// Rows of 832 pixels: what the warp must not take for 800.
constexpr int32_t kPitch = 832;
constexpr int32_t kCentreX = 50;
constexpr int32_t kCentreY = 300;

// A frame of width x height whose rows lie pitch pixels apart.
std::unique_ptr<CFrame> MakeFrame(int32_t width, int32_t height, int32_t pitch, uint32_t depth)
{
    const uint32_t bytes = depth / 8;
    auto* pixels = static_cast<uint8_t*>(std::calloc(size_t(pitch) * size_t(height), bytes));
    const int32_t rowCount = height > 2 ? height : 2;
    auto* rows = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * size_t(rowCount)));
    for (int32_t y = 0; y < rowCount; ++y)
        rows[y] = uint32_t(y * pitch);
    auto frame = std::make_unique<CFrame>();
    frame->AdoptPixels(
        uint16_t(width), uint16_t(height), CFrameInterface::FlagsOfBitDepth(depth), pixels, rows);
    return frame;
}

uint8_t* PixelAt(const CFrame& frame, int32_t x, int32_t y)
{
    return frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + uint32_t(x)) * frame.GetBytesPerPixel();
}

uint32_t Get(const CFrame& frame, int32_t x, int32_t y)
{
    uint32_t value = 0;
    std::memcpy(&value, PixelAt(frame, x, y), frame.GetBytesPerPixel());
    return value;
}

void Put(CFrame& frame, int32_t x, int32_t y, uint32_t value)
{
    std::memcpy(PixelAt(frame, x, y), &value, frame.GetBytesPerPixel());
}

// Pixel values that name their place: 1 + x + y x width, which no pixel has
// twice and none has as 0 (the warp's black).
uint32_t CodeOf(int32_t x, int32_t y, int32_t width)
{
    return uint32_t(1 + x + y * width);
}

void PaintCodes(CFrame& frame)
{
    for (int32_t y = 0; y < frame.GetHeight(); ++y)
        for (int32_t x = 0; x < frame.GetWidth(); ++x)
            Put(frame, x, y, CodeOf(x, y, frame.GetWidth()) | (frame.GetBitDepth() == 32 ? 0xFF000000u : 0));
}

struct Place {
    int32_t x = 0;
    int32_t y = 0;
};

// The place a coded pixel was copied from.
Place PlaceOf(const CFrame& frame, int32_t x, int32_t y)
{
    uint32_t code = Get(frame, x, y);
    if (frame.GetBitDepth() == 32)
        code &= 0x00FFFFFFu;
    const int32_t index = int32_t(code) - 1;
    return { index % frame.GetWidth(), index / frame.GetWidth() };
}

// Where area pixel (qx, qy) of a size x size area takes its colour from, in
// area pixels, unrounded; false outside the circle (it keeps its colour).
bool ExpectedSource(uint32_t size, int32_t qx, int32_t qy, double& sx, double& sy)
{
    const double half = double(size - 1) / 2.0;
    const double u = qx / half - 1.0;
    const double v = qy / half - 1.0;
    const double d = std::hypot(u, v);
    if (d >= 1.0)
        return false;
    const double turn = -(1.0 - d) / (2.0 * d);
    const double reach = 1.0 / (2.0 - d);
    const double su = (u * std::cos(turn) - v * std::sin(turn)) / d * reach;
    const double sv = (u * std::sin(turn) + v * std::cos(turn)) / d * reach;
    sx = (su + 1.0) * half;
    sy = (sv + 1.0) * half;
    return true;
}

class WarpEffectTest : public testing::Test {
protected:
    void SetUp() override { BuildBlitTables(); }
};

// The gate's 190 x 190 warp 50 pixels inside the left edge of an 800 x 600
// frame with long rows: outside the circle and outside the area nothing
// changes; inside, every pixel comes from where the mapping says (to a pixel,
// the rounding of the table and of the table sine); sources beyond the left
// edge give zero bytes.
TEST_F(WarpEffectTest, CopiesEveryPixelFromWhereTheMappingSays)
{
    auto frame = MakeFrame(kWidth, kHeight, kPitch, 32);
    PaintCodes(*frame);
    CWarpEffect warp(kAreaSize, kAreaSize);
    ASSERT_TRUE(warp.Apply(*frame, kCentreX, kCentreY));

    const int32_t left = kCentreX - int32_t(kAreaSize / 2);
    const int32_t top = kCentreY - int32_t(kAreaSize / 2);
    uint32_t checked = 0, black = 0, atHalf = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t qx = x - left, qy = y - top;
            double sx = 0.0, sy = 0.0;
            const bool inArea = qx >= 0 && qy >= 0 && qx < int32_t(kAreaSize) && qy < int32_t(kAreaSize);
            if (!inArea || !ExpectedSource(kAreaSize, qx, qy, sx, sy)) {
                ASSERT_EQ(Get(*frame, x, y), CodeOf(x, y, kWidth) | 0xFF000000u) << x << ", " << y;
                continue;
            }
            const double fromX = left + sx, fromY = top + sy;
            if (fromX < -0.6) {
                ASSERT_EQ(Get(*frame, x, y), 0u) << x << ", " << y;
                ++black;
                continue;
            }
            if (fromX < 0.6)
                continue; // on the edge: either answer is right
            const Place from = PlaceOf(*frame, x, y);
            ASSERT_LE(std::abs(from.x - fromX), 1.0) << x << ", " << y;
            ASSERT_LE(std::abs(from.y - fromY), 1.0) << x << ", " << y;
            ++checked;

            // The named case: at distance 0.5 the source lies at 2/3, turned
            // back by half a radian.
            const double half = (kAreaSize - 1) / 2.0;
            const double u = qx / half - 1.0, v = qy / half - 1.0;
            if (std::abs(std::hypot(u, v) - 0.5) < 0.004) {
                const double su = (from.x - left) / half - 1.0, sv = (from.y - top) / half - 1.0;
                EXPECT_NEAR(std::hypot(su, sv), 2.0 / 3.0, 1.5 / half);
                double turn = std::atan2(sv, su) - std::atan2(v, u);
                turn = std::remainder(turn, 2.0 * M_PI);
                EXPECT_NEAR(turn, -0.5, 0.025);
                ++atHalf;
            }
        }
    }
    EXPECT_GT(checked, 15000u);
    EXPECT_GT(black, 1000u);
    EXPECT_GT(atHalf, 8u);
    // The area's right corners lie outside the circle.
    EXPECT_EQ(PlaceOf(*frame, left + 189, top).x, left + 189);
    EXPECT_EQ(PlaceOf(*frame, left + 189, top + 189).y, top + 189);
}

// The warp's picture: a checkerboard whirled around the same point.
TEST_F(WarpEffectTest, WhirlsACheckerboard)
{
    auto frame = MakeFrame(kWidth, kHeight, kPitch, 32);
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const bool light = ((x / 20) + (y / 20)) % 2 == 0;
            const uint32_t r = light ? 150 + uint32_t(x) * 100 / kWidth : 30;
            const uint32_t g = light ? 220 : 40 + uint32_t(y) * 60 / kHeight;
            const uint32_t b = light ? 250 - uint32_t(y) * 120 / kHeight : 110;
            Put(*frame, x, y, 0xFF000000u | r << 16 | g << 8 | b);
        }
    }
    CWarpEffect warp(kAreaSize, kAreaSize);
    ASSERT_TRUE(warp.Apply(*frame, kCentreX, kCentreY));
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(*frame), "game/warp"));
}

// The table holds steps, not memory distances: the same area of a frame of
// another width, row length and depth is warped alike.
TEST_F(WarpEffectTest, WarpsAlikeWhateverTheRowsAndDepth)
{
    constexpr uint32_t kSize = 64;
    auto wide = MakeFrame(kWidth, kHeight, kPitch, 32);
    PaintCodes(*wide);
    CWarpEffect warp(kSize, kSize);
    ASSERT_TRUE(warp.Apply(*wide, 400, 300));
    const struct {
        int32_t width, height, pitch;
        uint32_t depth;
    } cases[] = { { 120, 100, 120, 32 }, { 121, 90, 250, 24 }, { 130, 100, 131, 16 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.depth << " bits");
        auto frame = MakeFrame(c.width, c.height, c.pitch, c.depth);
        PaintCodes(*frame);
        ASSERT_TRUE(warp.Apply(*frame, 60, 50));
        for (int32_t qy = 0; qy < int32_t(kSize); ++qy) {
            for (int32_t qx = 0; qx < int32_t(kSize); ++qx) {
                const Place a = PlaceOf(*wide, 400 - 32 + qx, 300 - 32 + qy);
                const Place b = PlaceOf(*frame, 60 - 32 + qx, 50 - 32 + qy);
                ASSERT_EQ(a.x - 400, b.x - 60) << qx << ", " << qy;
                ASSERT_EQ(a.y - 300, b.y - 50) << qx << ", " << qy;
            }
        }
    }
}

TEST_F(WarpEffectTest, EdgeCases)
{
    auto frame = MakeFrame(40, 30, 40, 32);
    PaintCodes(*frame);
    const std::vector<uint8_t> before(frame->GetPixels(), frame->GetPixels() + 40 * 30 * 4);
    auto unchanged = [&] { return std::memcmp(before.data(), frame->GetPixels(), before.size()) == 0; };

    // Wholly outside, on every side: false, nothing drawn.
    CWarpEffect warp(10, 10);
    for (const Place centre : { Place { -6, 15 }, Place { 45, 15 }, Place { 20, -5 }, Place { 20, 35 } })
        EXPECT_FALSE(warp.Apply(*frame, centre.x, centre.y)) << centre.x << ", " << centre.y;
    EXPECT_TRUE(unchanged());
    // One column inside the right edge still warps.
    EXPECT_TRUE(warp.Apply(*frame, 44, 15));

    // Sizes without a mapping make no table and warp nothing.
    for (uint32_t size : { 0u, 1u, CWarpEffect::kMaximumSize + 1 }) {
        CWarpEffect none(size, 10);
        EXPECT_FALSE(none.HasTable()) << size;
        EXPECT_FALSE(none.Apply(*frame, 20, 15)) << size;
    }

    // An odd size has a pixel at the very centre: it keeps its colour, and
    // its neighbours turn furthest.
    auto small = MakeFrame(40, 30, 40, 32);
    PaintCodes(*small);
    CWarpEffect odd(5, 5);
    ASSERT_TRUE(odd.Apply(*small, 20, 15));
    EXPECT_EQ(PlaceOf(*small, 20, 15).x, 20);
    EXPECT_EQ(PlaceOf(*small, 20, 15).y, 15);
    float u = 0.0f, v = 0.0f;
    odd.Map(0.0f, 0.0f, u, v);
    EXPECT_EQ(u, 0.0f);
    EXPECT_EQ(v, 0.0f);
}

// A warp of its own mapping: every pixel copies its right-hand neighbour.
class CShiftLeftWarp : public CWarpEffect {
public:
    explicit CShiftLeftWarp(uint32_t size)
        : CWarpEffect(size, size)
    {
        Rebuild();
    }
    void Map(float u, float v, float& outU, float& outV) const override
    {
        outU = u + 2.0f / float(GetWidth() - 1);
        outV = v;
    }
};

// Effects share the whirl's table of their size, but a class with its own
// mapping gets a table of its own, and an effect made again at another size
// warps that size: neither leaves anything behind for the next effect.
TEST_F(WarpEffectTest, OwnMappingsAndNewSizesStayApart)
{
    constexpr uint32_t kSize = 32;
    auto whirled = [&](CWarpEffect& warp) {
        auto frame = MakeFrame(120, 100, 128, 32);
        PaintCodes(*frame);
        EXPECT_TRUE(warp.Apply(*frame, 60, 50));
        return std::vector<uint8_t>(frame->GetPixels(), frame->GetPixels() + 128 * 100 * 4);
    };
    CWarpEffect first(kSize, kSize);
    const std::vector<uint8_t> expected = whirled(first);

    CShiftLeftWarp shift(kSize);
    auto frame = MakeFrame(120, 100, 128, 32);
    PaintCodes(*frame);
    ASSERT_TRUE(shift.Apply(*frame, 60, 50));
    for (int32_t y = 50 - 16; y < 50 + 16; ++y) {
        for (int32_t x = 60 - 16; x < 60 + 16; ++x) {
            ASSERT_EQ(PlaceOf(*frame, x, y).x, x + 1) << x << ", " << y;
            ASSERT_EQ(PlaceOf(*frame, x, y).y, y) << x << ", " << y;
        }
    }

    CWarpEffect second(kSize, kSize);
    EXPECT_EQ(whirled(second), expected);
    EXPECT_EQ(whirled(first), expected);

    // Made again at 64 x 64 after warping at 32 x 32: the whole larger
    // area is warped, like a new effect of that size.
    first.Init(64, 64);
    CWarpEffect large(64, 64);
    EXPECT_EQ(whirled(first), whirled(large));
    EXPECT_NE(whirled(large), expected);
}

} // namespace
