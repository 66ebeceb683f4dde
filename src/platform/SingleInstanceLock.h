// The lock that lets one copy of the program run at a time: an exclusive,
// non-blocking flock on a file in the per-user runtime folder, taken in one
// step (no check-then-create race) and held until the process ends. The
// system drops it with the process, however it ends.
#pragma once

#include <string>

namespace platform {

enum class InstanceLockResult {
    Acquired,
    // Another process holds the lock.
    AlreadyHeld,
    // The lock could not be taken (its folder cannot be made, a symbolic
    // link stands in its place, no permission); stderr says which file and
    // why.
    Failed,
};

// The lock file's folder: $XDG_RUNTIME_DIR, or the per-user settings folder
// when that is unset or empty.
std::string GetInstanceLockFolder();

// Makes the folder with its parents (mode 0700), opens "<folder>/<name>.lock"
// with O_NOFOLLOW and mode 0600 and locks it.
// The descriptor stays open (and the lock held) for the rest of the process;
// a second call for a name this process already holds answers Acquired.
InstanceLockResult AcquireSingleInstanceLock(const char* name);

}  // namespace platform
