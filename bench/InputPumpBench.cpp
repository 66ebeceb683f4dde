// The message pump against SDL alone: 10,000 queued events (keys, text,
// moves, buttons, wheel) pumped into the keyboard and mouse records, against
// draining the same events with SDL_PollEvent and doing nothing with them.
// Filling the queue is not timed. pump_over_poll is how many times longer
// the pump takes.
#include "app/input/MessagePump.h"
#include "platform/input/SdlInputSource.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kEvents = 10000;
using Clock = std::chrono::steady_clock;

// Each pass adds one event and i % 8 picks its kind, so 10,000 events make 1,250 whole rounds of
// eight. The order within a round matters: the right arrow goes down and up again, and so does the
// left button, while A only goes down.
std::vector<SDL_Event> MakeEvents()
{
    std::vector<SDL_Event> events;
    for (int i = 0; events.size() < size_t(kEvents); ++i) {
        SDL_Event event {};
        switch (i % 8) {
        case 0:
        case 1:
            event.type = i % 8 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.keysym.scancode = SDL_SCANCODE_RIGHT;
            event.key.keysym.sym = SDLK_RIGHT;
            break;
        case 2:
            event.type = SDL_KEYDOWN;
            event.key.keysym.scancode = SDL_SCANCODE_A;
            event.key.keysym.sym = 'a';
            break;
        case 3:
            // The event starts zeroed, so the single letter is already a terminated string.
            event.type = SDL_TEXTINPUT;
            event.text.text[0] = 'a';
            break;
        case 4:
            event.type = SDL_MOUSEMOTION;
            // The position wraps at 640 and 480 separately: i = 644 gives x = 4 and y = 164.
            event.motion.x = i % 640;
            event.motion.y = i % 480;
            break;
        case 5:
        case 6:
            event.type = i % 8 == 5 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.clicks = 1;
            break;
        default:
            event.type = SDL_MOUSEWHEEL;
            event.wheel.preciseY = 0.5f;
            break;
        }
        events.push_back(event);
    }
    return events;
}

// SDL copies each event into its queue, so the same vector can be pushed again for every fill.
void Push(std::vector<SDL_Event>& events)
{
    for (SDL_Event& event : events)
        SDL_PushEvent(&event);
}

void BM_PumpIntoRecords(benchmark::State& state)
{
    // The 0 keeps a driver already set in the environment; the choice must be made before the
    // video subsystem starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_StartTextInput();
    std::vector<SDL_Event> events = MakeEvents();
    platform::SdlInputSource source;
    CMessagePump& pump = GetMessagePump();
    pump.SetSource(&source);
    // Fetched once here so that whatever a first call does stays out of the measured spans.
    GetKeyboardState();
    GetMouseState();

    Clock::duration pumpTime {};
    Clock::duration pollTime {};
    for (auto _ : state) {
        Push(events);
        const Clock::time_point pumpStart = Clock::now();
        pump.PumpWindowsMessages();
        pumpTime += Clock::now() - pumpStart;

        // The pump has consumed the first fill, so the poll needs its own. Both clocks start after
        // their fill, which keeps the pushes out of the ratio.
        Push(events);
        const Clock::time_point pollStart = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            benchmark::DoNotOptimize(event);
        pollTime += Clock::now() - pollStart;
    }
    // The source is a local of this function and the pump outlives it, so the pointer must be
    // dropped before returning.
    pump.SetSource(nullptr);
    // A was pressed and never released, and the keyboard record is shared beyond this run.
    GetKeyboardState()->ClearAll(true);
    // Both sums use the same clock unit: 30 ms against 10 ms gives 3. A poll sum of zero is
    // replaced by 1 to avoid dividing by zero.
    state.counters["pump_over_poll"]
        = double(pumpTime.count()) / double(pollTime.count() ? pollTime.count() : 1);
    state.SetItemsProcessed(state.iterations() * kEvents);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_PumpIntoRecords)->Unit(benchmark::kMillisecond);

} // namespace
