// The world's art as the built data folder holds it, checked by pixel: the
// enemies' heading sets point where their frame index says, no sprite is
// cut by its canvas, the backdrops stay small and mostly clear (300 are
// placed a level without overlap), the mine's blast keeps a solid body
// while it spreads, the Seed Layer opens to its lay frame and its open
// loop runs back into it, and the menu's background keeps its middle calm
// for the lights and menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "BuiltArtProbes.h"
#include "art/EnemyArt.h"
#include "check/DataRequirements.h"

namespace {

using namespace built_art;

struct SEnemyHeadings {
    const char* m_pName;
    CColor m_Color;
    // The probe colour's direction from the hot spot, less the heading.
    float m_Offset;
};

const SEnemyHeadings kEnemyHeadingSets[] = {
    { "Harvester", sprite_art::kEnemyNoseColor, 0.0f },
    { "Scout", sprite_art::kEnemyNoseColor, 0.0f },
    { "EZT Guard", sprite_art::kEnemyNoseColor, 0.0f },
    { "Clag Bot", sprite_art::kEnemyNoseColor, 0.0f },
    { "Defense Drone", sprite_art::kEnemyNoseColor, 0.0f },
    // The worm reads by its acid light: the head's mouth, a light on the
    // front of each body link (facing the link it hangs from) and the tip
    // of the sting trailing behind the tail.
    { "Death Worm Head", sprite_art::kWormLightColor, 0.0f },
    { "Death Worm Segment", sprite_art::kWormLightColor, 0.0f },
    { "Death Worm Tail", sprite_art::kWormLightColor, kPi },
};

class EnemyHeadingSet : public testing::TestWithParam<SEnemyHeadings> { };

TEST_P(EnemyHeadingSet, FrameIPointsAtITimesTheStep)
{
    const SEnemyHeadings& probe = GetParam();
    const fs::path folder = FindInData(std::string("-") + probe.m_pName);
    ASSERT_FALSE(folder.empty()) << probe.m_pName;
    ASSERT_EQ(CountFrames(folder), sprite_art::kEnemyHeadings);
    const float step = 2.0f * kPi / float(sprite_art::kEnemyHeadings);
    for (uint32_t h = 0; h < sprite_art::kEnemyHeadings; ++h) {
        const std::optional<float> angle = CentroidAngle(ReadSequenceFrame(folder, h), probe.m_Color);
        ASSERT_TRUE(angle.has_value()) << probe.m_pName << " frame " << h << " has none of the probe's colour";
        EXPECT_LT(AngleBetween(*angle, float(h) * step + probe.m_Offset), step / 2.0f)
            << probe.m_pName << " frame " << h << " points at " << *angle;
    }
}

INSTANTIATE_TEST_SUITE_P(Acceptance, EnemyHeadingSet, testing::ValuesIn(kEnemyHeadingSets),
    [](const testing::TestParamInfo<SEnemyHeadings>& info) {
        std::string name = info.param.m_pName;
        std::erase(name, ' ');
        return name;
    });

// The crop keeps a picture's pixels where they lie on its canvas, so paint
// that reaches the canvas's edge is cut off straight there (a jaw, a spike,
// a glow). Every picture of the world's sprite families keeps its border
// clear of visible pixels: no heading of a craft, no frame of an effect,
// no pickup loses a part.
TEST(WorldSprites, EveryPictureLiesInsideItsCanvas)
{
    constexpr uint32_t kVisibleAlpha = 8;
    uint32_t sequences = 0;
    for (const SDataRequirement& row : GetDataRequirements()) {
        const char* family = row.m_Image.m_pFamily;
        if (row.m_Library != EDataLibrary::Sequences || !family
            || (std::strcmp(family, kEnemiesFamily) != 0 && std::strcmp(family, kEffectsFamily) != 0
                && std::strcmp(family, kIconsFamily) != 0 && std::strcmp(family, kDebrisFamily) != 0))
            continue;
        const fs::path folder = FindInData(std::string("-") + row.m_pName);
        ASSERT_FALSE(folder.empty()) << row.m_pName;
        ++sequences;
        const uint32_t count = CountFrames(folder);
        for (uint32_t i = 0; i < count; ++i) {
            const golden::Picture picture = ReadSequenceFrame(folder, i);
            uint32_t edge = 0;
            for (int x = 0; x < picture.width; ++x)
                edge = std::max({ edge, AlphaAt(picture, x, 0), AlphaAt(picture, x, picture.height - 1) });
            for (int y = 0; y < picture.height; ++y)
                edge = std::max({ edge, AlphaAt(picture, 0, y), AlphaAt(picture, picture.width - 1, y) });
            EXPECT_LT(edge, kVisibleAlpha) << row.m_pName << " frame " << i << " is cut by its canvas";
        }
    }
    // The enemies, their shots and effects, crystals, pickups, rocks and
    // backdrops.
    EXPECT_GE(sequences, 60u);
}

// The collision mask counts pixels of alpha above 4.
constexpr uint32_t kSolidAlpha = 4;

class Backdrop : public testing::TestWithParam<const char*> { };

TEST_P(Backdrop, EightOrMoreSmallMostlyClearPictures)
{
    const fs::path folder = FindInData(std::string("-") + GetParam());
    ASSERT_FALSE(folder.empty());
    const uint32_t count = CountFrames(folder);
    EXPECT_GE(count, 8u);
    double solidShare = 0.0;
    for (uint32_t i = 0; i < count; ++i) {
        const golden::Picture picture = ReadSequenceFrame(folder, i);
        EXPECT_LE(picture.width, 96) << "picture " << i;
        EXPECT_LE(picture.height, 96) << "picture " << i;
        uint32_t solid = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                solid += AlphaAt(picture, x, y) > kSolidAlpha ? 1 : 0;
        const double share = double(solid) / double(picture.width * picture.height);
        EXPECT_GT(solid, 0u) << "picture " << i << " is empty";
        EXPECT_LT(share, 0.5) << "picture " << i << " is mostly solid";
        solidShare += share / double(count);
    }
    EXPECT_LT(solidShare, 0.3) << "the set is mostly solid";
}

INSTANTIATE_TEST_SUITE_P(Acceptance, Backdrop, testing::Values("Blue On Black", "Red On Red", "Purple On Purple"),
    [](const testing::TestParamInfo<const char*>& info) {
        std::string name = info.param;
        std::erase(name, ' ');
        return name;
    });

// The blast hurts whatever its solid pixels touch: through the middle of
// its life a wide disc round the centre stays solid.
TEST(HugeMine, KeepsAWideSolidBodyWhileItSpreads)
{
    const fs::path folder = FindInData("-HugeMine");
    ASSERT_FALSE(folder.empty());
    const uint32_t count = CountFrames(folder);
    ASSERT_GE(count, 12u);
    for (uint32_t i = count / 3; i <= 2 * count / 3; ++i) {
        const golden::Picture picture = ReadSequenceFrame(folder, i);
        const int cx = picture.width / 2;
        const int cy = picture.height / 2;
        int holes = 0;
        int left = picture.width, right = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const bool solid = AlphaAt(picture, x, y) > kSolidAlpha;
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 40 * 40)
                    holes += solid ? 0 : 1;
                if (solid) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        EXPECT_EQ(holes, 0) << "frame " << i;
        EXPECT_GE(right - left, 120) << "frame " << i;
    }
}

// The mean difference of two pictures of one size, over every channel.
double Difference(const golden::Picture& a, const golden::Picture& b)
{
    double sum = 0.0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            sum += std::abs(int((a.pixels[i] >> shift) & 255) - int((b.pixels[i] >> shift) & 255));
    return sum / double(a.pixels.size() * 4);
}

// Frames 0 to 31 open the shell; the open loop runs from the lay frame to
// the last and back into it; laying plays 25 to 31 backwards.
TEST(SeedLayer, OpensToTheLayFrameAndItsLoopRunsBackIntoIt)
{
    const fs::path folder = FindInData("-Seed Layer");
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(CountFrames(folder), sprite_art::kSeedLayerFrames);
    const uint32_t lay = sprite_art::kSeedLayerLayFrame;
    const uint32_t last = sprite_art::kSeedLayerFrames - 1;
    const golden::Picture closed = ReadSequenceFrame(folder, 0);
    const golden::Picture open = ReadSequenceFrame(folder, lay);
    const golden::Picture end = ReadSequenceFrame(folder, last);
    const golden::Picture middle = ReadSequenceFrame(folder, (lay + last) / 2);
    // Opening shows the seed: much changes from frame 0 to the lay frame.
    EXPECT_GT(Difference(closed, open), 4.0 * Difference(end, open));
    // The loop's seam is smaller than a step of its own pulse.
    EXPECT_LT(Difference(end, open), Difference(middle, open) / 2.0);
}

// The lights glow within 152 pixels of the middle and the main menu opens
// there: the background's middle is darker than the picture as a whole.
TEST(MenuBackground, KeepsItsMiddleCalm)
{
    const fs::path file = FindInData("MenuBackground.PNG");
    ASSERT_FALSE(file.empty());
    golden::Picture picture;
    ASSERT_TRUE(golden::ReadPng(file.string(), picture));
    ASSERT_EQ(picture.width, 800);
    ASSERT_EQ(picture.height, 600);
    double inside = 0.0, all = 0.0;
    uint32_t insideCount = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t p = picture.pixels[size_t(y * picture.width + x)];
            const double light = ((p >> 16) & 255) * 0.3 + ((p >> 8) & 255) * 0.59 + (p & 255) * 0.11;
            all += light;
            if ((x - 400) * (x - 400) + (y - 300) * (y - 300) < 152 * 152) {
                inside += light;
                ++insideCount;
            }
        }
    }
    EXPECT_LT(inside / insideCount, 0.8 * all / double(picture.width * picture.height));
}

} // namespace
