#include "platform/SingleInstanceLock.h"

#include "platform/IniFile.h"
#include "platform/PrivateFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <map>
#include <sys/file.h>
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

// Running unguarded is allowed, but never in silence.
InstanceLockResult ReportNoLock(const std::string& path, int error)
{
    std::fprintf(stderr,
                 "drova: the single-instance lock %s cannot be taken (%s); another copy of the program may run "
                 "beside this one\n",
                 path.c_str(), std::strerror(error));
    std::fflush(stderr);
    return InstanceLockResult::Failed;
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

namespace {

// Opens and locks the file; quietFailures are errors the caller reports in
// its own words.
InstanceLockResult LockFile(const std::string& path, std::initializer_list<int> quietFailures = {})
{
    if (HeldLocks().count(path))
        return InstanceLockResult::Acquired;
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        const int error = errno;
        for (const int quiet : quietFailures) {
            if (error == quiet)
                return InstanceLockResult::Failed;
        }
        return ReportNoLock(path, error);
    }
    if (flock(file, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(file);
        return error == EWOULDBLOCK ? InstanceLockResult::AlreadyHeld : ReportNoLock(path, error);
    }
    HeldLocks()[path] = file;
    return InstanceLockResult::Acquired;
}

}  // namespace

InstanceLockResult AcquireSingleInstanceLock(const char* name)
{
    const std::string folder = GetInstanceLockFolder();
    const std::string path = folder + name + ".lock";
    if (HeldLocks().count(path))
        return InstanceLockResult::Acquired;
    // On a first run the settings folder, and even ~/.config, may be missing.
    if (!MakePrivateFolders(folder))
        return ReportNoLock(path, errno);
    return LockFile(path);
}

InstanceLockResult AcquireFolderInstanceLock(const std::string& folder, const char* name)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    // A folder the game cannot write is reported when the game finds it so.
    return LockFile(path + name + ".lock", { EACCES, EPERM, EROFS });
}

}  // namespace platform
