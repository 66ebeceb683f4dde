// The game played as a whole by the player bot over the built data, from a
// fresh program folder: the title splash cut short by a key, the main menu,
// the six lights that start the credits run, a new player saved, levels 1
// to 3 flown through their exit gates (a ship lost by ramming on level 2,
// a weapon goody picked up and fired, the voice-over of the first Harvester
// kill on level 3), level 4 left through the config menu; the profile and
// its career best in "Stats.dat". Then a second start over the same folder:
// the four levels unlocked, a profile that reaches level 101, played with
// the typed codes through to the end-game credits, which change nothing in
// "Stats.dat".
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "game/bot/BotScene.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/ConfigMenu.h"
#include "game/frontend/EndGameCreditsWindow.h"
#include "game/frontend/LevelSelectMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MenuLights.h"
#include "game/frontend/PlayerEditDialog.h"
#include "game/frontend/PlayerListMenu.h"
#include "game/levels/LevelInfo.h"
#include "game/sprites/EntryGate.h"
#include "game/sprites/ExitGate.h"
#include "game/sprites/PlayerShip.h"
#include "game/stats/Stats.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "ui/controls/Button.h"
#include "ui/controls/edit/Edit.h"
#include "ui/controls/list/ListBox.h"

namespace game_test {
namespace {

constexpr uint32_t kSecond = 30;
constexpr uint32_t kMinute = 60 * kSecond;
constexpr int kGunCount = 7;

const CPlayerStats* PlayerNamed(const CStats& stats, const char* name)
{
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
        if (std::strcmp(stats.GetPlayer(i)->GetName().GetCString(), name) == 0)
            return stats.GetPlayer(i);
    return nullptr;
}

// What the bot's run did, as the game showed it pass by pass.
struct RunWatch {
    uint32_t m_Lives = 0;
    uint32_t m_LivesLost = 0;
    // The first gun whose count rose from nothing, and whether it fell
    // after that.
    int32_t m_GunPicked = 0;
    uint32_t m_GunCountAtPickUp = 0;
    bool m_bGunFired = false;
    uint32_t m_Ammunition[kGunCount] = {};
    std::vector<uint32_t> m_TalliedLevels;
    // Where each life went: "level L at T s".
    std::string m_Losses;

    void Look(CDrovaGame& game)
    {
        const CPlayerShip* ship = game.GetPlayerShip();
        if (!ship)
            return;
        if (ship->GetLives() < m_Lives) {
            m_LivesLost += m_Lives - ship->GetLives();
            m_Losses += " level " + std::to_string(game.GetLevelNumber()) + " at "
                + std::to_string(int(game.GetLevelTime())) + " s;";
        }
        m_Lives = ship->GetLives();
        for (int32_t gun = 1; gun < kGunCount; ++gun) {
            const uint32_t count = ship->GetAmmunition(gun);
            if (m_GunPicked == 0 && m_Ammunition[gun] == 0 && count > 0) {
                m_GunPicked = gun;
                m_GunCountAtPickUp = count;
            }
            if (gun == m_GunPicked && count < m_GunCountAtPickUp)
                m_bGunFired = true;
            m_Ammunition[gun] = count;
        }
        if (game.GetTallyTimer() > 0.0f
            && (m_TalliedLevels.empty() || m_TalliedLevels.back() != game.GetLevelNumber()))
            m_TalliedLevels.push_back(game.GetLevelNumber());
    }
};

class Playthrough : public BotScene {
protected:
    CDrovaGame& G() { return *Game(); }
    bool InPlay()
    {
        const CPlayerShip* ship = G().GetPlayerShip();
        return !G().IsMenuMode() && ship->IsAlive() && !ship->IsInGate() && G().GetTallyTimer() <= 0.0f;
    }
    CPoint CentreOfLight(uint32_t light)
    {
        CRect area;
        GetMenuLights().GetSequence()->GetFrame(light)->GetRect(area);
        return { (area.left + area.right) / 2, (area.top + area.bottom) / 2 };
    }
    // From the main menu: "&Start Game" to the level select, the position
    // clicked, its own "&Start Game"; the game is under way afterwards.
    void StartFromLevelSelect(uint32_t position)
    {
        ASSERT_TRUE(Bot().Click("&Start Game"));
        auto* select = Bot().Find<CLevelSelectMenu>("Start Game Options");
        ASSERT_NE(select, nullptr);
        const LevelButtonRecord& spot = select->GetButton(position);
        Bot().ClickAt(int32_t(spot.m_X), int32_t(spot.m_Y));
        ASSERT_TRUE(Bot().Click("&Start Game", select));
        ASSERT_TRUE(Bot().IdleUntil([&] { return !G().IsMenuMode(); }, 2 * kSecond));
    }
};

TEST_F(Playthrough, TheBotPlaysFromTheMenuToTheEndGameCredits)
{
    CDrovaGame& game = StartOverTheProgramFolder();
    CPlayerBot& bot = Bot();
    // The title's wait was ended by the player's key, well before its time.
    ASSERT_GT(TitleShownAt(), 0u);
    EXPECT_LT(TitleWaitEndedAt() - TitleShownAt(), 3000u);

    // The main menu with its four buttons (no player to change yet).
    ASSERT_TRUE(bot.IdleUntil([] { return GetOpenMainMenu() != nullptr; }, kSecond));
    uint32_t buttons = 0;
    for (CJWindow* child = GetOpenMainMenu()->GetFirstChild(); child; child = child->GetNextSibling())
        buttons += dynamic_cast<CJButton*>(child) && child->IsVisible() ? 1 : 0;
    EXPECT_EQ(buttons, 4u);
    EXPECT_NE(bot.FindWindow("&Start Game"), nullptr);
    EXPECT_EQ(bot.FindWindow("&Change Player"), nullptr);

    // The six lights, then the pointer away: the credits run flies level 0
    // through its exit gate and the main menu returns.
    for (uint32_t light = 0; light < CMenuLights::kLightCount; ++light) {
        const CPoint at = CentreOfLight(light);
        bot.ClickAt(at.x, at.y);
        EXPECT_TRUE(GetMenuLights().IsLit(light)) << light;
    }
    PointerTo(790, 590);
    ASSERT_TRUE(bot.IdleUntil([&] { return game.IsAutopilot(); }, 3 * kSecond));
    EXPECT_EQ(game.GetLevelNumber(), 0u);
    DrawEvery(10);
    bool throughTheGate = false;
    EXPECT_TRUE(bot.IdleUntil(
        [&] {
            const CExitGate* gate = game.GetExitJumpGate();
            throughTheGate = throughTheGate || (gate->IsGateActive() && game.GetPlayerShip()->IsInGate());
            return game.IsMenuMode();
        },
        20 * kMinute));
    EXPECT_TRUE(throughTheGate);
    DrawEvery(1);
    ASSERT_TRUE(bot.IdleUntil([] { return GetOpenMainMenu() != nullptr; }, kSecond));

    // A new player, "Bot" at Normal, saved: level 1 starts.
    ASSERT_TRUE(bot.Click("&Start Game"));
    auto* dialog = bot.Find<CPlayerEditDialog>("New Player");
    ASSERT_NE(dialog, nullptr);
    bot.ClickOn(dialog->GetNameField());
    bot.Type("Bot");
    EXPECT_STREQ(dialog->GetNameField()->GetTitle().GetCString(), "Bot");
    EXPECT_NE(dialog->GetDifficultyButton(1)->GetChecked(), 0) << "Normal, as it came";
    ASSERT_TRUE(bot.Click("Save"));
    ASSERT_TRUE(bot.IdleUntil([&] { return !game.IsMenuMode(); }, kSecond));
    EXPECT_EQ(game.GetLevelNumber(), 1u);
    EXPECT_EQ(game.GetDifficulty(), kDifficultyNormal);

    // Levels 1 to 3. On level 2 the bot rams until the ship is lost and
    // comes back through the entry gate with a life fewer.
    RunWatch watch;
    watch.Look(game);
    const uint32_t startLives = watch.m_Lives;
    DrawEvery(3);
    bool rammed = false;
    bool backThroughTheEntryGate = false;
    uint32_t livesBeforeRamming = 0;
    bool tallyPictureTaken = false;
    const bool reachedLevel4 = bot.FlyUntil(
        [&] {
            watch.Look(game);
            CPlayerShip& ship = *game.GetPlayerShip();
            if (game.GetLevelNumber() == 2 && !rammed && InPlay() && game.GetLevelTime() > 3.0f) {
                rammed = true;
                livesBeforeRamming = ship.GetLives();
                bot.SetTactic(CPlayerBot::Tactic::Ram);
            }
            if (bot.GetTactic() == CPlayerBot::Tactic::Ram && ship.GetLives() < livesBeforeRamming)
                bot.SetTactic(CPlayerBot::Tactic::Play);
            const CEntryGate& entry = *game.GetEntryGate();
            if (rammed && !backThroughTheEntryGate && ship.GetLives() < livesBeforeRamming && ship.IsAlive()
                && entry.IsGateActive() && entry.HasReleasedShip())
                backThroughTheEntryGate = true;
            // The first tally, a second in, for the tour.
            if (!tallyPictureTaken && game.GetTallyTimer() > 0.0f && game.GetTallyTimer() < 4.0f) {
                tallyPictureTaken = true;
                DrawEvery(1);
                KeepPictures(true);
                Pass();
                SaveTourPicture("headless-tally");
                KeepPictures(false);
                DrawEvery(3);
            }
            return game.GetLevelNumber() == 4 && InPlay();
        },
        20 * kMinute);
    ASSERT_TRUE(reachedLevel4) << "on level " << game.GetLevelNumber() << " after " << m_Passes << " passes";
    EXPECT_EQ(watch.m_TalliedLevels, (std::vector<uint32_t> { 1, 2, 3 }));
    EXPECT_TRUE(rammed);
    EXPECT_TRUE(backThroughTheEntryGate);
    EXPECT_EQ(watch.m_LivesLost, 1u) << "lives at the start " << startLives << ", lost:" << watch.m_Losses;
    EXPECT_TRUE(game.WasLevel3VoiceOverPlayed()) << "\"The Locals\" at the first Harvester kill";
    EXPECT_NE(watch.m_GunPicked, 0) << "a weapon goody picked up";
    EXPECT_TRUE(watch.m_bGunFired) << "gun " << watch.m_GunPicked;

    // Level 4: Escape, the config menu's Quit, the main menu.
    const int32_t score = game.GetPlayerShip()->GetPoints();
    const uint32_t delivered = game.GetPlayerShip()->GetEztDelivered();
    bot.TapKey(SDL_SCANCODE_ESCAPE);
    ASSERT_NE(bot.FindWindow("Config Menu"), nullptr);
    ASSERT_TRUE(bot.IdleUntil([] { return GetOpenConfigMenu() && GetOpenConfigMenu()->IsReady(); }, kSecond));
    ASSERT_TRUE(bot.Click("&Quit", bot.FindWindow("Config Menu")));
    ASSERT_TRUE(bot.IdleUntil([&] { return game.IsMenuMode() && GetOpenMainMenu(); }, kSecond));

    // "Stats.dat": "Bot" may start at level 4; the career best is this game.
    {
        const std::unique_ptr<CStats> saved = StatsOnDisk();
        const CPlayerStats* player = PlayerNamed(*saved, "Bot");
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->GetMaxStartLevel(), 4u);
        EXPECT_EQ(player->GetLevelOfDifficulty(), kDifficultyNormal);
        EXPECT_EQ(player->GetGameCount(), 1u);
        const CGameStats& best = player->GetCareerBest();
        EXPECT_GT(score, 0);
        EXPECT_EQ(best.m_PointsScored, uint32_t(score));
        EXPECT_GT(delivered, 0u);
        EXPECT_EQ(best.m_TotalEZTRecovered, delivered);
        EXPECT_EQ(best.m_ShipsLost, 1u);
    }

    // A second player, added through the profile classes, who may start at
    // level 101; "Bot" stays the current player.
    {
        const std::unique_ptr<CStats> stats = StatsOnDisk();
        const uint32_t botIndex = stats->GetCurrentPlayerIndex();
        auto* cheat = new CPlayerStats();
        cheat->SetName(CJString("Cheat"));
        cheat->SetMaxStartLevel(CDrovaGame::kLastLevel);
        stats->AddPlayer(cheat);
        stats->SetCurrentPlayerIndex(botIndex + 1);
        ASSERT_TRUE(stats->Save());
        ASSERT_STREQ(StatsOnDisk()->GetCurrentPlayer()->GetName().GetCString(), "Bot");
    }

    // The second start: four positions unlocked for "Bot" (a click on one
    // makes it the start level; the fifth takes no click).
    CDrovaGame& again = StartOverTheProgramFolder();
    CPlayerBot& bot2 = Bot();
    ASSERT_TRUE(bot2.IdleUntil([] { return GetOpenMainMenu() != nullptr; }, kSecond));
    ASSERT_TRUE(bot2.Click("&Start Game"));
    auto* select = bot2.Find<CLevelSelectMenu>("Start Game Options");
    ASSERT_NE(select, nullptr);
    const CPlayerStats* current = again.GetStats().GetCurrentPlayer();
    ASSERT_STREQ(current->GetName().GetCString(), "Bot");
    for (uint32_t position = 0; position < 5; ++position) {
        const LevelButtonRecord& spot = select->GetButton(position);
        bot2.ClickAt(int32_t(spot.m_X), int32_t(spot.m_Y));
        EXPECT_EQ(current->GetStartLevel(), position < 4 ? position + 1 : 4u) << "position " << position;
    }
    ASSERT_TRUE(bot2.Click("&Cancel", select));

    // "Cheat" chosen under "&Change Player", level 101 started.
    ASSERT_TRUE(bot2.Click("&Change Player"));
    auto* players = bot2.Find<CPlayerListMenu>("Change Player");
    ASSERT_NE(players, nullptr);
    CJListBox* list = players->GetList();
    int32_t cheatRow = -1;
    for (uint32_t row = 1; row < list->GetRowCount(); ++row) {
        CJString text;
        if (std::strncmp(list->GetItemText(text, int32_t(row)).GetCString(), "Cheat", 5) == 0)
            cheatRow = int32_t(row);
    }
    ASSERT_GT(cheatRow, 0);
    const CRect& rows = list->GetScreenRect();
    bot2.ClickAt(rows.left + 40, rows.top + list->GetTextInset() + cheatRow * list->GetRowHeight()
            + list->GetRowHeight() / 2 - list->GetScrollPosition());
    ASSERT_TRUE(bot2.Click("Select", players));
    ASSERT_TRUE(bot2.IdleUntil([] { return GetOpenMainMenu() != nullptr; }, kSecond));
    ASSERT_STREQ(again.GetStats().GetCurrentPlayer()->GetName().GetCString(), "Cheat");
    StartFromLevelSelect(CDrovaGame::kLastLevel - 1);
    ASSERT_EQ(again.GetLevelNumber(), CDrovaGame::kLastLevel);

    // The codes typed once the ship is out, "Keep Armours" again whenever
    // the shield falls below 200; the time-out survived.
    ASSERT_TRUE(bot2.IdleUntil([&] { return InPlay(); }, 10 * kSecond));
    bot2.Type("Keep Armours");
    bot2.Type("Big Cannons");
    EXPECT_TRUE(again.IsCheated());
    // From here on nothing of this game may reach the file.
    const std::string statsBefore = TempFolder::Read(ProgramFile(CStats::kFileName));
    EXPECT_GT(again.GetPlayerShip()->GetAmmunition(1), 0u);
    DrawEvery(10);
    CEndGameCreditsWindow* credits = nullptr;
    const bool survived = bot2.FlyUntil(
        [&] {
            CPlayerShip& ship = *again.GetPlayerShip();
            if (InPlay() && ship.m_Health < 200.0f)
                bot2.Type("Keep Armours");
            credits = bot2.Find<CEndGameCreditsWindow>();
            return credits != nullptr;
        },
        5 * kMinute);
    ASSERT_TRUE(survived) << "level " << again.GetLevelNumber() << ", menu mode " << again.IsMenuMode()
                          << ", lives " << again.GetPlayerShip()->GetLives() << ", time left "
                          << again.GetLevelInfo().m_TimeLeft;
    EXPECT_GT(again.GetPlayerShip()->GetLives(), 0u);

    // The end-game credits scroll over "CompletedGame"; a click in the
    // first five seconds is ignored, one after them closes the window.
    DrawEvery(1);
    KeepPictures(true);
    bot2.IdleUntil([] { return false; }, 2 * kSecond);
    const golden::Picture early = PresentedPicture();
    bot2.ClickAt(400, 300);
    EXPECT_EQ(bot2.Find<CEndGameCreditsWindow>(), credits);
    bot2.IdleUntil([] { return false; }, kSecond);
    SaveTourPicture("headless-end-game-credits");
    EXPECT_NE(PresentedPicture().pixels, early.pixels) << "the credits scroll";
    KeepPictures(false);
    bot2.IdleUntil([&] { return credits->GetSecondsShown() > CEndGameCreditsWindow::kIgnoreInputSeconds; }, 4 * kSecond);
    bot2.ClickAt(400, 300);
    EXPECT_EQ(bot2.Find<CEndGameCreditsWindow>(), nullptr);
    ASSERT_TRUE(bot2.IdleUntil([&] { return again.IsMenuMode() && GetOpenMainMenu(); }, kSecond));

    // A cheated game: "Stats.dat" as it was.
    EXPECT_EQ(TempFolder::Read(ProgramFile(CStats::kFileName)), statsBefore);
    const std::unique_ptr<CStats> after = StatsOnDisk();
    const CPlayerStats* cheat = PlayerNamed(*after, "Cheat");
    ASSERT_NE(cheat, nullptr);
    EXPECT_EQ(cheat->GetGameCount(), 0u);
    EXPECT_EQ(cheat->GetMaxStartLevel(), CDrovaGame::kLastLevel);
}

} // namespace
} // namespace game_test
