/*
 * Stages the bot's game: a start over the program folder, then one main-loop step for each Pass.
 * While StartTheGame runs, the tick source itself looks for the title and taps keys, because
 * control does not return to the scene until the start is done. StartOverTheProgramFolder has to
 * come before Bot(), since the bot is made only there.
 */
#include "game/bot/BotScene.h"

#include <cstdlib>
#include <filesystem>

#include "app/SplashPlayer.h"
#include "app/input/MessagePump.h"
#include "game/core/DrovaGame.h"
#include "platform/Clock.h"

namespace game_test {
namespace {

BotScene* g_pScene = nullptr;
// A player taps a key about every tenth of a second while the title shows.
constexpr uint32_t kTapEveryMs = 100;
uint32_t g_LastTapAt = 0;

} // namespace

void BotScene::SetUp()
{
    BuiltDataScene::SetUp();
    m_PreviousFolder = std::filesystem::current_path().string();
    std::filesystem::current_path(m_Program.Path());
}

void BotScene::TearDown()
{
    // The statistics outlast the base's tear-down, because the game was handed a bare pointer to
    // them.
    m_pBot.reset();
    BuiltDataScene::TearDown();
    m_pProgramStats.reset();
    g_pScene = nullptr;
    std::filesystem::current_path(m_PreviousFolder);
}

uint32_t BotScene::TickWatchingTheTitle()
{
    const uint32_t now = RunningTick();
    BotScene* scene = g_pScene;
    CSplashPlayer* title = scene ? scene->TitlePlayer() : nullptr;
    if (!title || !title->GetShownFrame())
        return now;
    // Zero stands for "not seen yet", so only the first sighting is kept.
    if (scene->m_TitleShownAt == 0)
        scene->m_TitleShownAt = title->GetShownAt();
    // With the last tap at 200, a read at 250 taps nothing and one at 300 taps again.
    if (now - g_LastTapAt >= kTapEveryMs) {
        g_LastTapAt = now;
        scene->UiSceneTest::KeyDown(SDL_SCANCODE_SPACE);
        scene->UiSceneTest::KeyUp(SDL_SCANCODE_SPACE);
        ++scene->m_TitleKeysTapped;
    }
    return now;
}

CDrovaGame& BotScene::StartOverTheProgramFolder()
{
    m_pBot.reset();
    m_pGame.reset();
    m_pTitle.reset();
    m_pProgramStats = std::make_unique<CStats>();
    m_pProgramStats->Load(ProgramFile(CStats::kFileName).c_str());
    g_pScene = this;
    g_LastTapAt = 0;
    m_TitleShownAt = m_TitleWaitEndedAt = 0;
    m_TitleKeysTapped = 0;
    // Watching is limited to the start: later clock reads must not push stray space keys, which
    // are also the bot's thrust.
    platform::SetTickSource(&BotScene::TickWatchingTheTitle);
    CDrovaGame& game = StartTheGame();
    platform::SetTickSource(&BuiltDataScene::RunningTick);
    g_pScene = nullptr;
    m_TitleWaitEndedAt = TitlePlayer()->GetShownAt();
    // Taps that came after the title went are not the player's business.
    SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
    // The game keeps the statistics of the program folder, as StartGame's
    // game keeps the process's.
    game.SetStats(m_pProgramStats.get());
    m_pBot = std::make_unique<CPlayerBot>(game, *this);
    return game;
}

std::unique_ptr<CStats> BotScene::StatsOnDisk() const
{
    auto stats = std::make_unique<CStats>();
    stats->Load(ProgramFile(CStats::kFileName).c_str());
    return stats;
}

void BotScene::SaveTourPicture(const char* name) const
{
    const char* folder = std::getenv("DROVA_TOUR_DIR");
    if (!folder)
        return;
    EXPECT_TRUE(golden::WritePng(PresentedPicture(), std::string(folder) + "/" + name + ".png")) << name;
}

void BotScene::DrawEvery(uint32_t passes) { Game()->SetDrawEvery(passes); }

void BotScene::Pass()
{
    GetMessagePump().PumpWindowsMessages();
    // Both clocks move by the same step before the frame runs; thirty passes come to 990 ms.
    AdvanceClock(kPassMilliseconds);
    m_Services.m_Clock += kPassMilliseconds;
    Game()->RunFixedStepFrame();
    ++m_Passes;
}

} // namespace game_test
