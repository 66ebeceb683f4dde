// The game's pictures and general objects of the built data folder, loaded
// through the engine's own libraries as the game's set-up loads them: every
// sequence builds, those the game counts frames of have their counts, the
// menu lights' built rectangles (their click areas) lie round the screen's
// centre clear of each other, and the two general objects read as their
// classes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/BuiltDataScene.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/core/LoadingFeedbackDisplayOptions.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"

namespace game_test {
namespace {

class GameArtLoad : public BuiltDataScene { };

CSequence* Sequence(const char* name)
{
    CSequenceList& sequences = GetSequenceList();
    const int32_t index = sequences.Find(name, -1);
    if (index < 0)
        return nullptr;
    return sequences.GetAt(uint32_t(index));
}

TEST_F(GameArtLoad, EverySequenceBuildsAndTheCountedOnesHaveTheirCounts)
{
    CSequenceList& sequences = GetSequenceList();
    sequences.CheckForDuplicateNames();
    sequences.LoadAll();
    for (uint32_t i = 0; i < sequences.GetCount(); ++i)
        EXPECT_GT(sequences.GetAt(i)->GetFrameCount(), 0u) << sequences.GetItemName(i);

    const std::pair<const char*, uint32_t> counted[] = {
        { "Ship", 32 }, { "Ship Thrust", 384 }, { "Default Shot Flash", 128 }, { "Spread Gun Flash", 128 },
        { "Mace Hook", 32 }, { "Shield Over", 32 }, { "Shield Under", 32 }, { "Mine", 45 },
        { "Red Lasers Shot", 16 }, { "Blue Missile", 32 }, { "Blue Missile Thrust", 32 }, { "MenuLights", 6 },
        { "Help Panes", 13 },
    };
    for (const auto& [name, count] : counted) {
        CSequence* sequence = Sequence(name);
        ASSERT_NE(sequence, nullptr) << name;
        EXPECT_EQ(sequence->GetFrameCount(), count) << name;
    }
    EXPECT_EQ(Sequence("Jump Gate Vortex")->GetFramesPerSecond(), 30.0f);
    EXPECT_GE(Sequence("Loading Spinner")->GetFrameCount(), 2u);
}

TEST_F(GameArtLoad, MenuLightsClickAreasLieRoundTheCentreApart)
{
    CSequence* lights = Sequence("MenuLights");
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->GetFrameCount(), 6u);
    struct SArea {
        int32_t left, top, right, bottom;
    };
    std::vector<SArea> areas;
    for (uint32_t i = 0; i < 6; ++i) {
        CFrame* light = lights->GetFrame(i);
        ASSERT_NE(light, nullptr);
        // Drawn at (0, 0) with the hot spot at the top left: the built
        // frame's offset and size are its rectangle on the screen.
        const SArea area { light->GetOffsetX(), light->GetOffsetY(), light->GetRight(),
            light->GetOffsetY() + int32_t(light->GetHeight()) };
        const float x = float(area.left + area.right) / 2.0f;
        const float y = float(area.top + area.bottom) / 2.0f;
        EXPECT_LE(std::hypot(x - 400.0f, y - 300.0f), 152.0f) << "light " << i;
        EXPECT_LT(area.right - area.left, 80) << "light " << i << " is not cropped to its glow";
        for (const SArea& other : areas)
            EXPECT_TRUE(area.right <= other.left || other.right <= area.left || area.bottom <= other.top
                || other.bottom <= area.top)
                << "light " << i << " shares clicks with another";
        areas.push_back(area);
    }
}

TEST_F(GameArtLoad, GeneralObjectsReadAsTheirClasses)
{
    InitialiseGeneralObjectList();
    auto* loading = GetGeneralObjectOrFail<CLoadingFeedbackDisplayOptions>("Loading Feedback Display Options");
    CSequence* spinner = GetSequenceList().GetAt(loading->m_Sequence);
    ASSERT_NE(spinner, nullptr);
    EXPECT_GE(spinner->GetFrameCount(), 2u);
    auto* levelSelect = GetGeneralObjectOrFail<CLevelSelectStyleSheet>("LevelSelectButtonPositions");
    EXPECT_GE(levelSelect->m_ProgressPath.GetLength(), 2000.0f);
}

} // namespace
} // namespace game_test
