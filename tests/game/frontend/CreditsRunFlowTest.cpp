// The credits run's start and end over a fixture level 0 and credits file:
// the start (level 0 at Normal under the autopilot, the credits read anew,
// the view on the ship, the pointer hidden, a held mace gone), and the end
// by a key or a button, which the run ignores in its first second.
#include <gtest/gtest.h>

#include "game/frontend/CreditsRun.h"
#include "game/frontend/HudScene.h"
#include "game/world/VirtualFrame.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

using namespace game_test;

namespace {

// The space bar's scan code.
constexpr uint32_t kKeySpace = 57;

class CreditsRunFlowTest : public HudScene {
protected:
    void SetUp() override
    {
        HudScene::SetUp();
        MakeFlyingShip(1000, 1000);
        WriteLevel(0, LevelText("LEVEL NAME = Credits\n"));
        m_Work.Write("Data/Credits/Credits.txt", "Studio\npresents\n\nA game\n\nMade\nby hand\n\n\n");
        Game().SetDifficulty(4);
        Game().SetLevelNumber(5);
    }
    CCreditsRun& Run() { return Game().GetCreditsRun(); }
    void PressSpace()
    {
        GetKeyboardState()->OnKeyDown(kKeySpace);
        GetKeyboardState()->OnKeyUp(kKeySpace);
    }
};

TEST_F(CreditsRunFlowTest, StartsLevelZeroAtNormalUnderTheAutopilotWithTheCreditsReadAnew)
{
    // A run before left its places behind; the ship holds a mace.
    Run().m_NextGroup = 3;
    Run().m_CurrentGroup = 3;
    Run().m_PreviousGroup = 2;
    Run().m_Timer = -4.0f;
    Ship().AttachMace(Game().CreateMace(nullptr, nullptr)->ReleaseChain());
    ASSERT_NE(Ship().GetMace(), nullptr);
    GetMouseState()->ShowCursor();

    Game().StartCreditsRun();
    EXPECT_TRUE(Game().IsAutopilot());
    EXPECT_FALSE(Game().IsMenuMode());
    EXPECT_EQ(Game().GetDifficulty(), 2u);
    EXPECT_EQ(Game().GetLevelNumber(), 0u);
    EXPECT_STREQ(Game().GetLevelInfo().m_LevelName, "Credits");
    EXPECT_EQ(Game().GetTitleTimer(), 0.0f);
    EXPECT_EQ(Ship().GetMace(), nullptr);
    ASSERT_EQ(Run().m_Groups.GetGroupCount(), 3u);
    EXPECT_STREQ(Run().m_Groups.GetLine(0, 0).GetCString(), "Studio");
    EXPECT_STREQ(Run().m_Groups.GetLine(1, 0).GetCString(), "A game");
    EXPECT_EQ(Run().m_NextGroup, CCreditsRun::kNoGroup);
    EXPECT_EQ(Run().m_CurrentGroup, CCreditsRun::kNoGroup);
    EXPECT_EQ(Run().m_PreviousGroup, CCreditsRun::kNoGroup);
    EXPECT_EQ(Run().m_Timer, 1.0f);
    EXPECT_FALSE(GetMouseState()->IsCursorVisible());
    // The camera and the credit point on the ship, the view centred there.
    const CFPoint at = Ship().GetPositionValue();
    EXPECT_EQ(Run().m_CameraPoint.x, at.x);
    EXPECT_EQ(Run().m_CameraPoint.y, at.y);
    EXPECT_EQ(Run().m_CreditPoint.x, at.x);
    EXPECT_EQ(Run().m_CreditPoint.y, at.y);
    float x = at.x, y = at.y;
    Game().GetPlayfield()->GetViewOffset(x, y);
    EXPECT_NEAR(x, 0.0f, 0.5f);
    EXPECT_NEAR(y, 0.0f, 0.5f);
}

TEST_F(CreditsRunFlowTest, AKeyOrAButtonEndsTheRunOnlyAfterItsFirstSecond)
{
    for (const bool button : { false, true }) {
        SCOPED_TRACE(button ? "button" : "key");
        Game().LeaveMenuMode();
        Game().StartCreditsRun();
        auto press = [&] {
            if (button)
                GetMouseState()->SetButtons(1);
            else
                PressSpace();
            RunGame(1);
            GetMouseState()->SetButtons(0);
        };
        // Taken and ignored in the first second the autopilot flies, at
        // its start and at its end.
        press();
        EXPECT_TRUE(Game().IsAutopilot());
        for (int i = 0; i < 300 && Run().m_Timer > 2.0f * kTick; ++i)
            RunGame(1);
        press();
        EXPECT_TRUE(Game().IsAutopilot());
        EXPECT_FALSE(Game().IsMenuMode());
        EXPECT_EQ(GetKeyboardState()->TakeNextPressedKey(), 0u);
        // Past it: back to the menu, the autopilot off, the credits gone.
        for (int i = 0; i < 10 && !(Run().m_Timer < 0.0f); ++i)
            RunGame(1);
        ASSERT_LT(Run().m_Timer, 0.0f);
        press();
        EXPECT_FALSE(Game().IsAutopilot());
        EXPECT_TRUE(Game().IsMenuMode());
        EXPECT_EQ(Run().m_Groups.GetGroupCount(), 0u);
    }
}

} // namespace
