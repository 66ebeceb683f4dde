// The game's art as the built data folder holds it, checked by pixel: each
// heading set points where its frame index says, the menu lights sit round
// the screen's centre clear of the main menu, and the level-select path
// lays 101 positions where the screen has room for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataLibraries.h"
#include "art/FrontEndArt.h"
#include "art/ShipArt.h"
#include "art/WeaponArt.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/core/LoadingFeedbackDisplayOptions.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "graphics/shapes/Shape2D.h"
#include "support/GoldenImage.h"

namespace fs = std::filesystem;

namespace {

// Reads the built frames back and judges them by geometry, not against stored pictures. For the
// heading sets, CentroidAngle reduces a frame to the direction of its coloured or visible pixels,
// and a parameterised test compares that with the direction its index stands for. For the menu
// lights, VisibleBox reduces each screen to a rectangle that is tested for overlap. The last two
// tests use a fixture that opens the data libraries and fills the general object list; one spaces
// level positions along the stored path and checks their clearances, the other checks the loading
// spinner.
constexpr float kPi = 3.14159265358979f;

fs::path FindInData(const std::string& name)
{
    // Matches files and folders alike and returns the first hit. The order of the walk is
    // unspecified, so a name searched for should occur once in the tree. An empty path means not
    // found.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(DROVA_BUILT_DATA_DIR)) {
        if (entry.path().filename() == name)
            return entry.path();
    }
    return {};
}

golden::Picture ReadSequenceFrame(const fs::path& folder, uint32_t index)
{
    char file[16];
    std::snprintf(file, sizeof(file), "%04u.PNG", index);
    golden::Picture picture;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and so fit
    // only void functions.
    EXPECT_TRUE(golden::ReadPng((folder / file).string(), picture)) << folder / file;
    return picture;
}

uint32_t CountFrames(const fs::path& folder)
{
    uint32_t count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        count += entry.path().extension() == ".PNG" ? 1 : 0;
    return count;
}

// How a heading is read from a frame: the centroid of the pixels of one
// colour (or of every visible pixel), seen from the canvas centre (the
// centred hot spot), is the heading plus the offset.
struct SHeadingProbe {
    const char* m_pName;
    uint32_t m_Headings;
    // Frame of heading h: h * stride + first.
    uint32_t m_Stride;
    // Also picks one of several frames drawn for the same heading: with stride 3 and first 1,
    // heading 2 is read from frame 7.
    uint32_t m_First;
    // Left empty, every visible pixel counts, weighted by its alpha.
    std::optional<CColor> m_Color;
    // In radians; pi is for art that lies behind the heading, such as thrust flames.
    float m_Offset;
};

std::optional<float> CentroidAngle(const golden::Picture& picture, const std::optional<CColor>& color)
{
    double sumX = 0.0, sumY = 0.0, weight = 0.0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t argb = picture.pixels[size_t(y * picture.width + x)];
            const int a = int(argb >> 24), r = int((argb >> 16) & 255), g = int((argb >> 8) & 255), b = int(argb & 255);
            if (color) {
                // The three channel differences are added up: 10 off in each gives 30 and still
                // matches, 11 in each gives 33 and does not. The alpha limit drops soft edge
                // pixels.
                const int distance = std::abs(r - color->GetRed()) + std::abs(g - color->GetGreen())
                    + std::abs(b - color->GetBlue());
                if (a < 200 || distance > 30)
                    continue;
            } else if (a < 8) {
                continue;
            }
            // Faint pixels pull less: alpha 51 counts as 0.2 of an opaque one.
            const double w = color ? 1.0 : a / 255.0;
            // Half a pixel is added to measure from pixel centres. In a canvas 4 wide these are
            // 0.5 to 3.5 and average 2.0, exactly width / 2, so symmetric art gives no false lean.
            sumX += w * (x + 0.5);
            sumY += w * (y + 0.5);
            weight += w;
        }
    }
    // Without a matching pixel the division below would be 0 / 0.
    if (weight == 0.0)
        return std::nullopt;
    // The picture's y runs downwards, so angle 0 points right and growing angles turn clockwise on
    // screen.
    return float(std::atan2(sumY / weight - picture.height / 2.0, sumX / weight - picture.width / 2.0));
}

float AngleBetween(float a, float b)
{
    // Folds the difference into half a turn, so angles on both sides of the seam count as close:
    // 3.1 and -3.1 differ by 6.2, which becomes -0.083 and is returned as 0.083.
    float d = std::fmod(a - b, 2.0f * kPi);
    if (d > kPi)
        d -= 2.0f * kPi;
    if (d < -kPi)
        d += 2.0f * kPi;
    return std::abs(d);
}

using namespace sprite_art;

// The two "Ship Thrust" rows probe the same block at different flicker frames, the first and the
// fourth of each heading.
const SHeadingProbe kHeadingSets[] = {
    { "Ship", kShipHeadings, 1, 0, kShipNoseColor, 0.0f },
    // The block the game shows starts at 8 N; the flames trail behind.
    { "Ship Thrust", kShipHeadings, kThrustFlickers, 8 * kShipHeadings, std::nullopt, kPi },
    { "Ship Thrust", kShipHeadings, kThrustFlickers, 8 * kShipHeadings + 3, std::nullopt, kPi },
    { "Default Shot Flash", kShipHeadings, kFlashFramesPerHeading, 0, std::nullopt, 0.0f },
    { "Red Lasers Flash", kShipHeadings, kFlashFramesPerHeading, 0, std::nullopt, 0.0f },
    { "Quad Laser Flash", kShipHeadings, kFlashFramesPerHeading, 0, std::nullopt, 0.0f },
    { "Spread Gun Flash", kShipHeadings, kFlashFramesPerHeading, 1, std::nullopt, 0.0f },
    { "Mace Hook", kShipHeadings, 1, 0, std::nullopt, kPi },
    { "EZT Marker", kShipHeadings, 1, 0, kEztMarkerArrowColor, 0.0f },
    { "Enemy Marker", kShipHeadings, 1, 0, kEnemyMarkerColor, 0.0f },
    { "Red Lasers Shot", kLaserHeadings, 1, 0, kLaserHeadColor, 0.0f },
    { "Quad Laser Shot", kLaserHeadings, 1, 0, kLaserHeadColor, 0.0f },
    { "Blue Missile", kMissileHeadings, 1, 0, MissileTipColor(EMissileKind::Blue), 0.0f },
    { "Red Missile", kMissileHeadings, 1, 0, MissileTipColor(EMissileKind::Red), 0.0f },
    { "Drovaer Missile", kMissileHeadings, 1, 0, MissileTipColor(EMissileKind::Drovaer), 0.0f },
    { "Blue Missile Thrust", kMissileHeadings, 1, 0, std::nullopt, kPi },
    { "Companion Drone", kDroneHeadings, 1, 0, kDroneNoseColor, 0.0f },
};

class HeadingSet : public testing::TestWithParam<SHeadingProbe> { };

TEST_P(HeadingSet, FrameIPointsAtITimesTheStep)
{
    const SHeadingProbe& probe = GetParam();
    // Sequence folders carry a leading dash in front of the sequence's name.
    const fs::path folder = FindInData(std::string("-") + probe.m_pName);
    ASSERT_FALSE(folder.empty()) << probe.m_pName;
    const float step = 2.0f * kPi / float(probe.m_Headings);
    for (uint32_t h = 0; h < probe.m_Headings; ++h) {
        const uint32_t index = h * probe.m_Stride + probe.m_First;
        const std::optional<float> angle = CentroidAngle(ReadSequenceFrame(folder, index), probe.m_Color);
        ASSERT_TRUE(angle.has_value()) << probe.m_pName << " frame " << index << " has none of the probe's colour";
        // Half a step is the limit because beyond it the frame would be nearer to the neighbouring
        // heading. With 36 headings a step is 10 degrees and the tolerance 5.
        EXPECT_LT(AngleBetween(*angle, float(h) * step + probe.m_Offset), step / 2.0f)
            << probe.m_pName << " frame " << index << " points at " << *angle;
    }
}

INSTANTIATE_TEST_SUITE_P(Acceptance, HeadingSet, testing::ValuesIn(kHeadingSets),
    [](const testing::TestParamInfo<SHeadingProbe>& info) {
        // GoogleTest wants test names that are unique and free of spaces. The first frame is
        // appended because "Ship Thrust" occurs twice in the table.
        std::string name = info.param.m_pName;
        std::erase(name, ' ');
        return name + "From" + std::to_string(info.param.m_First);
    });

struct SBox {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom excluded
    bool Overlaps(const SBox& other) const
    {
        // Boxes that only touch do not overlap: one whose right is 280 lies clear of one whose
        // left is 280.
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

std::optional<SBox> VisibleBox(const golden::Picture& picture)
{
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first visible pixel sets all four sides.
    SBox box { picture.width, picture.height, 0, 0 };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if ((picture.pixels[size_t(y * picture.width + x)] >> 24) < 8)
                continue;
            box = { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1) };
        }
    }
    // Any visible pixel makes right at least 1, so 0 means that none was found.
    if (box.right == 0)
        return std::nullopt;
    return box;
}

// The main menu opens centred on the 800 x 600 screen; with five buttons in
// "Big White" it stays inside this box.
constexpr SBox kMainMenuArea { 280, 180, 520, 420 };

TEST(MenuLights, SixScreensEachOneLightRoundTheCentreClearOfTheMenu)
{
    const fs::path folder = FindInData("-MenuLights");
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(CountFrames(folder), kMenuLightCount);
    std::vector<SBox> boxes;
    for (uint32_t i = 0; i < kMenuLightCount; ++i) {
        const golden::Picture light = ReadSequenceFrame(folder, i);
        ASSERT_EQ(light.width, 800);
        ASSERT_EQ(light.height, 600);
        const std::optional<SBox> box = VisibleBox(light);
        ASSERT_TRUE(box.has_value()) << "light " << i << " is empty";
        EXPECT_FALSE(box->Overlaps(kMainMenuArea)) << "light " << i << " reaches into the main menu";
        const float x = float(box->left + box->right) / 2.0f;
        const float y = float(box->top + box->bottom) / 2.0f;
        // The menu area reaches 120 pixels from the centre on each side. A light to the right of
        // it starts at 520 or later and has its centre at 552 at most, so it can be no wider than
        // 64.
        EXPECT_LE(std::hypot(x - 400.0f, y - 300.0f), 152.0f) << "light " << i;
        // Each light's rectangle is its click area: no two share a pixel.
        for (const SBox& other : boxes)
            EXPECT_FALSE(box->Overlaps(other)) << "light " << i << " overlaps an earlier one";
        // Added after the checks, so a light meets only earlier ones and never itself.
        boxes.push_back(*box);
    }
}

// The positions the level select lays along the path: equal arc lengths
// from start to end, each curve walked in fine steps.
std::vector<CFPoint> LevelPositions(const Marolvent::CShape2D& path, uint32_t count)
{
    std::vector<CFPoint> walk;
    Marolvent::CShape2DSegment segment;
    for (uint32_t s = 0; path.GetSegment(s, segment); ++s) {
        // A segment starts where the one before it ended, so all but the first skip k = 0 and no
        // joint is stored twice: two segments give 65 + 64 points.
        for (int k = walk.empty() ? 0 : 1; k <= 64; ++k)
            walk.push_back(Marolvent::CShape2D::EvaluateSegment(segment, float(k) / 64.0f));
    }
    // Entry i is the length walked from the start to point i, so the last entry is the length of
    // the whole path.
    std::vector<float> along { 0.0f };
    for (size_t i = 1; i < walk.size(); ++i)
        along.push_back(along.back() + std::hypot(walk[i].x - walk[i - 1].x, walk[i].y - walk[i - 1].y));
    std::vector<CFPoint> positions;
    size_t at = 0;
    for (uint32_t n = 0; n < count; ++n) {
        // Dividing by count - 1 puts the first position on the start and the last on the end;
        // count must therefore be at least 2.
        const float distance = along.back() * float(n) / float(count - 1);
        // The distances only grow, so the search goes on from where it stopped. The bound keeps at
        // + 1 inside the list, also when rounding puts the last distance past the end.
        while (at + 2 < along.size() && along[at + 1] < distance)
            ++at;
        // The share of the way between two walked points: distance 25 between 20 and 30 gives 0.5.
        // The small floor avoids dividing by zero where two points coincide.
        const float t = std::clamp((distance - along[at]) / std::max(1e-6f, along[at + 1] - along[at]), 0.0f, 1.0f);
        positions.push_back({ walk[at].x + (walk[at + 1].x - walk[at].x) * t, walk[at].y + (walk[at + 1].y - walk[at].y) * t });
    }
    return positions;
}

class GeneralObjects : public testing::Test {
protected:
    void SetUp() override
    {
        OpenDataLibraries(fs::absolute(DROVA_BUILT_DATA_DIR).string().c_str());
        InitialiseGeneralObjectList();
    }
};

TEST_F(GeneralObjects, LevelSelectPathLaysOutOneHundredAndOneClearPositions)
{
    auto* sheet = GetGeneralObjectOrFail<CLevelSelectStyleSheet>("LevelSelectButtonPositions");
    // 101 positions have 100 gaps, so a length of 2000 gives 20 pixels of path per gap. The
    // straight distance is never longer than the path, so a shorter one could not meet the
    // 20-pixel check below.
    EXPECT_GE(sheet->m_ProgressPath.GetLength(), 2000.0f);
    const std::vector<CFPoint> positions = LevelPositions(sheet->m_ProgressPath, 101);
    const SBox buttons { 390, 390, 560, 470 };
    const SBox heading { 20, 10, 400, 40 };
    for (size_t i = 0; i < positions.size(); ++i) {
        const CFPoint& p = positions[i];
        // A square of 12 pixels round the position, whose fraction is cut off: x = 100.7 covers 94
        // up to 106.
        const SBox dot { int(p.x) - 6, int(p.y) - 6, int(p.x) + 6, int(p.y) + 6 };
        EXPECT_TRUE(dot.left >= 0 && dot.top >= 0 && dot.right <= 800 && dot.bottom <= 600) << "level " << i + 1;
        EXPECT_FALSE(dot.Overlaps(buttons)) << "level " << i + 1 << " on the buttons";
        EXPECT_FALSE(dot.Overlaps(heading)) << "level " << i + 1 << " on the heading";
        // Compares with every earlier position, not just the last one, so the path may not come
        // back close to itself.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(std::hypot(p.x - positions[j].x, p.y - positions[j].y), 20.0f) << "levels " << j + 1 << ", " << i + 1;
    }
    // Levels 40 to 61 open their labels to the left: they keep to the right side.
    for (size_t i = 39; i <= 60; ++i)
        EXPECT_GE(positions[i].x, 500.0f) << "level " << i + 1;
}

TEST_F(GeneralObjects, LoadingScreenRunsTheSpinnerAtTheScreensCentre)
{
    auto* options = GetGeneralObjectOrFail<CLoadingFeedbackDisplayOptions>("Loading Feedback Display Options");
    EXPECT_EQ(options->m_X, 400);
    EXPECT_EQ(options->m_Y, 300);
    // The index has to be inside the list before its name is asked for on the next line.
    ASSERT_LT(options->m_Sequence, GetSequenceList().GetCount());
    // An item name can include folders, so only its last part is compared.
    EXPECT_STREQ(fs::path(GetSequenceList().GetItemName(options->m_Sequence)).filename().c_str(), "Loading Spinner");
}

} // namespace
