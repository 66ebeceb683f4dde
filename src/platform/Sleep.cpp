/*
 * Blocks only the calling thread, for at least the given milliseconds.
 */
#include "platform/Sleep.h"

#include <chrono>
#include <thread>

namespace platform {

void SleepMilliseconds(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
