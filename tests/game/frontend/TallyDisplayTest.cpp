// The level-complete tally over made-to-measure pictures: its lines one
// under the other from eight point sizes below the panel's top, the EZT
// counter block, the extra lives earned beside the harvested total, and the
// time bonus left in minutes and seconds; and the tally as it runs, the
// carried EZT going into the total, then the time bonus into the score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/HudScene.h"
#include "game/frontend/TallyLayout.h"
#include "game/levels/LevelInfo.h"
#include "graphics/blit/BlitNormal.h"

using namespace game_test;

namespace {

TEST(TallyTime, IsTheRoundedBonusSecondsLeftInMinutesAndSeconds)
{
    const struct {
        uint32_t bonus;
        float flown;
        const char* text;
    } cases[] = { { 120, 45.4f, "1:15" }, { 120, 130.0f, "0:00" }, { 120, 119.6f, "0:00" },
        { 120, 119.4f, "0:01" }, { 600, 0.0f, "10:00" }, { 0, 0.0f, "0:00" }, { 90, 0.0f, "1:30" },
        { 61, 0.0f, "1:01" } };
    for (const auto& c : cases)
        EXPECT_STREQ(GetTallyTimeText(c.bonus, c.flown).GetCString(), c.text) << c.bonus << " - " << c.flown;
}

class TallyDisplayTest : public HudScene {
protected:
    void SetUp() override
    {
        HudScene::SetUp();
        MakeIdleShip(1000, 1000);
        Game().SetLevelNumber(7);
        Game().LeaveMenuMode();
        Game().GetLevelInfo().m_BonusSeconds = 120;
    }
};

TEST_F(TallyDisplayTest, LinesStepByThePointSizePlusEightFromEightPointSizesDown)
{
    Ship().AddEztCarried(163);
    Ship().DeliverEZT(60);
    Ship().DeliverEZT(50);
    Ship().DeliverEZT(50);
    Ship().SetLevelTime(45.4f);
    Ship().AddPoints(2500);
    m_Screen.Forget();
    Game().DrawTally();

    // P = 14, L = 22; the 600-high panel fills the screen's height.
    const auto panel = BlitsOf(m_Screen, Picture(HudFrame::TallyWin));
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].destRect.left, 140);
    EXPECT_EQ(panel[0].destRect.top, 0);
    EXPECT_EQ(panel[0].type, &CBlitNormal::GetInstance());
    const struct {
        const char* text;
        int32_t top;
    } lines[] = { { "Level 7 Complete", 112 }, { "Extraction Bonus Every", 222 }, { "50 EZT Recovered", 244 },
        { "Offloading EZT", 288 }, { "Total EZT harvested", 354 }, { "160", 387 }, { "Time Remaining", 475 },
        { "1:15", 497 }, { "Score", 519 }, { "2500", 541 } };
    for (const auto& line : lines)
        EXPECT_TRUE(DrewText(m_Screen, m_Ocr, line.text, 400, line.top, CFont::kCentered));

    // The counter block 20 pixels left of the middle, with what is still
    // carried.
    const auto counter = BlitsOf(m_Screen, Picture(HudFrame::EztCounterFrame));
    ASSERT_EQ(counter.size(), 1u);
    EXPECT_EQ(counter[0].destRect.left, 380);
    EXPECT_EQ(counter[0].destRect.top, 310);
    EXPECT_TRUE(DrewText(m_Screen, m_Small, "3", 405, 318, CFont::kCentered));

    // Three lives earned: icons from the middle plus the width of "999",
    // 18 pixels apart, centred on the total's half point size.
    const auto lives = BlitsOf(m_Screen, Picture(HudFrame::ExtraLifeIcon));
    ASSERT_EQ(lives.size(), 3u);
    const int32_t left = 400 + m_Ocr.GetTextWidth("999");
    for (size_t i = 0; i < lives.size(); ++i) {
        EXPECT_EQ(lives[i].destRect.left, left + 18 * int32_t(i));
        EXPECT_EQ(lives[i].destRect.top, 387 + 7 - 8);
    }
}

TEST_F(TallyDisplayTest, NoLivesEarnedShowNoIconsAndAnOverrunShowsNoTimeLeft)
{
    Ship().SetLevelTime(130.0f);
    m_Screen.Forget();
    Game().DrawTally();
    EXPECT_TRUE(BlitsOf(m_Screen, Picture(HudFrame::ExtraLifeIcon)).empty());
    EXPECT_TRUE(DrewText(m_Screen, m_Ocr, "0:00", 400, 497, CFont::kCentered));
    EXPECT_TRUE(DrewText(m_Screen, m_Small, "0", 405, 318, CFont::kCentered));
}

TEST_F(TallyDisplayTest, AsTheTallyRunsTheCarriedEztGoesIntoTheTotalThenTheTimeBonusIntoTheScore)
{
    WriteLevel(8, LevelText("NUM EZT = 1\n"));
    Game().GetLevelInfo().m_BonusSeconds = 6;
    Game().GetLevelInfo().m_BonusPointsPerSecond = 100;
    // 45 delivered before, 7 still carried: the fiftieth earns a life.
    Ship().AddEztCarried(45);
    Ship().DeliverEZT(45);
    Ship().AddEztCarried(7);
    Ship().SetLevelTime(2.0f);
    Game().BeginTally();
    // What the tally shows, update by update.
    struct Shown {
        uint32_t carried;
        int32_t total;
        size_t lives;
        std::string time;
        int32_t score;
    };
    std::vector<Shown> shown;
    for (uint32_t i = 0; i < 400; ++i) {
        RunGame(1);
        if (Game().GetTallyTimer() <= 0.0f)
            break;
        const CTallyLayout layout = ComputeTallyLayout(Game(), 800, 600);
        shown.push_back({ layout.m_EztCarried, std::stoi(layout.m_Lines[5].m_Text.GetCString()), layout.m_Lives.size(),
            layout.m_Lines[7].m_Text.GetCString(), std::stoi(layout.m_Lines[9].m_Text.GetCString()) });
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().carried, 7u);
    EXPECT_EQ(shown.front().total, 45);
    EXPECT_EQ(shown.front().lives, 0u);
    EXPECT_EQ(shown.front().time, "0:04");
    // First the counter falls to 0 as the total rises, the time untouched;
    // the life shows once the total passes 50.
    size_t i = 1;
    for (; i < shown.size() && shown[i].carried > 0; ++i) {
        EXPECT_LE(shown[i].carried, shown[i - 1].carried);
        EXPECT_EQ(shown[i].total + int32_t(shown[i].carried), 52);
        EXPECT_EQ(shown[i].lives, shown[i].total >= 50 ? 1u : 0u);
        EXPECT_EQ(shown[i].time, "0:04");
        EXPECT_EQ(shown[i].score, 0);
    }
    ASSERT_LT(i, shown.size());
    EXPECT_EQ(shown[i].total, 52);
    EXPECT_EQ(shown[i].lives, 1u);
    // Then the time counts down to 0:00 while the score rises by the
    // level's points per second.
    std::vector<std::string> times { shown[i].time };
    for (; i < shown.size(); ++i) {
        if (shown[i].time != times.back())
            times.push_back(shown[i].time);
        EXPECT_EQ(shown[i].score, (4 - std::stoi(shown[i].time.substr(2))) * 100) << shown[i].time;
    }
    EXPECT_EQ(times, (std::vector<std::string> { "0:04", "0:03", "0:02", "0:01", "0:00" }));
    EXPECT_EQ(Game().GetLevelNumber(), 8u) << "the next level starts when the tally ends";
}

} // namespace
