#include "platform/Sleep.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
SleepFunction g_sleep = nullptr;
}

void SleepMilliseconds(uint32_t milliseconds)
{
    if (g_sleep) {
        g_sleep(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetSleepFunction(SleepFunction sleep)
{
    g_sleep = sleep;
}

}  // namespace platform
