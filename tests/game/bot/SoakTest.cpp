// The player bot plays levels 1 to 10 over and over for a stretch of game
// time: a new player, then games from level 1 that end when the last life
// is lost (the game goes back to the menu by itself) or on level 11, where
// the bot quits through the config menu. Every fault of the sanitizers
// fails the run; the resident memory at the end stays within a tenth of
// what it was after the second minute.
//
// CTest runs a few minutes of game time; DROVA_SOAK_MINUTES sets another
// length (the full soak is 20).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "game/bot/BotScene.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/ConfigMenu.h"
#include "game/frontend/LevelSelectMenu.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/PlayerEditDialog.h"
#include "game/sprites/PlayerShip.h"
#include "ui/controls/edit/Edit.h"

namespace game_test {
namespace {

constexpr uint32_t kSecond = 30;
constexpr uint32_t kMinute = 60 * kSecond;
constexpr uint32_t kDefaultMinutes = 4;
constexpr uint32_t kLastSoakLevel = 10;

uint32_t SoakMinutes()
{
    const char* text = std::getenv("DROVA_SOAK_MINUTES");
    const int minutes = text ? std::atoi(text) : 0;
    return minutes > 2 ? uint32_t(minutes) : kDefaultMinutes;
}

// The resident set in bytes, from /proc/self/statm.
uint64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * 4096u;
}

class Soak : public BotScene {};

TEST_F(Soak, TheBotPlaysLevelsOneToTenOverAndOverWithoutAFault)
{
    CDrovaGame& game = StartOverTheProgramFolder();
    CPlayerBot& bot = Bot();
    ASSERT_TRUE(bot.IdleUntil([] { return GetOpenMainMenu() != nullptr; }, kSecond));
    ASSERT_TRUE(bot.Click("&Start Game"));
    auto* dialog = bot.Find<CPlayerEditDialog>("New Player");
    ASSERT_NE(dialog, nullptr);
    bot.ClickOn(dialog->GetNameField());
    bot.Type("Soak");
    ASSERT_TRUE(bot.Click("Save"));
    // Most passes only update: nothing reads the picture.
    DrawEvery(10);

    const uint32_t total = SoakMinutes() * kMinute;
    const uint32_t start = m_Passes;
    uint64_t residentAtTwo = 0;
    uint32_t games = 1;
    uint32_t highestLevel = 0;
    uint32_t levelsFinished = 0;
    uint32_t lastLevel = game.GetLevelNumber();
    while (m_Passes - start < total) {
        if (residentAtTwo == 0 && m_Passes - start >= 2 * kMinute)
            residentAtTwo = ResidentBytes();
        if (game.GetLevelNumber() != lastLevel) {
            levelsFinished += game.GetLevelNumber() == lastLevel + 1 ? 1 : 0;
            lastLevel = game.GetLevelNumber();
        }
        highestLevel = std::max(highestLevel, lastLevel);
        if (game.IsMenuMode()) {
            // Game over: a new game from level 1. The level select places
            // its levels when it draws.
            DrawEvery(1);
            if (!bot.IdleUntil([] { return GetOpenMainMenu() != nullptr; }, 10 * kSecond))
                FAIL() << "no main menu after " << m_Passes << " passes";
            ASSERT_TRUE(bot.Click("&Start Game"));
            auto* select = bot.Find<CLevelSelectMenu>("Start Game Options");
            ASSERT_NE(select, nullptr);
            const LevelButtonRecord& first = select->GetButton(0);
            bot.ClickAt(int32_t(first.m_X), int32_t(first.m_Y));
            ASSERT_TRUE(bot.Click("&Start Game", select));
            ASSERT_TRUE(bot.IdleUntil([&] { return !game.IsMenuMode(); }, 2 * kSecond));
            ASSERT_EQ(game.GetLevelNumber(), 1u);
            DrawEvery(10);
            lastLevel = 1;
            ++games;
        } else if (game.GetLevelNumber() > kLastSoakLevel && game.GetTallyTimer() <= 0.0f
            && game.GetPlayerShip()->IsAlive() && !game.GetPlayerShip()->IsInGate()) {
            // Past the soak's levels: quit to the menu.
            bot.TapKey(SDL_SCANCODE_ESCAPE);
            ASSERT_TRUE(bot.IdleUntil([] { return GetOpenConfigMenu() && GetOpenConfigMenu()->IsReady(); }, kSecond));
            ASSERT_TRUE(bot.Click("&Quit", bot.FindWindow("Config Menu")));
        } else {
            bot.Fly();
        }
    }
    const uint64_t residentAtEnd = ResidentBytes();
    std::cout << "soak: " << SoakMinutes() << " min, " << games << " games, " << levelsFinished
              << " levels finished, highest level " << highestLevel << "; resident " << residentAtTwo / 1048576
              << " MiB at minute 2, " << residentAtEnd / 1048576 << " MiB at the end\n";
    ASSERT_GT(residentAtTwo, 0u);
    EXPECT_LE(double(residentAtEnd), double(residentAtTwo) * 1.10);
    EXPECT_GT(levelsFinished, 0u);
}

} // namespace
} // namespace game_test
