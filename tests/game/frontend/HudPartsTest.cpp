// The heads-up display's own parts: the goal line's text, the fade of
// "Game Over", and the pictures looked up by name once (a missing one is
// the fatal report) or given by a test.
#include <gtest/gtest.h>

#include "game/WorldScene.h"
#include "game/frontend/HeadsUpDisplay.h"
#include "game/frontend/HudPictures.h"
#include "game/levels/LevelInfo.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "overlays/pictures/PictureLibraries.h"

using namespace game_test;
using pictures_test::SolidFrame;

namespace {

class HudPartsTest : public WorldScene { };

// The rows fix an order of precedence: an open gate wins over everything, then kill-them-all, then
// a running time, and the EZT line is what remains. The time is rounded to the nearest second, so
// 12.6 shows 13 and 12.4 shows 12, yet 0.2 still counts as running and shows 0.
TEST_F(HudPartsTest, TheGoalLineSaysWhatTheLevelAsksForUntilTheExitGateOpens)
{
    CLevelInfo& level = Game().GetLevelInfo();
    const struct {
        bool gateOpen;
        uint32_t killThemAll;
        float timeLeft;
        const char* line;
    } cases[] = {
        { false, 0, 0.0f, "Get all the EZT" },
        { false, 0, 12.6f, "Time Remaining = 13" },
        { false, 0, 12.4f, "Time Remaining = 12" },
        { false, 0, 0.2f, "Time Remaining = 0" },
        { false, 1, 12.6f, "Kill Them All" },
        { true, 1, 12.6f, "Level Complete" },
        { true, 0, 0.0f, "Level Complete" },
    };
    // Each row sets all three inputs, so no row depends on what the one before it left in the
    // game.
    for (const auto& c : cases) {
        Game().SetExitGateOpen(c.gateOpen);
        level.m_KillThemAll = c.killThemAll;
        level.m_TimeLeft = c.timeLeft;
        EXPECT_STREQ(GetGoalLineText(Game()).GetCString(), c.line);
    }
}

// The timer runs down. Between 1.0 and 0.5 the opacity is (timer - 0.5) / 0.5, so 0.875 gives
// 0.75; outside that span it is held at 1 or 0.
TEST(GameOverFade, OpaqueForTheFirstSecondThenFadedOutOverHalfASecond)
{
    const struct {
        float timer, opacity;
    } cases[] = { { 2.0f, 1.0f }, { 1.0f, 1.0f }, { 0.875f, 0.75f }, { 0.75f, 0.5f }, { 0.5f, 0.0f },
        { 0.49f, 0.0f }, { 0.0f, 0.0f } };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetGameOverOpacity(c.timer), c.opacity) << c.timer;
}

class HudPicturesTest : public testing::Test {
protected:
    void SetUp() override { pictures_test::ResetPictureLibraries(); }
    // Both libraries are shared by the whole process, so entries left here would be found by name
    // in later tests.
    void TearDown() override
    {
        GetFrameList().RemoveAll();
        GetSequenceList().RemoveAll();
    }
};

TEST_F(HudPicturesTest, ArePicturesOfTheLibrariesByNameOrTheTestsOwn)
{
    CFrameList& frames = GetFrameList();
    // AddEntry returns the entry's index, which the checks below turn back into the frame's
    // pointer.
    const int32_t panel = frames.AddEntry(SolidFrame(244, 48, CColor(0, 0, 90, 255)), "Weapon Select");
    const int32_t digit = frames.AddEntry(SolidFrame(64, 96, CColor(255, 255, 255, 255)), "BonusCountDown2");
    CHudPictures pictures;
    EXPECT_EQ(pictures.GetFrame(HudFrame::WeaponSelect), frames.GetAt(uint32_t(panel)));
    EXPECT_EQ(pictures.GetFrame(HudFrame::BonusCountDown2), frames.GetAt(uint32_t(digit)));
    // A local frame, so the pictures may only borrow it and must not delete it.
    CStandAloneFrame own;
    pictures.SetFrame(HudFrame::GameOver, &own);
    EXPECT_EQ(pictures.GetFrame(HudFrame::GameOver), &own);
}

TEST_F(HudPicturesTest, AMissingNameIsTheFatalReportWhenItIsFirstNeeded)
{
    CHudPictures pictures;
    // Looked up on their first draw: nothing asks for the counter yet.
    for (uint32_t i = 0; i < kHudSetUpFrameCount; ++i)
        pictures.SetFrame(HudFrame(i), SolidFrame(4, 4, CColor(1, 2, 3, 255)));
    // One empty sequence fills every slot, which leaves LookUp no sequence name to search for.
    CSequence logo;
    for (uint32_t i = 0; i < kHudSequenceCount; ++i)
        pictures.SetSequence(HudSequence(i), &logo);
    pictures.LookUp();
    // EXPECT_EXIT runs its statement in a child process, so the exit with 255 leaves this test
    // running, and the name is matched against the child's error output.
    EXPECT_EXIT(pictures.GetFrame(HudFrame::BadguyCounter), testing::ExitedWithCode(255), "BadguyCounter");
    EXPECT_EXIT(CHudPictures().LookUp(), testing::ExitedWithCode(255), "Weapon Select");
    // The frames given above still belong to the test, so they are deleted once nothing more draws
    // on the slots.
    for (uint32_t i = 0; i < kHudSetUpFrameCount; ++i)
        delete pictures.GetFrame(HudFrame(i));
}

} // namespace
