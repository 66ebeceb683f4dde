// Taking turns with other processes over files of fixed names in one folder
// (the image converter's temporary files): an exclusive flock on the folder
// itself, so no lock file appears beside them. The lock is the open
// folder's, so threads of one process that each take it do not exclude one
// another: they keep apart by their own means.
#pragma once

#include <string>

namespace platform {

class ScopedFolderLock {
public:
    // Blocks until no other process holds the folder. A folder that cannot
    // be opened or locked is not held, and the caller goes on unguarded.
    explicit ScopedFolderLock(const std::string& folder);
    ~ScopedFolderLock();
    ScopedFolderLock(const ScopedFolderLock&) = delete;
    ScopedFolderLock& operator=(const ScopedFolderLock&) = delete;

    bool IsHeld() const { return m_Descriptor >= 0; }

private:
    int m_Descriptor = -1;
};

} // namespace platform
