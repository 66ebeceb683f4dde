/*
 * Counts the CPUs in the calling thread's affinity mask, falling back to the library's figure,
 * where 0 means unknown and becomes 1.
 */
#include "platform/CoreCount.h"

#include <sched.h>
#include <thread>

namespace platform {

uint32_t GetUsableCoreCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return uint32_t(count);
    }
    const unsigned reported = std::thread::hardware_concurrency();
    return reported > 0 ? reported : 1;
}

} // namespace platform
