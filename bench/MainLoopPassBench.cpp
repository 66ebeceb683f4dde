// One pass of the main loop with the game object over quiet services
// (every engine step a no-op, the screen not opened, the game not set up and
// in menu mode, so it has nothing to draw into): the pump over an empty SDL
// queue, the activity check, one game update and one draw with their rate
// meters and monitors. The baseline is
// what any SDL main loop does at the least each pass: drain an empty event
// queue and read the clock. pass_over_poll is how many times longer the pass
// takes. Each side is timed over a batch, so the clock's own cost stays out.
#include "app/GameBase.h"
#include "app/SplashPlayer.h"
#include "app/input/MessagePump.h"
#include "app/main/StartGame.h"
#include "foundation/system/IniSettings.h"
#include "game/QuietGameBaseServices.h"
#include "game/core/DrovaGame.h"
#include "platform/input/SdlInputSource.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

constexpr int kBatch = 1000;
using Clock = std::chrono::steady_clock;

void BM_MainLoopPass(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // The start-up writes the screen size back: keep it away from any
    // real settings file.
    const std::string savedSettings = GetOptionsIniSection().m_Path;
    const std::string settings = "/tmp/drova-bench-" + std::to_string(getpid()) + ".CFG";
    GetOptionsIniSection().SetFileName(settings.c_str());
    game_test::QuietServices services;
    SetGameBaseServices(&services);
    platform::SdlInputSource source;
    CMessagePump& pump = GetMessagePump();
    pump.SetSource(&source);
    {
        CDrovaGame game(nullptr);
        game.ReturnToMenu();
        Clock::duration passTime {};
        Clock::duration pollTime {};
        for (auto _ : state) {
            const Clock::time_point passStart = Clock::now();
            for (int i = 0; i < kBatch; ++i) {
                // One 1/30 s step of game time per pass: one update, one draw.
                services.m_Clock += 34;
                RunMainLoopPasses(1);
            }
            passTime += Clock::now() - passStart;

            const Clock::time_point pollStart = Clock::now();
            for (int i = 0; i < kBatch; ++i) {
                SDL_Event event;
                while (SDL_PollEvent(&event))
                    benchmark::DoNotOptimize(event);
                benchmark::DoNotOptimize(SDL_GetTicks64());
            }
            pollTime += Clock::now() - pollStart;
        }
        state.counters["pass_over_poll"]
            = double(passTime.count()) / double(pollTime.count() ? pollTime.count() : 1);
        state.counters["draws"] = double(game.GetDrawCount());
        state.SetItemsProcessed(state.iterations() * kBatch);
    }
    pump.SetSource(nullptr);
    SetGameBaseServices(nullptr);
    GetOptionsIniSection().SetFileName(savedSettings.c_str());
    std::remove(settings.c_str());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_MainLoopPass)->Unit(benchmark::kMicrosecond);

} // namespace
