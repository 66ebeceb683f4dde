#include "platform/audio/PeriodicTimer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::audio {

namespace {

struct Timer {
    TimerCallback callback;
    void* user;
    std::chrono::milliseconds period;
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    std::thread thread;

    void Run()
    {
        auto due = std::chrono::steady_clock::now() + period;
        std::unique_lock lock(mutex);
        while (!wake.wait_until(lock, due, [this] { return stop; })) {
            lock.unlock();
            callback(user);
            lock.lock();
            due += period;
            // After a long stall, start counting again rather than firing a burst.
            const auto now = std::chrono::steady_clock::now();
            if (due < now)
                due = now;
        }
    }
};

std::mutex g_mutex;
std::map<uint32_t, std::shared_ptr<Timer>> g_timers;
uint32_t g_nextId = 1;
bool g_manual = false;
std::atomic<bool> g_failStart{false};

void StopAndJoin(Timer& timer)
{
    if (!timer.thread.joinable())
        return;
    {
        std::lock_guard lock(timer.mutex);
        timer.stop = true;
    }
    timer.wake.notify_all();
    timer.thread.join();
}

// A process may end with timers running (an exit during start-up, a fatal
// report). Registered at the first start, so it runs before the objects
// built until then are destroyed, which the callbacks may still use; a
// running thread left to the map's destructor would end the process.
void KillAllTimersAtExit()
{
    std::map<uint32_t, std::shared_ptr<Timer>> timers;
    {
        std::lock_guard lock(g_mutex);
        timers.swap(g_timers);
    }
    for (auto& [id, timer] : timers)
        StopAndJoin(*timer);
}

}  // namespace

uint32_t TimerStart(uint32_t periodMs, TimerCallback callback, void* user)
{
    if (periodMs == 0 || !callback || g_failStart)
        return 0;
    auto timer = std::make_shared<Timer>();
    timer->callback = callback;
    timer->user = user;
    timer->period = std::chrono::milliseconds(periodMs);
    static const bool s_bAtExit = (std::atexit(&KillAllTimersAtExit), true);
    (void)s_bAtExit;
    std::lock_guard lock(g_mutex);
    if (!g_manual)
        timer->thread = std::thread([raw = timer.get()] { raw->Run(); });
    const uint32_t id = g_nextId++;
    if (g_nextId == 0)
        g_nextId = 1;
    g_timers[id] = std::move(timer);
    return id;
}

bool TimerKill(uint32_t id)
{
    std::shared_ptr<Timer> timer;
    {
        std::lock_guard lock(g_mutex);
        auto found = g_timers.find(id);
        if (found == g_timers.end())
            return false;
        timer = std::move(found->second);
        g_timers.erase(found);
    }
    StopAndJoin(*timer);
    return true;
}

void SetTimersManual(bool manual)
{
    std::lock_guard lock(g_mutex);
    g_manual = manual;
}

void TickManualTimers()
{
    std::vector<std::shared_ptr<Timer>> timers;
    {
        std::lock_guard lock(g_mutex);
        for (auto& [id, timer] : g_timers)
            if (!timer->thread.joinable())
                timers.push_back(timer);
    }
    for (auto& timer : timers)
        timer->callback(timer->user);
}

void SetTimerStartFailureForTesting(bool fail) { g_failStart = fail; }

}  // namespace platform::audio
