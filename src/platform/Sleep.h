// The real sleep of the message pump (which tests can replace with their own).
#pragma once

#include <cstdint>

namespace platform {

void SleepMilliseconds(uint32_t milliseconds);

}  // namespace platform
