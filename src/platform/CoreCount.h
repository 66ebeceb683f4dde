// How many cores this process may run on: the CPUs of its affinity mask
// (so `taskset` limits it), else what the C++ library reports, at least 1.
#pragma once

#include <cstdint>

namespace platform {

uint32_t GetUsableCoreCount();

} // namespace platform
