// File times in the engine's form: 100-nanosecond units since 1601-01-01
// UTC (what its archive and cache code compare), taken from st_mtim.
#pragma once

#include <cstdint>
#include <ctime>
#include <string_view>

namespace platform {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr uint64_t kFileTimeEpochOffsetSeconds = 11644473600ull;

// A POSIX time turned into a file time; times before 1601 give 0.
uint64_t TimespecToFileTime(const struct timespec& time);
// The reverse.
struct timespec FileTimeToTimespec(uint64_t fileTime);

// Last-write time of the resolved path; false when it does not exist.
bool GetDiskWriteTime(std::string_view path, uint64_t* fileTime);
// Sets the last-write time (the access time is kept); false on failure.
bool SetDiskWriteTime(std::string_view path, uint64_t fileTime);

}  // namespace platform
