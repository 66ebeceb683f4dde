/*
 * Converts between timespec and file times, and uses that to read and set a file's modification
 * time. Both disk functions resolve the path first, so its letter case need not match the disk.
 */
#include "platform/FileTimes.h"

#include "platform/DiskNames.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {
constexpr int64_t kUnitsPerSecond = 10000000;
}

uint64_t TimespecToFileTime(const struct timespec& time)
{
    const int64_t seconds = static_cast<int64_t>(time.tv_sec) + static_cast<int64_t>(kFileTimeEpochOffsetSeconds);
    if (seconds < 0)
        return 0;
    // Anything below 100 ns is cut off: 1 s and 250 ns after the start of 1970 gives
    // 116444736010000002.
    return static_cast<uint64_t>(seconds) * kUnitsPerSecond + static_cast<uint64_t>(time.tv_nsec / 100);
}

struct timespec FileTimeToTimespec(uint64_t fileTime)
{
    struct timespec time {};
    const int64_t seconds = static_cast<int64_t>(fileTime / kUnitsPerSecond);
    // The offset is made signed first, so times before 1970 come out negative: file time 0 gives
    // -11644473600 seconds.
    time.tv_sec = static_cast<time_t>(seconds - static_cast<int64_t>(kFileTimeEpochOffsetSeconds));
    time.tv_nsec = static_cast<long>((fileTime % kUnitsPerSecond) * 100);
    return time;
}

bool GetDiskWriteTime(std::string_view path, uint64_t* fileTime)
{
    struct stat info {};
    if (stat(ResolveDiskPath(path).c_str(), &info) != 0)
        return false;
    if (fileTime)
        *fileTime = TimespecToFileTime(info.st_mtim);
    return true;
}

bool SetDiskWriteTime(std::string_view path, uint64_t fileTime)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    // With UTIME_OMIT the tv_sec beside it is ignored.
    times[0].tv_nsec = UTIME_OMIT;
    times[1] = FileTimeToTimespec(fileTime);
    return utimensat(AT_FDCWD, ResolveDiskPath(path).c_str(), times, 0) == 0;
}

}  // namespace platform
