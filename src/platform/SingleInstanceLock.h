// The lock that lets one copy of the program run at a time: an exclusive,
// non-blocking flock on a file in the per-user runtime folder, and one in the
// program folder itself (sessions of other users, or with another runtime
// folder, share that one and its "Stats.dat"), each taken in one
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

// The same on "<folder>/<name>.lock", in a folder that exists. A folder
// that refuses the file (no permission, read-only) answers Failed without
// a word: the caller's own check of the folder says so.
InstanceLockResult AcquireFolderInstanceLock(const std::string& folder, const char* name);

}  // namespace platform
