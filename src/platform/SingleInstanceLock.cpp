#include "platform/SingleInstanceLock.h"

#include "platform/IniFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Locks held by this process, by file path; their descriptors are never
// closed, so the locks last as long as the process.
std::map<std::string, int>& HeldLocks()
{
    static std::map<std::string, int> held;
    return held;
}

}  // namespace

std::string GetInstanceLockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        std::string folder = runtime;
        if (folder.back() != '/')
            folder += '/';
        return folder;
    }
    // A bare name resolves into the per-user settings folder.
    std::string path = ResolveProfilePath("x");
    path.pop_back();
    return path;
}

InstanceLockResult AcquireSingleInstanceLock(const char* name)
{
    const std::string folder = GetInstanceLockFolder();
    const std::string path = folder + name + ".lock";
    if (HeldLocks().count(path))
        return InstanceLockResult::Acquired;
    // The settings folder may not exist yet on a first run.
    mkdir(folder.c_str(), 0700);
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return InstanceLockResult::Failed;
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(file);
        return held ? InstanceLockResult::AlreadyHeld : InstanceLockResult::Failed;
    }
    HeldLocks()[path] = file;
    return InstanceLockResult::Acquired;
}

}  // namespace platform
