// Frame effects: the bounds each effect covers, the offsets Expand stamps,
// blurring, layering, the new frame of ApplyToNewFrame, and the multiply of
// the texturize effect.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "EffectTestSupport.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/effects/FrameEffectBlit.h"
#include "graphics/frames/effects/FrameEffectExpand.h"
#include "graphics/frames/effects/FrameEffectLayer.h"
#include "graphics/frames/effects/FrameEffectTexturize.h"

namespace {

using namespace effect_test;

// One row of the GrowBounds table. The member make is a plain function pointer, so only lambdas
// without captures fit, and each row's effect is built when its turn comes rather than with the
// table.
struct BoundsCase {
    const char* what;
    std::unique_ptr<CFrameEffect> (*make)();
    CRect in;
    CRect expected;
};

// Returns the base pointer, so that a call can stand directly as a table lambda's result or as an
// element of a layer list.
std::unique_ptr<CFrameEffect> Blit(float x, float y)
{
    auto effect = std::make_unique<CFrameEffectBlit>();
    effect->m_Offset = { x, y };
    return effect;
}

// The radii may be fractional, zero or negative; the tests below use each of these.
std::unique_ptr<CFrameEffect> Expand(float x, float y)
{
    auto effect = std::make_unique<CFrameEffectExpand>();
    effect->m_Radius = { x, y };
    return effect;
}

// Either part may be missing: a null first effect leaves the layers to work on the source itself,
// and null entries in the list keep their slot. Ownership passes on through release() and Reset(),
// so the caller's pointers are empty afterwards.
std::unique_ptr<CFrameEffectLayer> Layer(
    std::unique_ptr<CFrameEffect> before, std::vector<std::unique_ptr<CFrameEffect>> layers)
{
    auto layer = std::make_unique<CFrameEffectLayer>();
    layer->m_pApplyBeforeLayering.Reset(before.release());
    AppendLayers(*layer, std::move(layers));
    return layer;
}

// Bounds grow in fractions and are then rounded outwards, left and top down, right and bottom up,
// so that no partly covered pixel is cut off.
TEST(FrameEffectTest, GrowBoundsCoversWhatEachEffectDraws)
{
    // First row: (0, 0, 10, 10) moved by (2.5, -1.5) is (2.5, -1.5, 12.5, 8.5), which rounds
    // outwards to (2, -2, 13, 9).
    const BoundsCase cases[] = {
        { "blit rounds outwards", [] { return Blit(2.5f, -1.5f); }, Rect(0, 0, 10, 10), Rect(2, -2, 13, 9) },
        { "blur grows by its size",
            [] {
                // Held as a base pointer because the lambda's return type must match the function
                // pointer exactly. The untouched blur grows the bounds by 2 on each side.
                std::unique_ptr<CFrameEffect> blur = std::make_unique<CFrameEffectBlur>();
                return blur;
            },
            Rect(0, 0, 10, 10), Rect(-2, -2, 12, 12) },
        { "blur adds its offset after growing",
            [] {
                // Growing by 3 gives (-3, -3, 7, 7). The offset then makes it (-2.5, -5, 7.5, 5),
                // and rounding outwards gives (-3, -5, 8, 5).
                auto blur = std::make_unique<CFrameEffectBlur>();
                blur->m_BlurSize = 3;
                blur->m_Offset = { 0.5f, -2.0f };
                return std::unique_ptr<CFrameEffect>(std::move(blur));
            },
            Rect(0, 0, 4, 4), Rect(-3, -5, 8, 5) },
        { "expand by its radii", [] { return Expand(2.25f, 2.25f); }, Rect(0, 0, 10, 10),
            Rect(-3, -3, 13, 13) },
        { "a negative radius shrinks", [] { return Expand(-1.0f, -2.0f); }, Rect(0, 0, 10, 10),
            Rect(1, 2, 9, 8) },
        { "texturize keeps the bounds",
            [] {
                std::unique_ptr<CFrameEffect> texturize = std::make_unique<CFrameEffectTexturize>();
                return texturize;
            },
            Rect(1, 2, 3, 4), Rect(1, 2, 3, 4) },
        { "an empty layer keeps the bounds", [] { return std::unique_ptr<CFrameEffect>(Layer(nullptr, {})); },
            Rect(0, 0, 10, 10), Rect(0, 0, 10, 10) },
        { "layers unite, without the bounds they start from",
            [] {
                // The blits give (5, 0, 15, 10) and (0, 3, 10, 13), whose union is (0, 0, 15, 13).
                // The null entry between them adds nothing.
                std::vector<std::unique_ptr<CFrameEffect>> layers;
                layers.push_back(Blit(5.0f, 0.0f));
                layers.push_back(nullptr);
                layers.push_back(Blit(0.0f, 3.0f));
                return std::unique_ptr<CFrameEffect>(Layer(nullptr, std::move(layers)));
            },
            Rect(0, 0, 10, 10), Rect(0, 0, 15, 13) },
        { "layers grow the first effect's bounds",
            [] {
                // Expand makes (-1, -1, 11, 11) and the blit moves that to (4, -1, 16, 11). The
                // left edge of 4 is the proof that the starting bounds are not united in, as they
                // would pull it back to 0 or less.
                std::vector<std::unique_ptr<CFrameEffect>> layers;
                layers.push_back(Blit(5.0f, 0.0f));
                return std::unique_ptr<CFrameEffect>(Layer(Expand(1.0f, 1.0f), std::move(layers)));
            },
            Rect(0, 0, 10, 10), Rect(4, -1, 16, 11) },
    };
    for (const BoundsCase& test : cases) {
        // Names the row in a failure message, as the rows share one expectation.
        SCOPED_TRACE(test.what);
        const std::unique_ptr<CFrameEffect> effect = test.make();
        CRect out;
        EXPECT_EQ(ToTuple(effect->GrowBounds(out, test.in)), ToTuple(test.expected));
    }
}

// A whole offset (x, y) is stamped when (x / rx)² + (y / ry)² is at most 1.
TEST(FrameEffectTest, ExpandStampsEveryWholeOffsetInsideTheEllipse)
{
    // For radius 2.25 the square is 5.0625, so whole offsets up to x² + y² = 5 belong. For (2, 1)
    // the offset (1, 1) gives 0.25 + 1 and stays out.
    const std::pair<CFPoint, Offsets> cases[] = {
        { { 2.25f, 2.25f }, OffsetsInside([](int x, int y) { return x * x + y * y <= 5; }, 3) },
        { { 2.0f, 1.0f }, { { -2, 0 }, { -1, 0 }, { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, -1 }, { 0, 1 } } },
    };
    // Checks the expected set itself before it is used: 1 + 4 + 4 + 4 + 8 offsets at squared
    // distances 0, 1, 2, 4 and 5.
    ASSERT_EQ(cases[0].second.size(), 21u);
    for (const auto& [radius, expected] : cases) {
        SCOPED_TRACE(radius.x);
        CFrameEffectExpand expand;
        expand.m_Radius = radius;
        EXPECT_EQ(StampedOffsets(expand), expected);
    }

    // A radius of zero on one axis turns the whole effect off; not even the centre is stamped.
    CFrameEffectExpand none;
    none.m_Radius = { 0.0f, 2.0f };
    EXPECT_TRUE(StampedOffsets(none).empty());
}

// All 7 x 7 target pixels lie inside the ellipse, hence 49. The ellipse holds about 3 x 10^18
// whole offsets, so Expand has to limit its loop to those that can reach the target, or this test
// would not end.
TEST(FrameEffectTest, AHugeRadiusStampsOnlyWhereTheTargetIs)
{
    CFrameEffectExpand expand;
    expand.m_Radius = { 1.0e9f, 1.0e9f };
    EXPECT_EQ(StampedOffsets(expand).size(), 49u);
}

TEST(FrameEffectTest, ApplyToNewFrameSizesA32BitFrameByTheBounds)
{
    // Clearing one corner does not shrink the visible bounds, because other pixels in row 0 and
    // column 0 stay opaque. They remain (0, 0, 4, 3), which the blit moves to (2.5, -1.5, 6.5,
    // 1.5) and rounding widens to (2, -2, 7, 2).
    std::unique_ptr<CFrame> source = MakeSolid(4, 3, CColor(10, 20, 30, 255));
    source->SetPixel(0, 0, CColor(0, 0, 0, 0));
    const std::unique_ptr<CFrameEffect> blit = Blit(2.5f, -1.5f);
    // The caller owns the returned frame.
    std::unique_ptr<CFrame> made(blit->ApplyToNewFrame(source.get()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBitDepth(), 32u);
    CRect rect;
    made->GetRect(rect);
    EXPECT_EQ(ToTuple(rect), ToTuple(Rect(2, -2, 7, 2)));

    // Nothing visible: still 2 x 2 around the empty bounds.
    std::unique_ptr<CFrame> clear = MakeSolid(4, 3, CColor(0, 0, 0, 0));
    std::unique_ptr<CFrame> small(Blit(0.0f, 0.0f)->ApplyToNewFrame(clear.get()));
    small->GetRect(rect);
    EXPECT_EQ(ToTuple(rect), ToTuple(Rect(-1, -1, 1, 1)));
    EXPECT_EQ(CountVisible(*small), 0u);

    // Bounds shrunk past empty by a negative radius give 2 x 2 as well.
    std::unique_ptr<CFrame> shrunk(Expand(-3.0f, -3.0f)->ApplyToNewFrame(source.get()));
    EXPECT_EQ(shrunk->GetWidth(), 2);
    EXPECT_EQ(shrunk->GetHeight(), 2);
}

TEST(FrameEffectTest, BlitDrawsTheSourceMovedAndTinted)
{
    // Grey, so that the red seen in the result can only come from the tint.
    std::unique_ptr<CFrame> source = MakeSolid(1, 1, CColor(200, 200, 200, 255));
    std::unique_ptr<CFrame> target = MakeClear(-4, -4, 8, 8);
    CFrameEffectBlit blit;
    blit.m_Offset = { 2.0f, -1.0f };
    blit.m_BlitColor = CColor(255, 0, 0, 255);
    blit.Apply(source.get(), target.get());
    EXPECT_EQ(VisibleOffsets(*target), (Offsets { { 2, -1 } }));
    // Frame position (2, -1) is pixel (6, 3), as the target starts at (-4, -4). Index 0 is blue,
    // which the tint removes; index 2 is red, which it keeps. Red gets only a lower limit, so
    // small rounding differences pass.
    const Bytes drawn = PixelBytes(*target, 6, 3);
    EXPECT_EQ(drawn[0], 0);
    EXPECT_GT(drawn[2], 150);
    EXPECT_EQ(drawn[3], 255);
}

TEST(FrameEffectTest, BlurSpreadsTheSourceAndLeavesItAlone)
{
    std::unique_ptr<CFrame> source = MakeSolid(1, 1, CColor(255, 255, 255, 255));
    // The target runs from -4 to 4 both ways, so (4, 4) is its last pixel and lies beyond the
    // default blur's reach of 2.
    std::unique_ptr<CFrame> target = MakeClear(-4, -4, 9, 9);
    CFrameEffectBlur blur;
    blur.Apply(source.get(), target.get());
    const Offsets drawn = VisibleOffsets(*target);
    EXPECT_GT(drawn.size(), 1u);
    EXPECT_TRUE(drawn.count({ 1, 0 }) && drawn.count({ 0, 1 }) && drawn.count({ 0, 0 }));
    EXPECT_EQ(drawn.count({ 4, 4 }), 0u);
    CColor pixel;
    // The blur must work on something other than the source's own pixels: the source pixel keeps
    // its full alpha.
    source->GetPixelColor(0, 0, pixel);
    EXPECT_EQ(pixel.GetAlpha(), 255);
}

TEST(FrameEffectTest, ALayerDrawsEachLayerAndNothingWithoutLayers)
{
    std::unique_ptr<CFrame> source = MakeSolid(1, 1, CColor(255, 255, 255, 255));
    std::unique_ptr<CFrame> target = MakeClear(-4, -4, 8, 8);
    // Without layers even an opaque source leaves the target clear, so the same target can serve
    // the next check.
    Layer(nullptr, {})->Apply(source.get(), target.get());
    EXPECT_EQ(CountVisible(*target), 0u);

    std::vector<std::unique_ptr<CFrameEffect>> layers;
    layers.push_back(Blit(-1.0f, 0.0f));
    layers.push_back(nullptr);
    layers.push_back(Blit(2.0f, 2.0f));
    Layer(nullptr, std::move(layers))->Apply(source.get(), target.get());
    EXPECT_EQ(VisibleOffsets(*target), (Offsets { { -1, 0 }, { 2, 2 } }));

    // Every layer draws what the first effect made: a 3 x 1 line, twice.
    std::unique_ptr<CFrame> second = MakeClear(-4, -4, 8, 8);
    // Radii (1, 0.5) stamp only (-1, 0), (0, 0) and (1, 0), since one row up or down already gives
    // (1 / 0.5)² = 4. The two blits then put that line on rows 0 and 2.
    std::vector<std::unique_ptr<CFrameEffect>> moved;
    moved.push_back(Blit(0.0f, 0.0f));
    moved.push_back(Blit(0.0f, 2.0f));
    Layer(Expand(1.0f, 0.5f), std::move(moved))->Apply(source.get(), second.get());
    EXPECT_EQ(
        VisibleOffsets(*second), (Offsets { { -1, 0 }, { 0, 0 }, { 1, 0 }, { -1, 2 }, { 0, 2 }, { 1, 2 } }));
}

// The first argument holds the factors and the second is changed in place. They are matched by
// frame coordinates, so the factor at offset (1, 0) reaches only the right pixel.
TEST(FrameEffectTest, MultiplyIntoScalesEveryChannelOverTheOverlap)
{
    std::unique_ptr<CFrame> frame = MakeSolid(2, 1, CColor(0, 128, 255, 255));
    std::unique_ptr<CFrame> factor = MakeSolid(1, 1, CColor(128, 128, 128, 128));
    factor->SetOffset(1, 0);
    CFrameEffectTexturize texturize;
    texturize.MultiplyInto(factor.get(), frame.get());
    // (blue, green, red, alpha) bytes: (255, 128, 0, 255) x 128 each.
    EXPECT_EQ(PixelBytes(*frame, 1, 0), (Bytes { 128, 64, 0, 128 }));
    EXPECT_EQ(PixelBytes(*frame, 0, 0), (Bytes { 255, 128, 0, 255 }));

    // Frames that are not plain 32-bit are left alone.
    CFrame eightBit;
    // Tried both as the frame to change and as the factor. Byte 1 is the pixel the factor
    // overlaps, and a second multiply of the 32-bit frame would show as halved bytes.
    eightBit.Create(2, 1, 8);
    eightBit.FillWithByte(7);
    texturize.MultiplyInto(factor.get(), &eightBit);
    EXPECT_EQ(eightBit.GetPixels()[1], 7);
    texturize.MultiplyInto(&eightBit, frame.get());
    EXPECT_EQ(PixelBytes(*frame, 1, 0), (Bytes { 128, 64, 0, 128 }));
}

} // namespace
