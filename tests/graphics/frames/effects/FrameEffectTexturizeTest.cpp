// The texturize effect and its texture map policies, with textures taken
// from the process-wide frame library over a private data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EffectTestSupport.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/Random.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/effects/FrameEffectTexturize.h"
#include "graphics/frames/effects/TextureMapPolicy.h"
#include "objects/reflection/ClassInfo.h"

namespace {

using namespace effect_test;

// A TGA of width x height pixels, each (b, g, r, a) as given by pixel().
template <class Pixel> std::string MakeTga(uint16_t width, uint16_t height, Pixel pixel)
{
    // An 18-byte header of zeros means no id text and no colour map, so the pixels follow it
    // directly. Type 2 is uncompressed true colour, and width and height are stored low byte
    // first.
    std::string file(18, '\0');
    file[2] = 2;
    file[12] = char(width);
    file[13] = char(width >> 8);
    file[14] = char(height);
    file[15] = char(height >> 8);
    file[16] = 32;
    file[17] = 0x28; // top row first, 8 alpha bits
    for (uint16_t y = 0; y < height; ++y)
        for (uint16_t x = 0; x < width; ++x) {
            const Bytes bytes = pixel(x, y);
            // TGA stores 32-bit pixels as blue, green, red, alpha, the same order as Bytes, so
            // they are copied unchanged.
            file.append(reinterpret_cast<const char*>(bytes.data()), 4);
        }
    return file;
}

// The library's items, sorted by name: 0 "pattern" (3 x 2, every pixel
// different), 1 "solid" (4 x 4 of one colour), 2 "thin" (1 x 1).
class FrameEffectTexturizeTest : public testing::Test {
protected:
    // The depth is saved before it is changed, and the files are written before the list is
    // initialised, so that it finds all three. If the count is wrong, the fatal assertion keeps
    // the test body from running with wrong indices.
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        // Blue is 10, 50 or 90 by column and green 20 or 120 by row, so a pixel's bytes tell its
        // position.
        m_Work.Write("Resources/pattern.TGA", MakeTga(3, 2, [](uint16_t x, uint16_t y) {
            return Bytes { uint8_t(40 * x + 10), uint8_t(100 * y + 20), 30, 255 };
        }));
        m_Work.Write("Resources/solid.TGA", MakeTga(4, 4, [](uint16_t, uint16_t) {
            return Bytes { 50, 100, 200, 255 };
        }));
        m_Work.Write("Resources/thin.TGA", MakeTga(1, 1, [](uint16_t, uint16_t) {
            return Bytes { 90, 60, 30, 255 };
        }));
        GetFrameList().Initialise(nullptr, "Resources", 0);
        ASSERT_EQ(GetFrameList().GetCount(), 3u);
    }
    // The list and the bit depth are shared by the whole process, so both are put back for the
    // tests that follow. The work folder is a member and still exists while this runs.
    void TearDown() override
    {
        GetFrameList().RemoveAll();
        SetFrameBitDepth(m_SavedDepth);
    }

    zipfixture::ScopedWorkFolder m_Work;
    uint32_t m_SavedDepth = 8;
};

// Blue, green, red, alpha, as in solid.TGA.
constexpr Bytes kSolid { 50, 100, 200, 255 };

// Allows a difference of 2 per channel for the rounding of stretching, multiplying and drawing: 50
// matches 52 but not 53.
bool Near(const Bytes& a, const Bytes& b)
{
    for (size_t i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > 2)
            return false;
    return true;
}

TEST_F(FrameEffectTexturizeTest, ANewEffectStretchesTextureZero)
{
    CFrameEffectTexturize texturize;
    EXPECT_EQ(texturize.m_TextureFrameIndex, 0u);
    ASSERT_TRUE(texturize.m_pPolicy);
    // The class is checked before the cast below relies on it.
    EXPECT_EQ(texturize.m_pPolicy->GetClassInfo(), CFrameEffectStretchTexture::SGetClassInfo());
    EXPECT_FALSE(
        static_cast<CFrameEffectStretchTexture*>(texturize.m_pPolicy.Get())->m_bStretchToOriginalSize);
}

TEST_F(FrameEffectTexturizeTest, TheShapeIsFilledWithTheTextureTimesTheSource)
{
    // The source covers x from -1 to 1 and y from -1 to 0. Its cleared pixel (0, 0) is frame
    // position (-1, -1), which leaves the five offsets expected below. White multiplies to the
    // texture's own colour.
    std::unique_ptr<CFrame> source = MakeSolid(3, 2, CColor(255, 255, 255, 255));
    source->SetPixel(0, 0, CColor(0, 0, 0, 0));
    source->SetOffset(-1, -1);
    std::unique_ptr<CFrame> target = MakeClear(-4, -4, 8, 8);
    CFrameEffectTexturize texturize;
    texturize.m_TextureFrameIndex = 1;
    texturize.Apply(source.get(), target.get());

    const Offsets expected = { { 0, -1 }, { 1, -1 }, { -1, 0 }, { 0, 0 }, { 1, 0 } };
    EXPECT_EQ(VisibleOffsets(*target), expected);
    // Adding 4 turns frame coordinates into pixel coordinates of a target that starts at (-4, -4).
    for (const auto& [x, y] : expected)
        EXPECT_TRUE(Near(PixelBytes(*target, uint32_t(x + 4), uint32_t(y + 4)), kSolid)) << x << "," << y;
}

TEST_F(FrameEffectTexturizeTest, ASourceOfAnotherDepthIsMultipliedThroughACopy)
{
    // The scratch frame stays 32-bit whatever depth frames are built in.
    ASSERT_NE(GetFrameList().GetAt(1), nullptr);
    // The texture is fetched above while the depth is still 32; only then does the setting change.
    // TearDown restores it.
    SetFrameBitDepth(8);
    CFrame source;
    // A 24-bit frame has no alpha of its own, so its four pixels count as opaque. It must still be
    // 24-bit after Apply, which shows that the conversion happened on a copy.
    source.Create(2, 2, 24);
    source.FillWithColor(CColor(255, 255, 255, 255));
    std::unique_ptr<CFrame> target = MakeClear(0, 0, 4, 4);
    CFrameEffectTexturize texturize;
    texturize.m_TextureFrameIndex = 1;
    texturize.Apply(&source, target.get());
    EXPECT_EQ(source.GetBitDepth(), 24u);
    EXPECT_EQ(CountVisible(*target), 4u);
    EXPECT_TRUE(Near(PixelBytes(*target, 1, 1), kSolid));
}

TEST_F(FrameEffectTexturizeTest, NothingVisibleNothingDrawn)
{
    // White but with alpha 0: alpha alone decides what is visible.
    std::unique_ptr<CFrame> source = MakeSolid(3, 3, CColor(255, 255, 255, 0));
    std::unique_ptr<CFrame> target = MakeClear(0, 0, 4, 4);
    CFrameEffectTexturize texturize;
    texturize.Apply(source.get(), target.get());
    EXPECT_EQ(CountVisible(*target), 0u);

    std::unique_ptr<CFrame> visible = MakeSolid(3, 3, CColor(255, 255, 255, 255));
    // Without a policy there is nothing to map the texture, so Apply has to leave the target alone
    // even for a visible source. The target is still clear from the first half.
    texturize.m_pPolicy.Reset();
    texturize.Apply(visible.get(), target.get());
    EXPECT_EQ(CountVisible(*target), 0u);
}

TEST_F(FrameEffectTexturizeTest, AOnePixelTextureStretchesOverTheWholeTarget)
{
    // All 6 x 4 = 24 pixels must be filled, and pixel (5, 3) is the corner farthest from the
    // start. A one-pixel texture has no second pixel to blend towards.
    std::unique_ptr<CFrame> target = MakeClear(-2, 1, 6, 4);
    CFrameEffectStretchTexture stretch;
    stretch.MapTexture(nullptr, GetFrameList().GetAt(2), target.get());
    EXPECT_EQ(CountVisible(*target), 24u);
    EXPECT_TRUE(Near(PixelBytes(*target, 5, 3), (Bytes { 90, 60, 30, 255 })));
}

TEST_F(FrameEffectTexturizeTest, TilesStartAtARandomPointDrawnRowFirst)
{
    CFrame* texture = GetFrameList().GetAt(0);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetWidth(), 3);
    ASSERT_EQ(texture->GetHeight(), 2);
    // The expected pixels are read from this copy, which is never passed to the mapping.
    CFrame pattern;
    pattern.CopyFrom(texture);

    // The texture pixel a tile fill shows at target pixel (0, 0) of a
    // target at the texture's own offsets.
    auto firstPixel = [&](bool randomize) {
        // With matching offsets the tiles line up with the target's corner. The 6 x 4 target holds
        // exactly two 3 x 2 tiles each way, so the count also covers the repeats.
        std::unique_ptr<CFrame> target = MakeClear(texture->GetOffsetX(), texture->GetOffsetY(), 6, 4);
        CFrameEffectTileTexture tile;
        tile.m_bRandomizeTileOffset = randomize;
        tile.MapTexture(nullptr, texture, target.get());
        EXPECT_EQ(CountVisible(*target), 24u);
        return PixelBytes(*target, 0, 0);
    };
    EXPECT_EQ(firstPixel(false), PixelBytes(pattern, 0, 0));

    // The first seed whose two draws, taken in either order, name different
    // texture pixels.
    uint32_t seed = 0;
    // These keep the draws of the last candidate tried. The loop ends as soon as a seed is chosen,
    // so afterwards they belong to that seed.
    uint32_t x = 0;
    uint32_t y = 0;
    // The row is drawn from the height 2 and the column from the width 3. A seed that gives the
    // same point in both orders could not show which order the policy uses, so it is passed over.
    for (uint32_t candidate = 1; candidate < 100 && seed == 0; ++candidate) {
        CRandom rowFirst;
        rowFirst.Seed(candidate);
        y = rowFirst.GetInt(2);
        x = rowFirst.GetInt(3);
        CRandom columnFirst;
        columnFirst.Seed(candidate);
        const uint32_t otherX = columnFirst.GetInt(3);
        const uint32_t otherY = columnFirst.GetInt(2);
        if (x != otherX || y != otherY)
            seed = candidate;
    }
    ASSERT_NE(seed, 0u);
    // Seeded right before the fill, as any draw in between would shift the sequence. The corner
    // must then show texture pixel (x, y) from the row-first draws.
    GetGlobalRandom().Seed(seed);
    EXPECT_EQ(firstPixel(true), PixelBytes(pattern, x, y)) << x << "," << y;
}

} // namespace
