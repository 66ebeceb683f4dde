// What the credits run shows: the camera leading to the credit point or
// following the ship, the kills that place a credit's two parts, and the
// current and previous credits drawn in the playfield.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "game/frontend/CreditsRun.h"
#include "game/frontend/HudScene.h"
#include "game/world/VirtualFrame.h"

using namespace game_test;

namespace {

class CreditsRunViewTest : public HudScene {
protected:
    void SetUp() override
    {
        HudScene::SetUp();
        MakeIdleShip(1000, 1000);
        Run().m_CameraPoint = CFPoint { 1000, 1000 };
    }
    CCreditsRun& Run() { return Game().GetCreditsRun(); }
    // A group of the lines as the reader makes it.
    void SetGroups(std::initializer_list<std::initializer_list<const char*>> groups)
    {
        std::string text;
        for (const auto& group : groups) {
            for (const char* line : group)
                text += std::string(line) + "\n";
            text += "\n";
        }
        std::ofstream("Groups.txt", std::ios::binary) << text << "\n";
        ASSERT_TRUE(Run().m_Groups.Load("Groups.txt"));
    }
    CFPoint ViewCentre() const
    {
        return CFPoint { std::fmod(Playfield().GetScrollX() + 400.0f, 3872.0f),
            std::fmod(Playfield().GetScrollY() + 300.0f, 3232.0f) };
    }
};

TEST_F(CreditsRunViewTest, WhileLockedTheCameraLeadsToTheCreditPointAtLeastThreePixelsAnUpdate)
{
    Run().m_bLock = 1;
    Run().m_CreditPoint = CFPoint { 1100, 1000 };
    Game().UpdateCreditsCamera();
    EXPECT_FLOAT_EQ(Run().m_CameraPoint.x, 1003.0f);
    EXPECT_FLOAT_EQ(ViewCentre().x, 1003.0f);
    EXPECT_FLOAT_EQ(ViewCentre().y, 1000.0f);
    // A fast ship takes the camera along at 1.3 times its speed.
    Ship().m_Velocity = CFPoint { 0.0f, 10.0f };
    Game().UpdateCreditsCamera();
    EXPECT_FLOAT_EQ(Run().m_CameraPoint.x, 1016.0f);
    // The point across the world's seam: the camera goes the short way.
    Run().m_CameraPoint = CFPoint { 3860, 500 };
    Run().m_CreditPoint = CFPoint { 5, 500 };
    Ship().m_Velocity = CFPoint {};
    for (int i = 0; i < 3; ++i)
        Game().UpdateCreditsCamera();
    EXPECT_FLOAT_EQ(Run().m_CameraPoint.x, 3869.0f);
    for (int i = 0; i < 3; ++i)
        Game().UpdateCreditsCamera();
    EXPECT_FLOAT_EQ(Run().m_CameraPoint.x, 3877.0f);
    EXPECT_FLOAT_EQ(ViewCentre().x, 5.0f);
}

TEST_F(CreditsRunViewTest, UnlockedTheCameraFollowsTheShipButNeverBacksAgainstItsFlight)
{
    Run().m_bLock = 0;
    Run().m_CreditPoint = CFPoint { 3000, 3000 };
    Ship().SetPosition(1010, 990);
    Game().UpdateCreditsCamera();
    EXPECT_NEAR(Run().m_CameraPoint.x, 1000.0f + 3.0f * 10.0f / std::sqrt(200.0f), 1e-4f);
    EXPECT_NEAR(Run().m_CameraPoint.y, 1000.0f - 3.0f * 10.0f / std::sqrt(200.0f), 1e-4f);
    // The ship flies right and down but is up and left of the camera: the
    // camera holds still on both axes.
    Run().m_CameraPoint = CFPoint { 1000, 1000 };
    Ship().SetPosition(900, 900);
    Ship().m_Velocity = CFPoint { 2.0f, 2.0f };
    Game().UpdateCreditsCamera();
    EXPECT_FLOAT_EQ(Run().m_CameraPoint.x, 1000.0f);
    EXPECT_FLOAT_EQ(Run().m_CameraPoint.y, 1000.0f);
    // Flying right but standing below: only the horizontal step is kept.
    Ship().SetPosition(1100, 1100);
    Ship().m_Velocity = CFPoint { 2.0f, -2.0f };
    Game().UpdateCreditsCamera();
    EXPECT_GT(Run().m_CameraPoint.x, 1000.0f);
    EXPECT_FLOAT_EQ(Run().m_CameraPoint.y, 1000.0f);
}

TEST_F(CreditsRunViewTest, TheFirstKillPlacesTheFirstLineAndLaterKillsTheRest)
{
    SetGroups({ { "Marolvent", "presents" }, { "Art", "vector shapes", "noise" } });
    CWorldSprite* victim = AddSprite(SpriteListId::Enemies, nullptr, 300.4f, 200.6f);
    // Without a current credit a kill shows nothing.
    Game().RecordCreditKill(victim);
    for (uint32_t g = 0; g < 2; ++g)
        EXPECT_FALSE(Run().m_Groups.GetPartAShown(g) || Run().m_Groups.GetPartBShown(g));

    Run().m_CurrentGroup = 1;
    Game().RecordCreditKill(victim);
    CTextGroup& group = Run().m_Groups.GetGroup(1);
    EXPECT_TRUE(group.m_bPartAShown);
    EXPECT_FALSE(group.m_bPartBShown);
    EXPECT_EQ(group.m_PointA.x, 300);
    EXPECT_EQ(group.m_PointA.y, 201);
    victim->SetPosition(700, 650);
    Game().RecordCreditKill(victim);
    EXPECT_TRUE(group.m_bPartBShown);
    EXPECT_EQ(group.m_PointB.x, 700);
    EXPECT_EQ(group.m_PointA.x, 300);
    Run().m_CurrentGroup = 5;
    Game().RecordCreditKill(victim);
}

TEST_F(CreditsRunViewTest, TheCurrentCreditThenThePreviousAreDrawnInThePlayfield)
{
    SetGroups({ { "Marolvent", "presents" }, { "Thank you" }, { "Art", "shapes" } });
    Playfield().CenterOn(1000, 1000);
    for (uint32_t g = 0; g < 3; ++g) {
        Run().m_Groups.GetPartAShown(g) = 1;
        Run().m_Groups.GetPointA(g) = CPoint { 900 + 100 * int32_t(g), 1000 };
    }
    Run().m_CurrentGroup = 2;
    Run().m_PreviousGroup = 0;
    Game().SetAutopilot(true);
    m_Screen.Forget();
    Game().DrawWorld();
    const int32_t p = m_Ocr.GetPointSizeInPixels();
    // In view: world x 1100 is screen x 500.
    EXPECT_TRUE(DrewText(m_Screen, m_Ocr, "Art", 500, 300 - p / 2, CFont::kCentered));
    const auto logo = BlitsOf(m_Screen, Picture(HudSequence::CompanyLogo)->GetFrame(Game().GetUpdateCount() % 2));
    ASSERT_EQ(logo.size(), 1u);
    EXPECT_EQ(logo[0].destRect.left, 300);
    // The credit is drawn before the logo of the previous one, and the
    // credit in between is not drawn.
    EXPECT_FALSE(DrewText(m_Screen, m_Ocr, "Thank you", 400, 300 - p / 2, CFont::kCentered));
    Game().SetAutopilot(false);
    m_Screen.Forget();
    Game().DrawWorld();
    EXPECT_FALSE(DrewText(m_Screen, m_Ocr, "Art", 500, 300 - p / 2, CFont::kCentered));
}

} // namespace
