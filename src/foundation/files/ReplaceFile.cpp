#include "foundation/files/ReplaceFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/files/ArchiveManager.h"
#include "foundation/files/File.h"
#include "foundation/files/FileNames.h"
#include "foundation/files/FileQueries.h"
#include "foundation/files/PathQueries.h"
#include "platform/DiskNames.h"
#include "platform/TemporaryFile.h"

namespace {

constexpr uint32_t kReplaceIgnoredFlags = kFileCreate | kFileWrite | kFileRead | kFileAppend | kFileCompressed
                                          | kFileLoadIntoMemory;

bool WriteAll(int fd, const uint8_t* data, uint32_t size)
{
    uint32_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += static_cast<uint32_t>(wrote);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// Writes a temporary file of its own beside the file and renames it over,
// so a failed or interrupted save leaves the old file as it was, and no other
// file is touched. The old file's permissions carry over. A read-only file is
// replaced only when the flags ask for the mark to be cleared, as opening it
// for writing would require.
// exists and old come from the stat that resolved the path.
bool ReplaceDiskFile(
    const std::string& path, bool exists, const struct stat& old, const uint8_t* data, uint32_t size, uint32_t flags)
{
    if (exists && !S_ISREG(old.st_mode))
        return false;
    // Read-only is the owner's write permission.
    if (exists && (old.st_mode & S_IWUSR) == 0 && !(flags & kFileClearReadOnly))
        return false;

    platform::TemporaryFile temporary = platform::CreateTemporaryFileBeside(path);
    if (temporary.m_Descriptor < 0 && (flags & kFileCreateFolders)
        && CreateFolderPath(FolderOf(path).c_str()))
        temporary = platform::CreateTemporaryFileInNewFolder(path);
    if (temporary.m_Descriptor < 0)
        return false;
    const int fd = temporary.m_Descriptor;
    // The temporary name is not noted while it exists: the folder's time
    // moved with it, so a listing taken meanwhile is read afresh, and the
    // note after the rename or the removal mends the cached one.
    bool written = !exists || ::fchmod(fd, (old.st_mode & 07777) | S_IWUSR) == 0;
    written = WriteAll(fd, data, size) && written;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.m_Path.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.m_Path.c_str());
        platform::NoteDiskChange(temporary.m_Path);
        return false;
    }
    // Both names changed: the temporary one is gone again.
    platform::NoteDiskChange(temporary.m_Path);
    platform::NoteDiskChange(path);
    return true;
}

}  // namespace

// Entries of mounted archives (and named buffers) are written where they
// live; disk files through a temporary file.
bool ReplaceFileContents(const char* name, uint32_t flags, const uint8_t* data, uint32_t size)
{
    const uint32_t openFlags = (flags & ~kReplaceIgnoredFlags) | kFileCreate | kFileWrite;
    if (ParseFileBufName(name) || (AreArchivesMounted() && ArchivesContainFile(name, flags))) {
        CFile file;
        if (!file.Open(name, openFlags))
            return false;
        const bool written = file.Write(data, size) == size;
        file.Close();
        return written && !file.LastCloseFailed();
    }
    CJString full;
    MakeFullPath(full, CJString(name), flags | GetDefaultModeFlags(name, flags));
    bool exists = false;
    struct stat old {};
    const std::string path = platform::ResolveDiskPathWithStatus(full.GetCString(), &exists, &old);
    return !path.empty() && ReplaceDiskFile(path, exists, old, data, size, flags);
}
