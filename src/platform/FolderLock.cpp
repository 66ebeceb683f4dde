#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

ScopedFolderLock::ScopedFolderLock(const std::string& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    int locked = 0;
    do
        locked = ::flock(descriptor, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(descriptor);
        return;
    }
    m_Descriptor = descriptor;
}

ScopedFolderLock::~ScopedFolderLock()
{
    // Closing the only descriptor of the open folder lets go of the lock.
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
}

} // namespace platform
