// The player bot plays levels 1 to 10 over and over for a stretch of game
// time: a new player, then games from level 1 that end when the last life
// is lost (the game goes back to the menu by itself) or on level 11, where
// the bot quits through the config menu. Every fault of the sanitizers
// fails the run; the heap the program holds at the end stays within a
// tenth of what it held after the second minute.
//
// CTest runs a few minutes of game time; DROVA_SOAK_MINUTES sets another
// length (the full soak is 20).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The address sanitizer's runtime counts what its allocator hands out; the
// compiler's own headers for it are not always installed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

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

// The bytes the program holds on the heap. Not the resident set: how much
// of what was freed the allocator keeps mapped depends on how earlier
// allocations fragmented it, which the tests run before this one change, and
// that moved the resident set by twice the program's own growth from one
// run to the next.
uint64_t HeapBytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return uint64_t(info.uordblks) + info.hblkhd;
#endif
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
    uint64_t heldAtTwo = 0;
    uint32_t games = 1;
    uint32_t highestLevel = 0;
    uint32_t levelsFinished = 0;
    uint32_t lastLevel = game.GetLevelNumber();
    while (m_Passes - start < total) {
        if (heldAtTwo == 0 && m_Passes - start >= 2 * kMinute)
            heldAtTwo = HeapBytesInUse();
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
    const uint64_t heldAtEnd = HeapBytesInUse();
    std::cout << "soak: " << SoakMinutes() << " min, " << games << " games, " << levelsFinished
              << " levels finished, highest level " << highestLevel << "; heap " << heldAtTwo / 1048576
              << " MiB at minute 2, " << heldAtEnd / 1048576 << " MiB at the end\n";
    ASSERT_GT(heldAtTwo, 0u);
    EXPECT_LE(double(heldAtEnd), double(heldAtTwo) * 1.10);
    EXPECT_GT(levelsFinished, 0u);
}

} // namespace
} // namespace game_test
