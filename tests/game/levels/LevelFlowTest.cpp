// A level's life through the game update: a scripted EZT level from its
// first crystal to the next level's start, time-out and kill-them-all
// levels, the lookalike fleet, the end of the last level, progress and the
// game's record in the statistics, the windows' keys, and level files that
// ask for what cannot be done.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/Random.h"
#include "game/audio/VoiceOverQueue.h"
#include "game/frontend/EndGameCreditsWindow.h"
#include "game/frontend/HeadsUpDisplay.h"
#include "game/levels/LevelScene.h"
#include "game/stats/GameStats.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "sound/Sound.h"
#include "ui/windows/ScreenWindow.h"
#include "ui/input/KeyboardState.h"

using namespace game_test;

namespace {

constexpr uint32_t kKeySpace = 57;

// Runs whole levels through game updates, 30 to the second, and looks at the state between them. A
// case writes its level files first, then calls NewGame, and has to get the ship through the entry
// gate before it can be flown by hand.
class LevelFlowTest : public LevelScene {
protected:
    // A new game on Normal at the level, the ship flying.
    CPlayerShip& NewGame(uint32_t level)
    {
        // The same ship serves the whole game: cases keep this reference across StartNewGame and
        // level changes.
        CPlayerShip& ship = MakeFlyingShip(1000, 1000);
        Game().SetDifficulty(2);
        Game().LeaveMenuMode();
        // From here the ship is not alive until the entry gate has let it out, so a case that
        // moves it calls RunUntilInPlay first.
        Game().StartNewGame(level);
        return ship;
    }
    // Game updates until the ship has come out of the entry gate and its
    // protection is over (at most 10 s).
    void RunUntilInPlay()
    {
        CPlayerShip& ship = *Game().GetPlayerShip();
        for (int i = 0; i < 300 && !(ship.IsAlive() && !ship.IsProtected()); ++i)
            RunGame(1);
        // The loop also stops when its 300 updates are used up, which these checks catch. A failed
        // ASSERT returns from this helper only; the calling case goes on.
        ASSERT_TRUE(ship.IsAlive());
        ASSERT_FALSE(ship.IsProtected());
    }
    CExitGate& ExitGate() { return *Game().GetExitJumpGate(); }
    void PressKey(uint32_t code)
    {
        // Both events come before the next update, so the key is already up when the game looks.
        // The press takes effect in the update the case runs afterwards.
        GetKeyboardState()->OnKeyDown(code);
        GetKeyboardState()->OnKeyUp(code);
    }
    std::vector<CGameSprite*> Crystals()
    {
        // A copy of the pointers, so that a case can go through them by index while pick-ups
        // change the list. Read an entry only before its own crystal is taken.
        std::vector<CGameSprite*> out;
        for (CGameSprite* s = List(SpriteListId::Ezt).GetHead(); s; s = s->GetNextInList())
            out.push_back(s);
        return out;
    }
    // The value in memory; SavedMaxStartLevel reads the file. Checking both shows that progress
    // was also written out.
    uint32_t MaxStartLevel() { return m_Stats.GetCurrentPlayer()->GetMaxStartLevel(); }
    // What "Stats.dat" holds now.
    uint32_t SavedMaxStartLevel()
    {
        // A separate object, so nothing held in m_Stats can pass for saved data. Without a current
        // player in the file the result is 0.
        CStats saved;
        saved.Load("Stats.dat");
        return saved.GetCurrentPlayer() ? saved.GetCurrentPlayer()->GetMaxStartLevel() : 0;
    }
};

TEST_F(LevelFlowTest, AScriptedLevelFromTheFirstCrystalToTheNextLevel)
{
    // Three crystals make the goal. The last two keys name files in the VO folder, and these must
    // exist for the queue to hold a sound for them.
    WriteLevel(1,
        LevelText("NUM EZT = 3\nNUM BONUS SECONDS = 60\nBONUS POINTS PER SECOND = 10\n"
                  "LAST EZT VOICE OVER = Last EZT.wav\nSTART LEVEL VOICE OVER = Level Start.wav\n"));
    for (const char* line : { "Data/VO/Last EZT.wav", "Data/VO/Level Start.wav" })
        m_Work.Write(line, soundtest::PcmWave(1, 11025, soundtest::Sine(300, 11025, 11025 * 2, 0.5)));
    // Two crystals against level 1's three, so the count at the end shows that the new level's own
    // file was used.
    WriteLevel(2, LevelText("NUM EZT = 2\n"));
    CPlayerShip& ship = NewGame(1);
    EXPECT_EQ(Game().GetLevelNumber(), 1u);
    EXPECT_EQ(Game().GetFillColour().GetPixel32(), CColor(0, 0, 0, 255).GetPixel32()) << "an EZT level";
    EXPECT_EQ(List(SpriteListId::Backdrop).GetCount(), CDrovaGame::kBackdropSprites);
    const CVoiceOverQueue& voices = Game().GetVoiceOverQueue();
    ASSERT_EQ(voices.GetCount(), 3u);
    // The first entry is not from the level file. The other two are, with the folder put before
    // their names; entry 1 is the one checked again when the last crystal is taken.
    EXPECT_EQ(voices.GetPath(0), "VO/Endron Zymethium");
    EXPECT_EQ(voices.GetPath(1), "VO/Last EZT.wav");
    EXPECT_EQ(voices.GetPath(2), "VO/Level Start.wav");
    ASSERT_NE(voices.GetSound(1), nullptr);
    EXPECT_FALSE(voices.GetSound(1)->IsPlaying());

    // The title runs; then the entry gate lets the ship out.
    RunGame(92);
    // 92 updates are just over three seconds: the title is done, the gate is at work, and the ship
    // is still inside.
    EXPECT_EQ(Game().GetTitleTimer(), 0.0f);
    EXPECT_FALSE(ship.IsAlive());
    EXPECT_TRUE(Game().GetEntryGate()->IsGateActive());
    RunUntilInPlay();
    std::vector<CGameSprite*> crystals = Crystals();
    ASSERT_EQ(crystals.size(), 3u);
    for (size_t i = 0; i < crystals.size(); ++i) {
        // Checked with 0, 1 and 2 crystals aboard, so the goal has to wait for the third.
        EXPECT_FALSE(Game().IsGoalMet());
        ship.SetPosition(crystals[i]->GetPositionValue().x, crystals[i]->GetPositionValue().y);
        // At rest, the ship stays on the crystal for both updates instead of drifting off it.
        ship.m_Velocity = CFPoint {};
        RunGame(2);
        EXPECT_EQ(ship.GetEztCarried(), i + 1);
    }
    EXPECT_TRUE(Game().WasResourceVoiceOverPlayed()) << "level 1's first crystal";
    EXPECT_TRUE(Game().IsGoalMet());
    EXPECT_TRUE(ExitGate().IsGateActive());
    EXPECT_STREQ(GetGoalLineText(Game()).GetCString(), "Level Complete") << "while the gate fades in";
    EXPECT_TRUE(voices.GetSound(1)->IsPlaying()) << "the last-EZT line";
    // Level 1 finished allows a start at level 2. This is recorded and saved as soon as the goal
    // is met, before the ship has left or the tally has run.
    EXPECT_EQ(MaxStartLevel(), 2u);
    EXPECT_EQ(SavedMaxStartLevel(), 2u);

    // Flown into the gate once it waits: the tally delivers one crystal
    // every fourth update, then pays the time bonus a second at a time.
    for (int i = 0; i < 60 && ExitGate().GetState() != CExitGate::kWaitingForShip; ++i)
        RunGame(1);
    ASSERT_TRUE(Game().IsExitGateOpen());
    ship.SetPositionFrom(ExitGate().GetPositionValue());
    ship.m_Velocity = CFPoint {};
    for (int i = 0; i < 10 && ExitGate().GetState() == CExitGate::kWaitingForShip; ++i)
        RunGame(1);
    ASSERT_EQ(ExitGate().GetState(), CExitGate::kShipLeaving);
    // The gate counts as open only while it waits for the ship, not while it takes it in.
    EXPECT_FALSE(Game().IsExitGateOpen());
    EXPECT_STREQ(GetGoalLineText(Game()).GetCString(), "Level Complete") << "while the gate takes the ship";
    for (int i = 0; i < 90 && Game().GetTallyTimer() == 0.0f; ++i)
        RunGame(1);
    // The loop stops at the first update that sets the timer, so the exact 5 is its starting value
    // with no time taken off yet.
    ASSERT_EQ(Game().GetTallyTimer(), 5.0f) << "the tally's first update is the next";
    EXPECT_EQ(Game().GetLevelNumber(), 1u);
    // Set by hand so that the bonus does not depend on how long the flight took: 60 - 20 = 40
    // seconds at 10 points make 400.
    ship.SetLevelTime(20.0f);
    const int32_t points = ship.GetPoints();
    RunGame(15);
    EXPECT_EQ(ship.GetEztCarried(), 3u) << "the first half second only clears keys";
    std::vector<uint32_t> deliveredAt;
    for (uint32_t i = 0; i < 20 && ship.GetEztCarried() > 0; ++i) {
        // Taken before the update runs, because the multiples of four checked below are of the
        // count as it stood then.
        const uint32_t count = Game().GetUpdateCount();
        RunGame(1);
        // The number of entries gives the load expected: after one delivery the limit is 3 - 1 =
        // 2, so the next entry is made when the ship carries fewer than 2.
        if (ship.GetEztCarried() < 3u - uint32_t(deliveredAt.size()))
            deliveredAt.push_back(count);
    }
    ASSERT_EQ(deliveredAt.size(), 3u);
    // The two low bits are clear just for multiples of four.
    for (uint32_t count : deliveredAt)
        EXPECT_EQ(count & 3u, 0u);
    EXPECT_EQ(deliveredAt[1] - deliveredAt[0], 4u);
    EXPECT_EQ(ship.GetEztDelivered(), 3u);
    RunGame(40);
    EXPECT_GT(ship.GetPoints(), points) << "the time bonus";
    EXPECT_EQ(Game().GetLevelNumber(), 1u);
    // A key ends it; what is left is still paid.
    ship.m_Health = 450.0f;
    PressKey(kKeySpace);
    RunGame(1);
    EXPECT_EQ(ship.GetPoints(), points + 40 * 10) << "all 40 bonus seconds";
    EXPECT_EQ(Game().GetLevelNumber(), 2u);
    // 450 + 83 would be 533, so the limit is what sets the result.
    EXPECT_EQ(ship.m_Health, 500.0f) << "83 more, at most 500";
    EXPECT_EQ(Crystals().size(), 2u);
    EXPECT_TRUE(Game().IsNewLevelShieldDue());
    TakeHeard();
    bool heard = false;
    for (int i = 0; i < 40 && !heard; ++i) {
        RunGame(1);
        for (const std::string& name : PlayingSoundNames())
            heard = heard || name == "New Level Shield";
    }
    EXPECT_TRUE(heard);
    EXPECT_FALSE(Game().IsNewLevelShieldDue());
    // The loop ends with the update in which the sound is first heard, so this is the time it
    // began. The tolerance covers one update of about 0.033 s.
    EXPECT_NEAR(Game().GetLevelTime(), 1.0f, 0.05f) << "at its first second";
}

TEST_F(LevelFlowTest, ATimeOutLevelEndsThroughTheTallyAndItsClockWaitsWhileTheShipIsProtected)
{
    // The file gives the time in thirtieths of a second: 90 / 30 = 3 seconds.
    WriteLevel(4, LevelText("LEVEL TIME OUT TIME = 90\nNUM EZT = 2\n"));
    WriteLevel(5, LevelText("NUM EZT = 1\n"));
    NewGame(4);
    EXPECT_EQ(Game().GetFillColour().GetPixel32(), CColor(16, 0, 31, 255).GetPixel32()) << "a time-out level";
    EXPECT_EQ(Game().GetLevelInfo().m_TimeLeft, 3.0f);
    // The title, the entry gate and the two protected seconds after it.
    RunGame(150);
    // 150 updates are five seconds, longer than the level's three, so a clock that ran under
    // protection would be out by now.
    EXPECT_EQ(Game().GetLevelInfo().m_TimeLeft, 3.0f) << "the ship is still protected";
    RunUntilInPlay();
    // The update that ends the protection may already take one tick off; the other half tick is
    // room for rounding.
    EXPECT_GE(Game().GetLevelInfo().m_TimeLeft, 3.0f - 1.5f * kTick);
    RunGame(80);
    EXPECT_EQ(Game().GetLevelNumber(), 4u);
    // 80 updates take about 2.67 of the 3 seconds and leave at most about 0.33. The 15 after them
    // bring the total to 3.17 seconds, past the end.
    EXPECT_LT(Game().GetLevelInfo().m_TimeLeft, 0.5f);
    EXPECT_GT(Game().GetFade(), 0.0f) << "the last half second fades out";
    RunGame(15);
    EXPECT_EQ(Game().GetLevelNumber(), 5u);
    EXPECT_FALSE(Game().IsGoalMet());
    EXPECT_FALSE(ExitGate().IsGateActive()) << "no gate was opened";
    EXPECT_EQ(Game().GetTallyTimer(), 0.0f) << "and no tally shown";
}

TEST_F(LevelFlowTest, AKillThemAllLevelIsRedAndEndsWhenNoBadGuyIsLeft)
{
    WriteLevel(8, LevelText("LEVEL KILL THEM ALL = 1\nLEVEL TIME OUT TIME = 90\nNUM START BAD GUYS = 3\n"));
    NewGame(8);
    // Both kinds are asked for in the file, and kill-them-all decides: red, not the colour of a
    // time-out level.
    EXPECT_EQ(Game().GetFillColour().GetPixel32(), CColor(31, 0, 0, 255).GetPixel32());
    ASSERT_EQ(Game().CountBadGuys(), 3u);
    RunGame(200);
    EXPECT_FALSE(Game().IsGoalMet()) << "its time does not end it";
    EXPECT_EQ(Game().GetLevelNumber(), 8u);
    // Bad guys are counted by this flag, not by the length of the list, so clearing it meets the
    // goal with the sprites still there. The cast relies on the list holding world sprites only.
    for (CGameSprite* s = List(SpriteListId::Enemies).GetHead(); s; s = s->GetNextInList())
        static_cast<CWorldSprite*>(s)->m_bBadGuy = 0;
    RunGame(1);
    EXPECT_TRUE(Game().IsGoalMet());
    EXPECT_TRUE(ExitGate().IsGateActive());
}

TEST_F(LevelFlowTest, ClearingTheDebrisOfLevel21LaunchesTheFleetOnce)
{
    // Level 20 is the counter-check: the same file and the same cleared field, but no fleet.
    for (uint32_t level : { 20u, 21u }) {
        WriteLevel(level, LevelText("NUM EZT = 1\nMIN NUM DEBRIS = 2\nMAX NUM DEBRIS = 2\nDEBRIS ROCK 1 FACTOR = 1\n"));
        NewGame(level);
        ASSERT_EQ(List(SpriteListId::Debris).GetCount(), 2u);
        RunGame(1);
        EXPECT_FALSE(Game().IsDebrisCleared());
        List(SpriteListId::Debris).DeleteAll();
        // Emptied so that whatever is in this list afterwards is the fleet.
        List(SpriteListId::PlayerShots).DeleteAll();
        RunGame(3);
        EXPECT_TRUE(Game().IsDebrisCleared());
        // Three updates have run with the field clear, so a launch repeated in each would give 75.
        EXPECT_EQ(List(SpriteListId::PlayerShots).GetCount(), level == 21 ? 25u : 0u) << level;
        for (CGameSprite* s = List(SpriteListId::PlayerShots).GetHead(); s; s = s->GetNextInList()) {
            EXPECT_EQ(s->m_Health, 350.0f);
            EXPECT_EQ(s->GetSequence(), Game().GetGameSequence(GameSequence::Ship));
        }
    }
}

TEST_F(LevelFlowTest, PastTheLastLevelTheCreditsOpenAndTheWorldStaysAsItWas)
{
    WriteLevel(101, LevelText("NUM EZT = 1\n"));
    NewGame(101);
    EXPECT_EQ(Game().GetLevelNumber(), 101u);
    const uint32_t backdrop = List(SpriteListId::Backdrop).GetCount();
    const uint32_t crystals = List(SpriteListId::Ezt).GetCount();
    RunUntilInPlay();
    ASSERT_EQ(Crystals().size(), 1u);
    Game().GetShip()->SetPositionFrom(Crystals()[0]->GetPositionValue());
    RunGame(2);
    ASSERT_TRUE(Game().IsGoalMet());
    // The record is normally the finished level plus one; at the last level it stops at 101.
    EXPECT_EQ(MaxStartLevel(), 101u) << "not 102";
    Game().StartLevel(102);
    // The cast gives null for any other kind of window, so the next check covers both that a
    // window opened and which one.
    auto* credits = dynamic_cast<CEndGameCreditsWindow*>(Screen()->GetFirstChild());
    ASSERT_NE(credits, nullptr);
    EXPECT_TRUE(credits->IsModal());
    EXPECT_EQ(Game().GetLevelNumber(), 101u);
    EXPECT_EQ(List(SpriteListId::Backdrop).GetCount(), backdrop);
    EXPECT_EQ(crystals, 1u);
    // Closing the credits ends the game, which counts as finished.
    credits->Update(CEndGameCreditsWindow::kIgnoreInputSeconds + 1.0f);
    // Given to the window directly, not through the keyboard state. It counts only because the
    // update above went past the time in which the credits ignore input. The window then leaves
    // the screen, so its pointer is not used again.
    credits->OnKeyDown(kKeySpace);
    EXPECT_EQ(Screen()->GetFirstChild(), nullptr);
    EXPECT_TRUE(Game().IsMenuMode());
    ASSERT_EQ(m_Stats.GetCurrentPlayer()->GetGameCount(), 1u);
    EXPECT_EQ(m_Stats.GetCurrentPlayer()->GetGame(0)->m_GamesFinished, 1u);
}

TEST_F(LevelFlowTest, AfterATypedCodeOrInTheAutopilotFinishingALevelRecordsNothing)
{
    WriteLevel(3, LevelText("NUM EZT = 1\n"));
    for (const char* mode : { "cheat", "autopilot" }) {
        // Compared as a string, since == on two char pointers would compare addresses.
        const bool cheat = std::string(mode) == "cheat";
        // The credits run flies from its start; a code is typed in play.
        Game().SetAutopilot(!cheat);
        NewGame(3);
        // Read once the new game has started, so a difference later can only come from what
        // follows.
        const uint32_t saved = SavedMaxStartLevel();
        if (cheat)
            Game().SetCheated(true);
        RunUntilInPlay();
        Game().GetShip()->SetPositionFrom(Crystals()[0]->GetPositionValue());
        RunGame(2);
        Game().BeginTally();
        // With the timer at 0 a single update ends the tally, so neither the exit gate nor the
        // waiting time is needed here.
        Game().SetTallyTimer(0.0f);
        Game().UpdateTally(0.0f);
        EXPECT_EQ(Game().GetLevelNumber(), 4u) << mode;
        EXPECT_EQ(SavedMaxStartLevel(), saved) << mode;
        Game().SetAutopilot(false);
        Game().ReturnToMenu();
        EXPECT_EQ(m_Stats.GetCurrentPlayer()->GetGameCount(), 0u) << mode;
    }
}

TEST_F(LevelFlowTest, AFinishedGameReachesTheStatistics)
{
    WriteLevel(2, LevelText("NUM EZT = 1\n"));
    CPlayerShip& ship = NewGame(2);
    RunGame(100);
    ship.AddPoints(1234);
    // Seven is more than the level's single crystal, so the total found in the statistics can only
    // come from these two calls.
    ship.AddEztCarried(7);
    ship.DeliverEZT(7);
    Game().StartRespawnPause();
    ship.SetLives(0);
    Game().SetGameOverTimer(2.0f);
    // The respawn pause, then the game-over timer.
    RunGame(130);
    // 130 updates are about 4.3 seconds: two for the timer set above, which leaves 2.3 for the
    // pause before it.
    ASSERT_TRUE(Game().IsMenuMode()) << "the game-over timer ran out";
    // Loaded from the file into a fresh object, so the checks below are on what was written, not
    // on what the game has in memory.
    CStats saved;
    saved.Load("Stats.dat");
    ASSERT_NE(saved.GetCurrentPlayer(), nullptr);
    ASSERT_EQ(saved.GetCurrentPlayer()->GetGameCount(), 1u);
    const CGameStats& game = *saved.GetCurrentPlayer()->GetGame(0);
    EXPECT_EQ(game.m_PointsScored, uint32_t(ship.GetPoints()));
    EXPECT_EQ(game.m_TotalEZTRecovered, 7u);
    EXPECT_EQ(game.m_ShipsLost, 1u);
    EXPECT_EQ(game.m_StartingRoundNumber, 2u);
    EXPECT_GT(game.m_SecondsPlayed, 3.0f);
    // With one game played, that game is also the best of all players.
    EXPECT_EQ(saved.GetAllPlayersBest().m_PointsScored, game.m_PointsScored);
    // A second call does nothing.
    Game().ReturnToMenu();
    EXPECT_EQ(m_Stats.GetCurrentPlayer()->GetGameCount(), 1u);
}

TEST_F(LevelFlowTest, EscapeAsksForTheConfigMenuExceptDuringTheTallyAndF1ForTheHelp)
{
    WriteLevel(2, LevelText("NUM EZT = 1\n"));
    NewGame(2);
    RunGame(100);
    // Drops the calls noted so far, so that the comparison after the key sees only what the key
    // caused.
    TakeCalls();
    PressKey(kKeyEscape);
    RunGame(1);
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "OpenConfigMenu" });
    Game().BeginTally();
    // Past the tally's first half second (15 updates), in which keys are only cleared; otherwise
    // the missing config menu would prove nothing.
    RunGame(20);
    TakeCalls();
    PressKey(kKeyEscape);
    RunGame(1);
    PressKey(kKeyF1);
    RunGame(1);
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "OpenHelpWindow" });
    EXPECT_GT(Game().GetTallyTimer(), 0.0f) << "the keys the windows took do not skip the tally";
}

// Each parameter is a pair: the name that ends the test's name, and the text of the level file.
class BadLevelTest : public LevelFlowTest,
                     public testing::WithParamInterface<std::pair<const char*, const char*>> { };

TEST_P(BadLevelTest, StartsAndRunsTenSeconds)
{
    WriteLevel(6, GetParam().second);
    NewGame(6);
    // Counted right after the start, before play can take anything away. A request for 100000
    // pieces, or for -1 in an unsigned field, must still end within the limit.
    EXPECT_LE(List(SpriteListId::Debris).GetCount(), CDrovaGame::kMaxPlacedCount);
    EXPECT_LE(List(SpriteListId::Goodies).GetCount(), CDrovaGame::kMaxPlacedCount);
    EXPECT_LE(List(SpriteListId::Ezt).GetCount(), CDrovaGame::kMaxPlacedCount);
    RunGame(300);
    // Not an exact match, because the level may end within the ten seconds and the next one begin.
    EXPECT_EQ(Game().GetLevelNumber() >= 6u, true);
}

// The last argument turns the first half of each pair into the test's name, so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadLevelTest,
    testing::Values(std::pair { "NoWave", "NUM EZT = 2\nNUM START BAD GUYS = 5\n" },
        std::pair { "HugeDebris",
            "NUM EZT = 1\nMIN NUM DEBRIS = 100000\nMAX NUM DEBRIS = 100000\nDEBRIS ROCK 1 FACTOR = 1\n"
            "[Wave 1]\nMAX BAD GUYS = 3\nHARVESTER FACTOR = 1\n" },
        std::pair { "MinAboveMax",
            "NUM EZT = 1\nMIN NUM DEBRIS = 9\nMAX NUM DEBRIS = 3\nDEBRIS ROCK 2 FACTOR = 1\n"
            "MIN NUM GOODIES = 4\nMAX NUM GOODIES = 1\nGOODY SHIELD FACTOR = 1\n" },
        std::pair { "NegativeCount",
            "NUM EZT = -1\nNUM START BAD GUYS = -1\nMIN NUM GOODIES = -1\nMAX NUM GOODIES = -1\n"
            "GOODY MINE FACTOR = 1\nMACE LENGTH = -1\n[Wave 1]\nMAX BAD GUYS = -1\nSCOUT FACTOR = 1\n" }),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(LevelFlowTest, AMissingLevelFilePlaysTheReferenceAndLeavesItsSlotEmpty)
{
    WriteReferenceLevel(LevelText("NUM EZT = 4\nLEVEL NAME = Reference\n"));
    // Levels on both sides of the missing 7, to show that the gap neither ends the list nor shifts
    // what follows.
    WriteLevel(6, LevelText("NUM EZT = 1\nLEVEL NAME = Six\n"));
    WriteLevel(8, LevelText("NUM EZT = 1\nLEVEL NAME = Eight\n"));
    NewGame(7);
    EXPECT_STREQ(Game().GetLevelInfo().m_LevelName, "Reference");
    EXPECT_EQ(List(SpriteListId::Ezt).GetCount(), 4u);
    Game().ReadLevelList();
    // The reference stands in only when the level is played; the list does not show it under the
    // missing number.
    EXPECT_EQ(Game().GetListedLevel(7), nullptr);
    ASSERT_NE(Game().GetListedLevel(8), nullptr);
    EXPECT_STREQ(Game().GetListedLevel(8)->m_LevelName, "Eight");
    ASSERT_NE(Game().GetListedLevel(6), nullptr);
    EXPECT_STREQ(Game().GetListedLevel(6)->m_LevelName, "Six");
    // The numbers just outside 1 to 101 give null as well.
    EXPECT_EQ(Game().GetListedLevel(0), nullptr);
    EXPECT_EQ(Game().GetListedLevel(102), nullptr);
}

} // namespace

namespace {

TEST_F(LevelFlowTest, LosingTheFocusDuringPlayAsksOnceForThePauseMenu)
{
    WriteLevel(2, LevelText("NUM EZT = 1\n"));
    Game().SetUpWindows(&GetScreenFrame(), nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(Game().GetRootWindow(), nullptr);
    // In menu mode: none.
    Game().ReturnToMenu();
    TakeCalls();
    // The result says whether the state changed, not whether a menu was asked for: it is true
    // here, though no call is noted.
    EXPECT_TRUE(Game().OnActivate(false));
    EXPECT_TRUE(Game().OnActivate(true));
    EXPECT_TRUE(TakeCalls().empty());
    // During play: one, and none for a second report of the same state.
    NewGame(2);
    RunGame(5);
    TakeCalls();
    EXPECT_TRUE(Game().OnActivate(false));
    // The game is already inactive, so nothing changes and no second menu is asked for.
    EXPECT_FALSE(Game().OnActivate(false));
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "OpenPauseMenu" });
    // During a tally: it ends at once, then the menu.
    EXPECT_TRUE(Game().OnActivate(true));
    Game().BeginTally();
    TakeCalls();
    EXPECT_TRUE(Game().OnActivate(false));
    // No update was run in between: the tally is finished inside OnActivate, which moves on from
    // level 2 before it asks for the menu.
    EXPECT_EQ(Game().GetLevelNumber(), 3u) << "the tally ended at once";
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "OpenPauseMenu" });
    Game().OnActivate(true);
}

} // namespace
